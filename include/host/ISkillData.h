// The host's skill data: skill records, cooldown owners and values, family bonuses.
#pragma once

#include "HostSlots.h"
#include <cstddef>
#include <cstdint>

class ISkillHolder;
class ISkillObject;
class ISkillSelector;

class ISkillData {
public:
    virtual const unsigned char* GetSkillRecord(int skillId) = 0;  // 0: the record of a skill level, or null
    virtual bool HasSharedCoolDown(int skillId) = 0;  // 1
    virtual int GetCoolDownValue(int skillId, int castValue1, int castValue2) = 0;  // 2: in 1/10 s
    virtual int GetFamilyBonusId(int family) = 0;  // 3
    virtual int GetFamilyBonusValue(int bonusId) = 0;  // 4: in 1/10 s
    virtual ISkillObject* GetSkill(int skillId, int learned, int reserved) = 0;  // 5: the player's skill, or null
    virtual ISkillObject* CreateSkillItem(int baseSkillId) = 0;  // 6: a new skill item of the skill, or null
    virtual ISkillHolder* GetSkillHolder(int actorId) = 0;  // 7: null when the actor has none
    // 8: the player's skill records of a category as 40-byte records
    // (skill_category_record) written into [first, end); answers how many
    // the category has, which may be more than the buffer took.
    virtual int CollectRecords(int category, unsigned char* first, unsigned char* end) = 0;
    virtual int GetReplacementSkill(int skillId) = 0;  // 9: the skill used instead, 0 none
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
    virtual ISkillObject* GetPanelSkill(int container, int index) = 0;  // 20: the skill shown in a skill-panel cell (container 66)
    HOST_GAP(21)
    virtual int GetSkillPage() = 0;  // 22: the page the skill panel shows
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    virtual int GetPanelValue(int index) = 0;  // 28: the value of a cell of the skills window (container 44)
    virtual int SkillOfPanelValue(int value) = 0;  // 29: the skill id of such a value
    HOST_GAP(30)
    HOST_GAP(31)
    HOST_GAP(32)
    virtual void SetShortcutBlock(const unsigned char* block) = 0;  // 33: the shortcut part of the role record
    HOST_GAP(34)
    HOST_GAP(35)
    HOST_GAP(36)
    HOST_GAP(37)
    HOST_GAP(38)
    HOST_GAP(39)
    HOST_GAP(40)
    HOST_GAP(41)
    virtual bool CanUseGroup(int kind, int family) = 0;  // 42: asked with 1 for skills of groups 21 and 26
    HOST_GAP(43)
    HOST_GAP(44)
    HOST_GAP(45)
    virtual uint64_t GetCoolDown(int skillId) = 0;  // 46: the 64-bit owner of the skill's cooldown
    virtual ISkillSelector* GetSkillSelector() = 0;  // 47: the player's skill selection, or null

protected:
    ~ISkillData() = default;
};

// A record of ISkillData::CollectRecords.
namespace skill_category_record {
inline constexpr size_t VALUE = 0;  // int32
inline constexpr size_t SCORE = 4;  // int32, written back by the combat-power module
inline constexpr size_t SIZE = 40;
}
