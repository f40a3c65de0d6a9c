// The host's mentor window (key "Kinweb.MentorUILogic").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IMentorUi {
public:
    virtual bool CheckTarget(uint32_t guidLow, uint32_t guidHigh) = 0;  // 0: the mentor item may be used on the player

protected:
    ~IMentorUi() = default;
};
