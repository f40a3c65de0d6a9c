// The host's NPCs (key "Townfolk").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ITownfolk {
public:
    virtual int GetCurrentNpcId() = 0;  // 0: the NPC the player talks to, 0 none
    virtual bool IsBusy() = 0;  // 1: an NPC dialog is open

protected:
    ~ITownfolk() = default;
};
