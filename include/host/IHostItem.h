// The host's item object: definition record, instance block, attributes, icons, GUID and the attached behaviour object.
#pragma once

#include "HostSlots.h"
#include <cstddef>
#include <cstdint>

class IItem;
class IImage;

class IHostItem {
public:
    virtual void Release() = 0;  // 0
    virtual int GetId() = 0;  // 1
    virtual int GetCategory() = 0;  // 2: ITEM_CATEGORY_*
    virtual void SetRecord(const void* record, int size) = 0;  // 3: the host keeps the pointer
    virtual const void* GetRecord() = 0;  // 4
    virtual void SetInstance(const void* data, int size) = 0;  // 5: copies the 299-byte instance block
    virtual unsigned char* GetInstance() = 0;  // 6: null for an item without an instance
    HOST_GAP(7)
    virtual const unsigned char* GetLockBlock() = 0;  // 8: the host's block of a territory animal (host_lock_block), or null
    virtual void AttachItem(IItem* item) = 0;  // 9
    virtual IItem* GetItem() = 0;  // 10
    virtual void SetAttr(int attr, int value) = 0;  // 11: ITEM_ATTR_*
    virtual int GetAttr(int attr) = 0;  // 12
    virtual void SetIcon(int size, IImage* image) = 0;  // 13: size 0..2
    virtual IImage* GetIcon(int size) = 0;  // 14
    virtual void SetGuid(uint32_t low, uint32_t high) = 0;  // 15
    virtual uint64_t GetGuid() = 0;  // 16
    virtual void SetEffectHandle(intptr_t handle) = 0;  // 17: the handle of the item's cell effect
    virtual intptr_t GetEffectHandle() = 0;  // 18: -1 not yet looked up (a new item), -2 none, else a playing effect

protected:
    ~IHostItem() = default;
};

// Host item attributes (IHostItem::SetAttr / GetAttr).
inline constexpr int ITEM_ATTR_COUNT = 2;          // stack count
inline constexpr int ITEM_ATTR_LOCKED = 3;         // units shown as locked
inline constexpr int ITEM_ATTR_REFERENCED = 4;     // references held by other cells
inline constexpr int ITEM_ATTR_SHORTFALL = 11;     // a dialog cell shows that the bag holds too few
inline constexpr int ITEM_ATTR_SHORTCUT_EXTRA = 14;

// The block of IHostItem::GetLockBlock: where the host keeps the lock time of
// a territory animal (category 21).
namespace host_lock_block {
inline constexpr size_t HELD = 12;       // uint8: set, the animal has no lock time of its own
inline constexpr size_t LOCK_TIME = 37;  // int32
inline constexpr size_t SIZE = 41;
}
