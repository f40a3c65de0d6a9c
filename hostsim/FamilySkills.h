// The player's family: its skills with their two family values, the player's
// skill objects of those skills, the skill records by record number and the
// player's amount of the family resource.
//
// The world's table FAMILY_SKILL_TABLE holds one row per skill the player
// has (layout "family_skill": id, level, value, first, second); the records
// are rows of FAMILY_SKILL_RECORD_TABLE (layout "skill"), keyed by the skill
// id for a skill's current level and by skill id x 1000 + the second family
// value for the family's records.
#pragma once

#include <map>

#include "CallLog.h"
#include "HostModuleView.h"
#include "SkillItems.h"
#include "Tables.h"
#include "host/IFamilyResource.h"
#include "host/IFamilySkill.h"
#include "host/ISkillObject.h"
#include "host/ISkillRecords.h"

namespace hostsim {

inline constexpr char FAMILY_SKILL_TABLE[] = "family_skills";
inline constexpr char FAMILY_SKILL_RECORD_TABLE[] = "family_skill_records";

class FamilySkills : public IFamilySkill {
public:
    FamilySkills(CallLog& calls, TableStore& tables, SkillItems& skills)
        : m_calls(calls), m_tables(tables), m_skills(skills) {}
    bool GetSkillValues(int skillId, int* first, int* second) override;
    // The player's skill object of a skill in the table (learned from its
    // row), or null.
    ISkillObject* PlayerSkill(int skillId);

private:
    const unsigned char* Row(int skillId);

    CallLog& m_calls;
    TableStore& m_tables;
    SkillItems& m_skills;
};

class SkillRecords : public Back4Object<ISkillRecords> {
public:
    SkillRecords(CallLog& calls, TableStore& tables)
        : Back4Object<ISkillRecords>("SkillRecords"), m_calls(calls), m_tables(tables) {}
    const unsigned char* GetRecord(int recordId) override;

private:
    CallLog& m_calls;
    TableStore& m_tables;
};

class FamilyResource : public IFamilyResource {
public:
    int GetAmount() override { return amount; }
    int amount = 0;
};

}  // namespace hostsim
