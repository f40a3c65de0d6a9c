// The host's NPC trade (key "Barterhall").
#pragma once

#include "HostSlots.h"

class IHostItem;

class IBarterhall {
public:
    virtual bool IsBusy() = 0;  // 0: a trade with an NPC is under way
    virtual bool IsOpen() = 0;  // 1: the NPC trade window is open
    virtual bool IsMarked(IHostItem* item, int reserved) = 0;  // 2: the trade takes the item (its trade-bag cell is drawn usable)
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
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    virtual int GetTradeCount(IHostItem* item) = 0;  // 25: the item's trade price, 0 when it has none
    virtual int GetItemRank(int itemId) = 0;  // 26: the rank an item of the id stands at, -1 none

protected:
    ~IBarterhall() = default;
};
