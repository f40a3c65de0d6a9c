// One skill of the host's skill data: a skill of the player
// (ISkillData::GetSkill) or a skill item made for a cell
// (ISkillData::CreateSkillItem). It is the behaviour object of its host item
// (category ITEM_CATEGORY_SKILL), so its first operations are those of
// IItem: cells draw it and the item module releases it like any item object.
#pragma once

#include "HostSlots.h"
#include "IItem.h"

class ISkillObject : public IItem {
public:
    virtual int GetItemId() = 0;  // 9: the id of the skill's item on the shortcut bar
    virtual int GetState() = 0;  // 10: the skill's state; for a skill item its kind
    virtual void SetState(int state) = 0;  // 11
    virtual int GetLevel() = 0;  // 12: the learned level
    virtual void SetLevel(int level) = 0;  // 13
    virtual const unsigned char* GetRecord() = 0;  // 14: the SkillRecord of the current level, or null
    virtual IHostItem* GetHostItem() = 0;  // 15: the host item it is attached to, or null
    virtual void SetLevelRecord(int level, const void* record) = 0;  // 16
    virtual int GetLevelSkillId(int level) = 0;  // 17: the skill id of a level of this skill
    virtual void SetShortcutState(int value) = 0;  // 18: called with 0 when the entry is put into a shortcut cell
    virtual int GetRequirementA(int which) = 0;  // 19: called with 0; compared with the player's attribute 106
    virtual int GetRequirementB(int which) = 0;  // 20: called with 0; compared with the player's attribute 105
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
