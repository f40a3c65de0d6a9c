// The player's skill selection (ISkillData::GetSkillSelector): which skill
// the next use of a selectable skill casts.
#pragma once

#include "HostSlots.h"

class ISkillSelector {
public:
    virtual int Select(int skillId, int flag) = 0;  // 0: 0 clears the selection

protected:
    ~ISkillSelector() = default;
};
