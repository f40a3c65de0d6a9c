/*
 * Reads numbers out of skill records by fixed offsets and finds the record that belongs to a
 * family's skill. No state is kept between calls.
 */
#include "FamilySkills.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Bytes.h"
#include "ItemRecords.h"
#include "host/IFamilySkill.h"
#include "host/ISkillRecords.h"

namespace {

constexpr int64_t SKILL_RECORD_FACTOR = 1000;

int Clamped(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

SkillBonus SkillBonusFor(const unsigned char* record, int attr) {
    bytes::View view(record, skill_record::SIZE);
    int64_t flat = 0;
    int64_t permille = 0;
    for (size_t i = 0; i < skill_record::EFFECT_COUNT; ++i) {
        size_t entry = skill_record::EFFECT_KINDS + i * skill_record::EFFECT_STRIDE;
        // Entries for other attributes, and kinds other than flat and per-mille, add nothing. The
        // sums are 64-bit: two flat values of 2000000000 end as 2147483647 after clamping.
        if (view.I16(entry + skill_effect::ATTR) != attr) continue;
        uint8_t kind = view.U8(entry + skill_effect::KIND);
        if (kind == skill_effect::KIND_FLAT) flat += view.I32(entry + skill_effect::VALUE);
        if (kind == skill_effect::KIND_PERMILLE) permille += view.I32(entry + skill_effect::VALUE);
    }
    return SkillBonus{Clamped(flat), Clamped(permille)};
}

int SkillFamilyCost(const unsigned char* record) { return bytes::I32(record, skill_record::SIZE, skill_record::FAMILY_COST); }

FamilySkill ReadFamilySkill(IFamilySkill* family, ISkillRecords* records, int skillId) {
    FamilySkill skill;
    if (family) family->GetSkillValues(skillId, &skill.first, &skill.second);
    // The family's values must be read first, since the second is part of the number: skill 12
    // with value 3 gives record 12003. Without a family it stays 0, and record 12000 is asked for.
    if (records) skill.record = records->GetRecord(Clamped(int64_t(skillId) * SKILL_RECORD_FACTOR + skill.second));
    return skill;
}
