// The host's per-skill state values.
#pragma once

#include "HostSlots.h"

class ISkillState {
public:
    virtual bool HasSkill(int skillId) = 0;  // 0
    virtual int GetValue(int kind, int skillId, int reserved) = 0;  // 1: kind 5000: the skill's cooldown in 1/10 s

protected:
    ~ISkillState() = default;
};
