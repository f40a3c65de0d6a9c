// The player's skill holder (ISkillData::GetSkillHolder): the selected skill and
// the pending skill use.
#pragma once

#include "HostSlots.h"

// Reads the skill selection and hands over a pending skill use in pieces: skill, container, index,
// page and value each have a setter of their own. The setters answer nothing, so a caller learns
// nothing of a refusal from them. Positions 14 to 18 must stay in this order.
class ISkillHolder {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    virtual int GetSelectedSkill() = 0;  // 4
    virtual int GetSavedSkill() = 0;  // 5: 0 none
    virtual void SelectSkill(int skillId, int flag) = 0;  // 6: called with 1
    HOST_GAP(7)
    virtual void PrepareSkill(int skillId, int a, int b, int c, int d) = 0;  // 8
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    virtual void SetPendingSkill(int skillId) = 0;  // 14
    virtual void SetPendingContainer(int container) = 0;  // 15
    virtual void SetPendingIndex(int index) = 0;  // 16
    virtual void SetPendingPage(int page) = 0;  // 17
    virtual void SetPendingValue(int value) = 0;  // 18
    HOST_GAP(19)
    virtual int GetCurrentSkill() = 0;  // 20
    HOST_GAP(21)
    virtual int GetTarget() = 0;  // 22
    virtual void SetTarget(int id) = 0;  // 23

protected:
    ~ISkillHolder() = default;
};
