/*
 * Answers skill questions from two world tables and turns a family row into the player's skill
 * object. Each lookup finds its table by name anew and gives null when that table is absent.
 * PlayerSkill joins the two: level and value come from the family row, the record from the other
 * table, and SkillItems supplies the object.
 */
#include "FamilySkills.h"

#include "Bytes.h"

namespace hostsim {

namespace {
// The "family_skill" rows.
constexpr size_t ROW_ID = 0;
constexpr size_t ROW_LEVEL = 4;
constexpr size_t ROW_VALUE = 8;
constexpr size_t ROW_FIRST = 12;
constexpr size_t ROW_SECOND = 16;
constexpr size_t ROW_SIZE = 20;
}  // namespace

const unsigned char* FamilySkills::Row(int skillId) {
    DataTable* table = m_tables.FindNamed(FAMILY_SKILL_TABLE);
    return table ? table->FindRow(skillId, 4) : nullptr;
}

bool FamilySkills::GetSkillValues(int skillId, int* first, int* second) {
    m_calls.Add("IFamilySkill::GetSkillValues", Args(skillId));
    const unsigned char* row = Row(skillId);
    if (first) *first = bytes::I32(row, ROW_SIZE, ROW_FIRST);
    if (second) *second = bytes::I32(row, ROW_SIZE, ROW_SECOND);
    return row != nullptr;
}

ISkillObject* FamilySkills::PlayerSkill(int skillId) {
    const unsigned char* row = Row(skillId);
    // The id column must repeat the key, so a row that disagrees gives null before Learn is
    // called.
    if (!row || bytes::I32(row, ROW_SIZE, ROW_ID) != skillId) return nullptr;
    DataTable* records = m_tables.FindNamed(FAMILY_SKILL_RECORD_TABLE);
    HostSkill& skill = m_skills.Learn(skillId, bytes::I32(row, ROW_SIZE, ROW_LEVEL),
                                      records ? records->FindRow(skillId, 4) : nullptr, 0);
    // Learn is not handed the value, so it is set on the object afterwards.
    skill.value = bytes::I32(row, ROW_SIZE, ROW_VALUE);
    return &skill;
}

const unsigned char* SkillRecords::GetRecord(int recordId) {
    m_calls.Add("ISkillRecords::GetRecord", Args(recordId));
    DataTable* records = m_tables.FindNamed(FAMILY_SKILL_RECORD_TABLE);
    return records ? records->FindRow(recordId, 4) : nullptr;
}

}  // namespace hostsim
