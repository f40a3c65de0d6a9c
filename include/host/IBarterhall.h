// The host's NPC trade (key "Barterhall").
#pragma once

#include "HostSlots.h"

class IHostItem;

class IBarterhall {
public:
    virtual bool IsBusy() = 0;  // 0: a trade with an NPC is under way
    virtual bool IsOpen() = 0;  // 1: the NPC trade window is open
    virtual bool IsMarked(IHostItem* item, int reserved) = 0;  // 2: the trade takes the item (its trade-bag cell is drawn usable)

protected:
    ~IBarterhall() = default;
};
