// The host item system: host item objects, containers (plain and paged) and
// the searches over them.
//
// Ownership: a host item made by CreateHostItem belongs to its maker until a
// container takes it (PutItem, SetItem, PutItemWithCount). A container
// releases the host items it drops (RemoveItem, Clear, a cell put over).
// Releasing a host item first releases its attached behaviour object, once.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CallLog.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace hostsim {

inline constexpr int ITEM_INSTANCE_SIZE = 299;
inline constexpr int COLLECT_UNITS = 1;

class HostItem final : public IHostItem {
public:
    HostItem(CallLog& calls, int category, int id) : m_calls(calls), m_category(category), m_id(id) {}

    void Release() override;
    int GetId() override { return m_id; }
    int GetCategory() override { return m_category; }
    void SetRecord(const void* record, int size) override;
    const void* GetRecord() override { return m_record; }
    void SetInstance(const void* data, int size) override;
    unsigned char* GetInstance() override { return m_hasInstance ? m_instance.data() : nullptr; }
    void AttachItem(IItem* item) override { m_item = item; }
    IItem* GetItem() override { return m_item; }
    void SetAttr(int attr, int value) override;
    int GetAttr(int attr) override;
    void SetIcon(int size, IImage* image) override;
    IImage* GetIcon(int size) override;
    void SetGuid(uint32_t low, uint32_t high) override { m_guid = (static_cast<uint64_t>(high) << 32) | low; }
    uint64_t GetGuid() override { return m_guid; }
    void SetEffectHandle(intptr_t handle) override { m_effect = handle; }
    intptr_t GetEffectHandle() override { return m_effect; }
    const unsigned char* GetLockBlock() override { return m_hasLockBlock ? m_lockBlock.data() : nullptr; }
    // The block GetLockBlock answers from now on (host_lock_block::SIZE
    // bytes; shorter data is zero-padded).
    void SetLockBlock(const std::string& bytes);

    int RecordSize() const { return m_recordSize; }
    std::map<int, int> Attrs() const;
    // Lives of host items, so tests can see that nothing leaks.
    static int Alive();

private:
    ~HostItem();
    CallLog& m_calls;
    int m_category;
    int m_id;
    const void* m_record = nullptr;
    int m_recordSize = 0;
    bool m_hasInstance = false;
    std::array<unsigned char, ITEM_INSTANCE_SIZE> m_instance{};
    IItem* m_item = nullptr;
    // The attributes set, read all the time: those below SMALL_ATTRS by
    // number, the others by attribute, ascending.
    static constexpr int SMALL_ATTRS = 32;
    std::array<int, SMALL_ATTRS> m_small{};
    uint32_t m_smallSet = 0;
    std::vector<std::pair<int, int>> m_attrs;
    IImage* m_icons[3] = {nullptr, nullptr, nullptr};
    uint64_t m_guid = 0;
    intptr_t m_effect = -1;  // not yet looked up
    bool m_releasing = false;
    bool m_hasLockBlock = false;
    std::array<unsigned char, host_lock_block::SIZE> m_lockBlock{};
};

class ItemContainer : public IItemContainer {
public:
    ItemContainer(CallLog& calls, int id, int page, int cells);
    ~ItemContainer();

    void SetCapacity(int cells) override;
    int GetCapacity() override { return static_cast<int>(m_cells.size()); }
    int GetUsedCount() override;
    int CountById(int kind, int id) override;
    int PutItemWithCount(int index, IHostItem* item, int count, int flag) override;
    int PutItem(int index, IHostItem* item, int count) override;
    int SetItem(int index, IHostItem* item, int count) override;
    IHostItem* GetItem(int index) override;
    int GetIdAt(int index) override;
    int FindFree(int from, int to) override;
    int FindIndex(int kind, int id, int from) override;
    int RemoveItem(int index) override;
    int EmptyCell(int index) override;
    void Clear() override;
    // Cells holding the id, in cell order: kind COLLECT_UNITS gives a cell
    // once per unit of its stack, other kinds once per cell.
    int CollectById(int kind, int id, int* indexes, int max) override;
    void SetLock(int index, int count) override;
    void NoteItem(IHostItem* item, int reserved) override;
    void SetValue(int value) override;

    int Id() const { return m_id; }
    // What SetValue was last given, 0 before.
    int Value() const { return m_value; }
    int Page() const { return m_page; }
    // Calls that named a cell the container does not have (refused).
    int RefusedCells() const { return m_refused; }
    // Puts an item without recording a call (the stand-in's own filling).
    bool Place(int index, IHostItem* item, int count);

private:
    bool Valid(int index) const { return index >= 0 && static_cast<size_t>(index) < m_cells.size(); }
    // Valid, counting the refusals.
    bool Named(int index);
    int Put(const char* op, int index, IHostItem* item, int count);
    void Drop(int index);

    CallLog& m_calls;
    int m_id;
    int m_page;
    std::vector<IHostItem*> m_cells;
    int m_refused = 0;
    int m_value = 0;
};

class Goodsbase : public IGoodsbase {
public:
    explicit Goodsbase(CallLog& calls) : m_calls(calls) {}
    ~Goodsbase();

    int InitPagedContainer(int containerId, int cells, int pages) override;
    int InitContainer(int containerId, int cells) override;
    void ClearAll() override;
    IItemContainer* GetContainer(int containerId, int page) override;
    int GetPageCount(int containerId) override;
    IHostItem* CreateHostItem(int category, int itemId) override;
    IHostItem* GetHostItemAt(int containerId, int page, int index) override;
    IItem* GetItemAt(int containerId, int page, int index) override;
    void Tick(int elapsedMs) override;
    bool FindItems(ItemPredicate predicate, int key1, int key2, int containerId, int mode, std::vector<intptr_t>* first,
                   std::vector<int>* counts, int* total) override;
    void SetCallback(ItemChangeCallback callback) override;

    ItemContainer* Container(int containerId, int page = 0);
    // The item the player holds on the cursor, as the host answers it at
    // (-1, 0, -1): the item of a cell (a test's choice), none by default.
    void Hold(int containerId, int page, int index) { m_held = {containerId, page, index}; }
    void DropHeld() { m_held = {-1, 0, -1}; }
    // Cells named that a container does not have, over all containers.
    int RefusedCells() const;
    ItemChangeCallback Callback() const { return m_callback; }
    // Makes a host item for the stand-in's own use (not recorded).
    HostItem* MakeItem(int category, int id);

private:
    CallLog& m_calls;
    std::map<int, std::vector<std::unique_ptr<ItemContainer>>> m_containers;  // id -> pages
    ItemChangeCallback m_callback = nullptr;
    struct HeldCell {
        int container, page, index;
    } m_held{-1, 0, -1};
};

}  // namespace hostsim
