// The host module that uses a skill on an item cell: the equipment tools'
// use mode hands it the skill and the cell (container, index, page) one
// value at a time, then raises the cast (EVT_CLIENT CLIENT_CAST_SKILL). What
// it does with them is the host's.
#pragma once

#include "HostSlots.h"

class ISkillUse {
public:
    HOST_GAP(0)
    HOST_GAP(1)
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
    virtual void SetSkill(int skillId) = 0;  // 18
    virtual void SetContainer(int container) = 0;  // 19
    virtual void SetIndex(int index) = 0;  // 20
    virtual void SetPage(int page) = 0;  // 21: -1 for none

protected:
    ~ISkillUse() = default;
};
