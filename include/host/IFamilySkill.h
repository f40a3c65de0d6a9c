// The player's family skills: two values the family keeps for a skill id (the
// second, added to the skill id x 1000, numbers the skill's record).
#pragma once

#include "HostSlots.h"

class IFamilySkill {
public:
    virtual bool GetSkillValues(int skillId, int* first, int* second) = 0;  // 0: false (outputs 0) when the family lacks the skill

protected:
    ~IFamilySkill() = default;
};
