// The host module that knows the item the player holds (the mount being ridden).
#pragma once

#include <cstdint>

#include "HostSlots.h"

class IHeldItem {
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
    virtual int GetHoldState() = 0;  // 17: HOLD_STATE_HOLDING while an item is held
    HOST_GAP(18)
    virtual uint64_t GetHeldGuid() = 0;  // 19: the held item's GUID

protected:
    ~IHeldItem() = default;
};

// IHeldItem::GetHoldState while the player holds an item.
inline constexpr int HOLD_STATE_HOLDING = 2;
