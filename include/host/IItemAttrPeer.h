// The host module that knows which attributes an item id carries (the
// equipment tools' extra tooltip lines ask it).
#pragma once

#include "HostSlots.h"

class IItemAttrPeer {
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
    virtual bool HasAttr(int itemId, int attribute) = 0;  // 17

protected:
    ~IItemAttrPeer() = default;
};
