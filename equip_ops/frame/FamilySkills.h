// What the family skills give a workshop operation: the bonuses a skill's
// record grants to one attribute, and a family skill's values and record
// (refine costs, card compose).
#pragma once

class IFamilySkill;
class ISkillRecords;

// The flat and per-mille bonuses of a skill record for one attribute: the
// sums of the values of its effect entries of each kind for that attribute
// (clamped to the int range).
struct SkillBonus {
    int flat = 0;
    int permille = 0;
};
SkillBonus SkillBonusFor(const unsigned char* record, int attr);

// The family resource an operation costs with the skill of this record.
int SkillFamilyCost(const unsigned char* record);

// A family skill: the two values the family keeps for the skill id (0 when
// the peer is missing or the family lacks the skill) and the skill's record,
// numbered skill id x 1000 + the second value (null when there is none).
struct FamilySkill {
    int first = 0;
    int second = 0;
    const unsigned char* record = nullptr;
};
FamilySkill ReadFamilySkill(IFamilySkill* family, ISkillRecords* records, int skillId);
