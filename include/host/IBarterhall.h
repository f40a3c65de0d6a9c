// The host's NPC trade (key "Barterhall").
#pragma once

#include "HostSlots.h"

class IBarterhall {
public:
    virtual bool IsBusy() = 0;  // 0: a trade with an NPC is under way

protected:
    ~IBarterhall() = default;
};
