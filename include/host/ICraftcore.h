// The host's skill engine (key "Craftcore", back 4).
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ICraftcore {
public:
    virtual void GetSkill(int skillId) = 0;  // 0: tells the skill engine about a skill put on the shortcut bar

protected:
    ~ICraftcore() = default;
};
