// The host item system: containers and host item objects.
#pragma once

#include "HostSlots.h"
#include <cstdint>
#include <vector>

class IItemContainer;
class IHostItem;
class IItem;
class IHostItem;
// A search predicate of IGoodsbase::FindItems; false for a null item.
typedef bool (*ItemPredicate)(IHostItem* item, int key1, int key2);
// Called by the host when the server replaced an item's instance, with the
// old and the new ItemInstance (either may be null); the result report
// answers the old instance, or null when it used its record.
typedef const void* (*ItemChangeCallback)(const void* oldInstance, const void* newInstance);

class IGoodsbase {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    virtual int InitPagedContainer(int containerId, int cells, int pages) = 0;  // 17
    virtual int InitContainer(int containerId, int cells) = 0;  // 18
    virtual void ClearAll() = 0;  // 19
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    virtual IItemContainer* GetContainer(int containerId, int page) = 0;  // 23
    HOST_GAP(24)
    HOST_GAP(25)
    virtual int GetPageCount(int containerId) = 0;  // 26
    HOST_GAP(27)
    virtual IHostItem* CreateHostItem(int category, int itemId) = 0;  // 28: owned by the caller until placed
    virtual IHostItem* GetHostItemAt(int containerId, int page, int index) = 0;  // 29
    virtual IItem* GetItemAt(int containerId, int page, int index) = 0;  // 30
    virtual void Tick(int elapsedMs) = 0;  // 31
    virtual bool FindItems(ItemPredicate predicate, int key1, int key2, int containerId, int mode, std::vector<intptr_t>* first, std::vector<int>* counts, int* total) = 0;  // 32: mode 1 fills host items instead of cell indexes
    HOST_GAP(33)
    virtual void SetCallback(ItemChangeCallback callback) = 0;  // 34: 0 removes it

protected:
    ~IGoodsbase() = default;
};
