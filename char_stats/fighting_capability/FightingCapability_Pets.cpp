// The pet part of the score and the score of one pet: its skills, its
// attribute band, its kind, rank, stage, training and evolved skills, its
// growth and grade, three weighted bytes and, for the player's own pets,
// the equipment it wears.
#include "FightingCapability.h"

#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "SkillIds.h"
#include "TableRows.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IPetData.h"

namespace {

namespace pet = item_instance::pet;

// A row of numbered table 50, the pet kinds.
namespace pet_kind_row {
constexpr size_t INNATE_SKILL_LOW = 591;   // int32: the innate skill for a rank below 40
constexpr size_t INNATE_SKILL_MID = 595;   // below 70
constexpr size_t INNATE_SKILL_HIGH = 599;  // from 70
constexpr size_t KIND_SCORE = 627;         // int32
constexpr int RANK_LOW = 40;
constexpr int RANK_MID = 70;
}  // namespace pet_kind_row

// A row of the attribute-band table.
namespace band_row {
constexpr size_t LOW = 0;
constexpr size_t HIGH = 4;
constexpr size_t SCORE = 8;
}  // namespace band_row

constexpr int SKILL_LEVEL_COUNTED = 2;   // skills from this level on count
constexpr int STAGE_WEIGHT = 10;
constexpr int TRAINING_DIVISOR = 5;
constexpr int EVOLVED_SKILL_LEVEL_DIVISOR = 100;
constexpr size_t EVOLUTION_ROOM = 5;
constexpr int kExtraWeights[pet::EXTRA_ROOM] = {0, 2, 4};

}  // namespace

int CFightingCapabilitySystem::GetPetPart() {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItemContainer* pets = goods ? goods->GetContainer(CONTAINER_PETS, 0) : nullptr;
    if (!pets) return 0;
    int sum = 0;
    for (int i = 0, cells = pets->GetCapacity(); i < cells; ++i) sum = Add32(sum, GetPetScoreAt(i, nullptr, nullptr, nullptr));
    return sum;
}

int CFightingCapabilitySystem::GetPetScoreAt(int i, int* out1, int* out2, int* out3) {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItemContainer* pets = goods ? goods->GetContainer(CONTAINER_PETS, 0) : nullptr;
    if (!pets || i < 0 || i >= pets->GetCapacity()) return 0;
    IHostItem* pet = pets->GetItem(i);
    if (!pet) return 0;
    return GetPetScore(pet, out1, out2, out3, 0);
}

int CFightingCapabilitySystem::GetPetScore(IHostItem* pet, int* out1, int* out2, int* out3, int) {
    int second = 0;
    int third = 0;
    const bool scored = pet && m_assetry && pet->GetInstance();
    const int score = scored ? ScorePet(pet, &second, &third) : 0;
    if (scored) {
        if (out1) *out1 = 0;
        if (out2) *out2 = second;
        if (out3) *out3 = third;
    }
    return score;
}

int CFightingCapabilitySystem::ScorePet(IHostItem* item, int* out2, int* out3) {
    if (!m_pets) return 0;
    const bytes::View instance = item_data::Instance(item);

    // One of the player's own pets is the one the pet data holds in its slot.
    const int slot = instance.I8(item_instance::CELL);
    bool ownPet = false;
    if (slot >= 0 && slot < PET_SLOTS) {
        IPetObject* held = m_pets->GetPet(slot, 0);
        ownPet = held && held->GetGuid() == item->GetGuid();
    }
    PetScoreRow& row = ownPet ? m_ownPets[slot] : m_otherPets[0];

    const bytes::View kind = NumberedRow(NUMBERED_PET_KIND, item->GetId());
    if (!kind.Data()) return 0;

    // Skills: present ones above level 1 count, the others are low skills.
    int present = 0;
    int counted = 0;
    for (size_t i = 0; i < pet::SKILL_COUNT; ++i) {
        const size_t entry = pet::SKILLS + pet::SKILL_SIZE * i;
        const int id = instance.I32(entry + pet::SKILL_ID);
        if (instance.U8(entry + pet::SKILL_FLAG) != 1 || id <= 0) continue;
        ++present;
        if (SkillLevel(id) >= SKILL_LEVEL_COUNTED) ++counted;
    }
    const int rank = instance.I16(pet::RANK);
    const size_t innateAt = rank < pet_kind_row::RANK_LOW   ? pet_kind_row::INNATE_SKILL_LOW
                            : rank < pet_kind_row::RANK_MID ? pet_kind_row::INNATE_SKILL_MID
                                                            : pet_kind_row::INNATE_SKILL_HIGH;
    const int innate = kind.I32(innateAt);
    const bool innateCounts = SkillLevel(innate) >= SKILL_LEVEL_COUNTED;
    const int r = counted + (innateCounts ? 1 : 0);
    row.countedSkills = r;

    int score = ScoreOf(ScoreRow(TABLE_PET_SKILL_COUNT, r));
    row.skillCountScore = score;
    *out2 = score;

    int low = present - counted;
    if (low < 0) low = 0;
    if (innate != 0 && !innateCounts) ++low;
    row.lowSkills = row.lowSkillsAgain = low;
    score = Add32(score, low);
    *out2 = Add32(*out2, low);

    int attributes = 0;
    for (size_t i = 0; i < pet::APTITUDE_COUNT; ++i)
        attributes = Add32(attributes, instance.I32(pet::APTITUDE_BASE + pet::APTITUDE_STRIDE * i));
    row.attributeSum = attributes;
    // The first band that holds the sum; the last band read when none does.
    int band = 0;
    for (int i = 0, n = table_rows::Count(m_tables[TABLE_PET_BAND]); i < n; ++i) {
        const bytes::View bandRow = ScoreRow(TABLE_PET_BAND, i);
        band = bandRow.I32(band_row::SCORE);
        if (bandRow.I32(band_row::LOW) <= attributes && attributes <= bandRow.I32(band_row::HIGH)) break;
    }
    row.bandScore = band;
    score = Add32(score, band);

    row.kindScore = kind.I32(pet_kind_row::KIND_SCORE);
    score = Add32(score, row.kindScore);

    row.rank = row.rankAgain = rank;
    score = Add32(score, rank);
    *out3 = rank;

    row.stageTerm = instance.I8(pet::STAGE) * STAGE_WEIGHT;
    row.trainingTerm = instance.I16(pet::TRAINING) / TRAINING_DIVISOR;
    const size_t evolved = item_data::ClampCount(instance.I8(pet::EVOLUTION_COUNT), EVOLUTION_ROOM);
    int skillLevels = 0;
    for (size_t i = 0; i < evolved; ++i)
        skillLevels = Add32(skillLevels, instance.I32(pet::EVOLUTIONS + pet::EVOLUTION_SIZE * i) % EVOLVED_SKILL_LEVEL_DIVISOR);
    row.skillLevelSum = skillLevels;
    score = Sum32(score, row.stageTerm, row.trainingTerm, skillLevels);
    *out3 = Sum32(*out3, row.stageTerm, row.trainingTerm);
    *out2 = Add32(*out2, skillLevels);

    row.growthKey = instance.U8(pet::PERSONALITY);
    row.gradeKey = instance.U8(pet::GRADE);
    const bytes::View growth = ScoreRow(TABLE_PET_GROWTH, row.growthKey - 1);
    const bytes::View grade = ScoreRow(TABLE_PET_GRADE, row.gradeKey);
    row.growthScore = ScoreOf(growth);
    row.gradeScore = ScoreOf(grade);
    score = Sum32(score, row.growthScore, row.gradeScore);

    int weighted = 0;
    const size_t extras = item_data::ClampCount(instance.U8(pet::EXTRA_COUNT), pet::EXTRA_ROOM);
    for (size_t i = 0; i < extras; ++i) weighted = Add32(weighted, instance.U8(pet::EXTRAS + i) * kExtraWeights[i]);
    row.weightedBytes = weighted;
    score = Add32(score, weighted);

    // Another player's pet (or one the pet data does not hold) is scored
    // without its equipment.
    row.equipmentScore = 0;
    if (ownPet) {
        for (int i = 0; i < PET_EQUIP_ITEMS; ++i) {
            const int equipment = GetItemScore(m_pets->GetPetEquip(slot, i), 0, 1);
            row.equipmentScore = Add32(row.equipmentScore, equipment);
            score = Add32(score, equipment);
            *out3 = Add32(*out3, equipment);
        }
    }
    return score;
}
