// The item-logic module: containers and cells, item definitions, names and
// colours, searches, stack reservation, item use, staging slots, cell drawing
// helpers, icons, suits, money values and the use-on-target state.
//
// The equipment library reaches it through the host's registry under its key;
// the modules and item objects of its own library through its singleton.
// Both libraries call it by position, so the order below is fixed.
#pragma once

#include <cstdint>
#include <vector>

#include "IEventListener.h"
#include "IModule.h"
#include "host/IGoodsbase.h"
#include "host/UiHooks.h"

class ICoolDownMgr2;
class IShortCutMgr;
class IHostItem;
class IItemContainer;
class IItem;
class IImage;

// Which stacks a search by kind takes: bound ones, unbound ones or both; any
// other value takes none.
enum class BindMode : int { Bound = 0, Unbound = 1, Both = 2 };

// What IWareloft::FindUsableByKey compares its key with: the record's
// subclass or its key byte; any other value matches nothing.
enum class UsableKey : int { Subclass = 0, KeyByte = 1 };

// The module's use-on-target source cell: a 16-byte record laid out like the
// cell hooks' record (CellRef and the cell_ref offsets, ItemRecords.h).
struct CellRef;

// Definition records, ItemInstance blocks and ItemWireRecords are byte records
// (layouts in ItemRecords.h); they cross this interface as byte pointers. A
// definition record stays the host's.
class IWareloft : public IModule, public IUpdateAble, public IEventListener {
public:
    // Peers and the item factory.
    virtual IGoodsbase* GetGoodsbase() = 0;  // 17
    virtual ICoolDownMgr2* GetCoolDownMgr() = 0;  // 18
    virtual IShortCutMgr* GetShortcutMgr() = 0;  // 19
    virtual IHostItem* CreateItem(int category, int id) = 0;  // 20: owned by the caller until placed
    virtual IHostItem* CreateItemById(int id) = 0;  // 21
    virtual bool PutNewItem(int id, int count, int container, int index) = 0;  // 22
    virtual bool PutReferenceItem(int srcContainer, int srcPage, int srcIndex, int dstContainer, int dstPage,
                                  int dstIndex) = 0;  // 23

    // Definitions.
    virtual int GetItemCategory(int id) = 0;  // 24: ITEM_CATEGORY_*
    virtual void GetItemIconInfo(int id, int* icon, int* value) = 0;  // 25: outputs untouched without a general record
    virtual void GetItemValuePair(int id, int* low, int* high) = 0;  // 26
    virtual IHostItem* GetItem(int container, int index) = 0;  // 27
    virtual const unsigned char* GetItemRecord(int id) = 0;  // 28: null when none
    virtual const unsigned char* GetAuxRecord(int id) = 0;  // 29
    virtual const char* GetSubclassName(int subclass) = 0;  // 30
    virtual const char* GetAttrName(int attrId) = 0;  // 31
    virtual const char* GetAuxText(int id) = 0;  // 32
    virtual IItemContainer* GetContainer(int container) = 0;  // 33: with the container's page rule
    virtual int GetItemSubclass(int id) = 0;  // 34
    virtual const char* ReplaceAll(const char* text, const char* find, const char* replacement) = 0;  // 35: valid until the next call
    virtual int ToServerContainer(int container) = 0;  // 36

    // Stack reservation and reference cells.
    virtual bool ReserveItemCount(int container, int index, int count) = 0;  // 37
    virtual void ReleaseReservation() = 0;  // 38
    virtual bool ClearReferenceCells(int container, int index) = 0;  // 39: index -1 clears every cell
    virtual int GetBagPage() = 0;  // 40
    virtual bool IsBagWindowOpen() = 0;  // 41
    virtual int GetItemProperty(IHostItem* item, int which) = 0;  // 42: 0 subclass, 1 lockable, 2 lock line, 3 tick, 4 seconds left

    // Qualities, colours and names.
    virtual const char* GetQualityColor(int quality) = 0;  // 43
    virtual const char* GetItemColor(int id) = 0;  // 44
    virtual const char* GetItemName(int id) = 0;  // 45
    virtual const char* GetColoredItemName(int id) = 0;  // 46
    virtual int GetItemQuality(int id) = 0;  // 47: -1 without a quality
    virtual const char* GetItemQualityName(int id) = 0;  // 48
    virtual const char* GetQualityName(int quality) = 0;  // 49
    virtual int GetHostItemQuality(IHostItem* item) = 0;  // 50
    virtual const char* FormatItemName(int id, char* buffer, unsigned* size) = 0;  // 51: needs *size >= 256
    virtual const char* GetBracketedItemName(int id) = 0;  // 52

    // Server ids and instance forms.
    // In place: the client container becomes the server's (2 -> 5, 3 -> 30,
    // 8 -> 33, 9 -> 36, 1907 -> 43 with *extra = 2); the second argument is not read.
    virtual void ToServerLocation(int* container, int* unused, int* extra) = 0;  // 53
    virtual unsigned char* InstanceFromWire(unsigned char* instance, const unsigned char* wire) = 0;  // 54: returns instance
    virtual unsigned char* InstanceToWire(unsigned char* wire, const unsigned char* instance) = 0;  // 55: returns wire
    virtual int ToServerBag(int container) = 0;  // 56: the container byte of request payloads (1 -> 1, 3 -> 30)

    // Use.
    virtual int UseItemAsSkill(int skillId, int itemId, int container, int index, int page, int value,
                               int targetId) = 0;  // 57: 1 when something was done
    virtual void UseItem(int container, int index, int page) = 0;  // 58
    virtual int SendPackageNotify(int value) = 0;  // 59: returns 1
    virtual bool UseFirstOfGroup(int groupId) = 0;  // 60
    virtual const void* ReportItemActionResult(const void* oldInstance, const void* newInstance) = 0;  // 61
    virtual bool GetDragSource(int* container, int* index) = 0;  // 62
    virtual void GetItemClass(int id, int* classChar, int* subclass) = 0;  // 63
    virtual bool CanGather(int skillId, bool showMessages, int* outMessage, int toolItemId) = 0;  // 64
    virtual bool CanUseItem(IItem* item, bool showMessages) = 0;  // 65
    virtual bool PassesStateBlock(IItem* item) = 0;  // 66
    virtual void SetUseBlocked(bool blocked) = 0;  // 67
    virtual void SetSkillItemRestricted(bool restricted) = 0;  // 68

    // Searches. indexes and counts are the host's result lists
    // (IGoodsbase::FindItems): in mode 1 the first list holds host items.
    virtual int FindFirstInBag(int id, IHostItem** first, int* index) = 0;  // 69
    virtual int FindInBag(int id, int mode, std::vector<intptr_t>* indexes, std::vector<int>* counts,
                          int* total) = 0;  // 70
    virtual int FindFirstInContainer(int id, int container, IHostItem** first, int* index) = 0;  // 71
    virtual bool FindItems(ItemPredicate predicate, int key1, int key2, int container, int mode,
                           std::vector<intptr_t>* indexes, std::vector<int>* counts, int* total) = 0;  // 72
    virtual bool FindItemsBySubclass(int unused, int subclass, int container, int mode, std::vector<intptr_t>* indexes,
                                     std::vector<int>* counts, int* total) = 0;  // 73
    virtual bool FindInContainer(int id, int container, int mode, std::vector<intptr_t>* indexes,
                                 std::vector<int>* counts, int* total) = 0;  // 74
    virtual bool FindItemsByGuid(uint32_t guidLo, uint32_t guidHi, int container, int mode,
                                 std::vector<intptr_t>* indexes, std::vector<int>* counts, int* total) = 0;  // 75
    virtual int PickStacksForCount(int classChar, int subclass, std::vector<int>* indexes, std::vector<int>* counts,
                                   int need, BindMode bindMode, bool exact) = 0;  // 76: 0, or -1 when not enough
    virtual void CollectStacks(int classChar, int subclass, std::vector<IHostItem*>* bound,
                               std::vector<IHostItem*>* unbound, int* boundCount, int* unboundCount) = 0;  // 77
    // locations: room for *count ItemLocation records (4 bytes each); on
    // success *count is the number written.
    virtual bool CollectUsableByKey(unsigned char* locations, int* count, int need, int subclass,
                                    bool includeBound) = 0;  // 78
    virtual int FindUsableByKey(int container, UsableKey mode, int key, bool includeBound) = 0;  // 79
    virtual void SendUseItem(int container, int index, int page, int mode) = 0;  // 80: no checks

    // Staging slots of an operation panel.
    virtual void InitPutSlots(int count, int panelContainer) = 0;  // 81
    virtual void ClearPutSlots() = 0;  // 82
    virtual int PutItem(int bagIndex, int slot) = 0;  // 83: slot -1 takes the first free one
    virtual int GetPutItem(int slot) = 0;  // 84
    virtual void SetPutResultItem(IHostItem* item) = 0;  // 85: null releases the stored one
    virtual IHostItem* GetPutResultItem() = 0;  // 86

    // Cells by kind.
    virtual int FindItemIndex(int container, int classChar, int subclass, BindMode bindMode, int grade) = 0;  // 87
    virtual int FindUsableItemIndex(int container, int classChar, int subclass, BindMode bindMode, int grade) = 0;  // 88
    virtual int CountItems(int container, int classChar, int subclass, BindMode bindMode, int grade) = 0;  // 89
    virtual int FindItemIndexById(int container, int id, BindMode bindMode, int grade) = 0;  // 90
    virtual int CountItemsByKey(int container, int key) = 0;  // 91
    virtual bool HasItemAnywhere(int id) = 0;  // 92
    virtual void FindItemLocation(int id, int* container, int* index, int* extra) = 0;  // 93
    virtual int CountInBag(int id) = 0;  // 94
    virtual int FindItemByName(int container, int id, const char* name, int subclass) = 0;  // 95

    // Drawing into cells.
    virtual void DrawStackCount(const ItemCellArgs* cell, int count, uint32_t argb, bool capAbove99) = 0;  // 96
    virtual void DrawCellMarkB(const int* pos) = 0;  // 97: pos = {x, y}
    virtual void DrawCellMarkC(const int* pos, int unused) = 0;  // 98
    virtual void DrawCellFrame(const ItemCellArgs* cell) = 0;  // 99
    virtual void DrawBagBarFrame(const ItemCellArgs* cell) = 0;  // 100

    virtual int GetRecordSize(int category) = 0;  // 101
    virtual bool IsNotTrading() = 0;  // 102
    virtual bool IsMainBag(int container) = 0;  // 103
    virtual int GetLinkedSkillId(int id) = 0;  // 104
    virtual int GetGroupItems(int groupId, std::vector<int>* ids) = 0;  // 105: the size of ids afterwards

    // Suits and icons.
    virtual bool GetSuitInfo(int suitId, std::vector<int>* members, std::vector<int>* worn,
                             std::vector<int>* bonusEntries, std::vector<int>* activeBonusEntries,
                             std::vector<int>* bonusSkills, std::vector<int>* activeSkills, int flags) = 0;  // 106
    virtual bool GetSuitInfoBrief(int suitId, std::vector<int>* members, std::vector<int>* worn,
                                  std::vector<int>* bonusEntries, std::vector<int>* activeBonusEntries,
                                  int flags) = 0;  // 107
    virtual IImage* GetIconImage(int kind, int id, int flag) = 0;  // 108: cached, owned by the module
    virtual IImage* GetIconImageDirect(int kind, int id, int flag) = 0;  // 109
    virtual bool IsProfessionAllowed(int profession) = 0;  // 110

    // Money values.
    virtual int GetMoney1() = 0;  // 111
    virtual int GetGold() = 0;  // 112
    virtual int GetSilver1() = 0;  // 113
    virtual int GetSilver2() = 0;  // 114
    virtual int GetSilverTotal() = 0;  // 115: silver 2 + silver 1
    virtual void SetGold(int value) = 0;  // 116
    virtual void SetSilver1(int value) = 0;  // 117
    virtual void SetSilver2(int value) = 0;  // 118
    virtual void SetMoney1(int value) = 0;  // 119

    // Time limits and use on a target item.
    virtual bool IsItemExpired(IHostItem* item, bool showMessage) = 0;  // 120
    virtual bool SelectExpiredItem(int container, int index, bool showMessage) = 0;  // 121
    virtual void CancelTargetUse() = 0;  // 122
    virtual int GetTargetUseItemId() = 0;  // 123: 0 when the mode is off
    virtual CellRef* GetTargetUseSource() = 0;  // 124: never null

    // Sorting, titles and the rest.
    virtual void SortContainer(int container, int first, int last) = 0;  // 125: -1 for the first or last cell
    virtual const char* BuildItemTitle(int id, int prefixKind, int prefixRecordId, bool suffix) = 0;  // 126
    virtual const char* BuildItemTitleFromData(const unsigned char* instance) = 0;  // 127: null unless equipment
    virtual const char* GetRecordText(char* buffer, int size, int id) = 0;  // 128
    virtual void SetUsedItemQuiet(int a, int b) = 0;  // 129
    virtual void GetUsedItem(int* a, int* b) = 0;  // 130
    virtual int GetLockState(IHostItem* item) = 0;  // 131: 0 not locked, 1 locked, 2 unlock pending
    virtual int GetReferenceSource(int container, int index, IItem** referenced) = 0;  // 132: the source index or -1
    virtual int GetReferenceSourceHost(int container, int index, IHostItem** referenced) = 0;  // 133
    virtual bool HasFashionAttrKind2(IHostItem* item) = 0;  // 134
    virtual int GetFashionAttrMax(int key) = 0;  // 135
    virtual IImage* GetOverlayImage(int index) = 0;  // 136: index 0 or 1, else null
    virtual void PrefetchIcon(int iconId) = 0;  // 137

    // CWareloft's destructor follows (from TModuleHelper), then four virtual
    // operations of the class itself, called only through the singleton
    // inside its own library:
    //
    //   virtual void SetUsedItem(int a, int b);
    //       stores the used-item pair and tells the UI scripts ("OnUseItem")
    //   virtual void PlayItemActionEffect(const void* oldInstance, const void* newInstance);
    //       the screen effect of an item action whose stack grew
    //   virtual bool IsItemEquipped(int id);
    //       the id is among the worn equipment
    //   virtual void SetCoolDownEnabled(bool enabled);
    //       ICoolDownMgr2::SetEnabled on the cooldown module, with 0 or 1
    //
    // On the Windows target they sit at positions 139 to 142 (the destructor
    // takes 138); under the Itanium ABI the destructor takes two entries, so
    // they move up by one, which is harmless as no other library calls them.

protected:
    ~IWareloft() = default;
};
