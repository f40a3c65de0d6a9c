// One skill of the player as the skill data gives it (ISkillData::GetSkill):
// its learned level, a value of its own and the record of its current level.
#pragma once

#include "HostSlots.h"

class ISkillObject {
public:
    virtual int GetLevel() = 0;  // 0: the learned level
    virtual const unsigned char* GetRecord() = 0;  // 1: the SkillRecord of the current level, or null
    HOST_GAP(2)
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
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    virtual int GetValue(int which) = 0;  // 28: called with 0

protected:
    ~ISkillObject() = default;
};
