// The stats of one character as the character panel shows them
// (ICharacterPanel::GetOwnStats).
#pragma once

#include "HostSlots.h"

class ICharacterStats {
public:
    virtual int GetAttr(int attr) = 0;  // 0: the stat by actor attribute (ACTOR_ATTR_LEVEL, ...)

protected:
    ~ICharacterStats() = default;
};
