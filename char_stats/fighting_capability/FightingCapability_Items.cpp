// The container-30 part of the score and the score of any item by its
// category (what the host shows in an item's tooltip, and what a pet's
// equipment adds).
#include "FightingCapability.h"

#include <algorithm>
#include <cmath>

#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "SkillIds.h"
#include "TableRows.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace {

// What the container-30 score reads of an item's instance.
namespace treasure {
constexpr size_t BONUS = 44;        // uint8
constexpr size_t GRADE_COUNT = 45;  // uint8: the graded ids that follow
constexpr size_t GRADE_IDS = 46;    // int32 each
constexpr size_t GRADE_ROOM = (item_instance::SIZE - GRADE_IDS) / 4;  // 63 ids fit the instance
constexpr size_t LEVEL_ID = 75;     // int32: an id whose level digits count
constexpr int GRADE_KEY_DIVISOR = 1000;
constexpr int GRADE_DIVISOR = 100;
}  // namespace treasure

constexpr int kQualityWeights[] = {0, 0, 2, 4, 6};  // by quality 0 to 4
constexpr int kGradeWeights[] = {1, 3, 5, 7};       // by grade 1 to 4
// The level weights of category-20 items, by level 1 to 12.
constexpr int kSpiritLevelWeights[] = {1, 2, 3, 4, 6, 8, 10, 12, 0, 0, 0, 0};

// Classes and subclasses of general records the score knows.
constexpr char CLASS_TREASURE = 0x46;  // 'F'
constexpr int SUBCLASS_TREASURE = 196;
constexpr char CLASS_PAIRS = 0x43;     // 'C'
constexpr int SUBCLASS_PAIRS = 230;
constexpr char CLASS_FASHION = 0x3A;   // ':'
constexpr int SUBCLASS_FASHION_ATTR = 212;

constexpr size_t SPIRIT_LEVEL = 8;     // int8 of a row of numbered table 102
constexpr size_t SPIRIT_BYTE = 47;     // uint8 of the instance, counted twice
constexpr int SPIRIT_BYTE_WEIGHT = 2;
constexpr int PAIRS_BASE = 2;
constexpr size_t PAIRS_COUNT = 43;     // int8: the pairs that follow (at most PAIRS_ROOM)
constexpr size_t PAIRS_ROOM = 3;

bytes::View RecordOf(IHostItem* item) { return item_data::Record(item, item_data::RecordSize(item->GetCategory())); }

}  // namespace

int CFightingCapabilitySystem::ContainerPart() {
    for (Container30Row& row : m_container30) row = Container30Row{};
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItemContainer* treasures = goods ? goods->GetContainer(CONTAINER_TREASURE_ITEMS, 0) : nullptr;
    if (!treasures) return 0;
    const int cells = std::min(treasures->GetCapacity(), CONTAINER30_CELLS);
    int sum = 0;
    for (int i = 0; i < cells; ++i) sum = Add32(sum, Container30Score(treasures->GetItem(i), &m_container30[i]));
    return sum;
}

int CFightingCapabilitySystem::Container30Score(IHostItem* item, Container30Row* row) {
    *row = Container30Row{};
    if (!item) return 0;
    const bytes::View instance = item_data::Instance(item);
    const bytes::View record = RecordOf(item);
    if (!instance.Data() || !record.Data()) return 0;

    const int quality = record.I8(general_record::QUALITY);
    if (quality >= 0 && quality < static_cast<int>(std::size(kQualityWeights))) row->qualityWeight = kQualityWeights[quality];
    row->bonus = instance.U8(treasure::BONUS);
    const int levelId = instance.I32(treasure::LEVEL_ID);
    if (levelId > 0) row->levelDigits = SkillLevel(levelId);
    if (IDataTable* grades = m_tables[TABLE_CONTAINER30_GRADE]) {
        const size_t count = item_data::ClampCount(instance.U8(treasure::GRADE_COUNT), treasure::GRADE_ROOM);
        for (size_t i = 0; i < count; ++i) {
            const bytes::View graded = table_rows::Find(grades, instance.I32(treasure::GRADE_IDS + 4 * i), 4);
            if (!graded.Data()) continue;
            const int grade = graded.I32(0) % treasure::GRADE_KEY_DIVISOR / treasure::GRADE_DIVISOR;
            if (grade >= 1 && grade <= static_cast<int>(std::size(kGradeWeights)))
                row->gradeSum = Add32(row->gradeSum, kGradeWeights[grade - 1]);
        }
    }
    return row->Sum();
}

int CFightingCapabilitySystem::GetItemScore(IHostItem* item, int own, int flag) {
    if (!item) return 0;
    switch (item->GetCategory()) {
    // A score asked for an item's own sake changes none of the panel's rows.
    case ITEM_CATEGORY_EQUIP: return ScoreEquipment(item, EquipRows::Scratch, -1, own, flag);
    case ITEM_CATEGORY_PET: return GetPetScore(item, nullptr, nullptr, nullptr, 0);
    case ITEM_CATEGORY_CARD: return CardItemScore(item);
    case ITEM_CATEGORY_SKILL_ITEM:
    case ITEM_CATEGORY_SKILL_13: return 0;
    case ITEM_CATEGORY_CLASS_F: {
        const bytes::View record = RecordOf(item);
        if (record.I8(general_record::CLASS) != CLASS_TREASURE || record.I16(general_record::SUBCLASS) != SUBCLASS_TREASURE)
            return 0;
        return Container30Score(item, &m_scratchContainer30);
    }
    case ITEM_CATEGORY_SPIRIT: return SpiritScore(item);
    default: return OtherItemScore(item);
    }
}

int CFightingCapabilitySystem::CardItemScore(IHostItem* item) {
    if (!m_items) return 0;
    const int id = RecordOf(item).I32(card_record::ITEM_ID);
    const bytes::View card(m_items->GetItemRecord(id), item_data::RecordSize(m_items->GetItemCategory(id)));
    if (!card.Data()) return 0;
    return ScoreOf(ScoreRow(TABLE_CARD, card.I16(card_record::LEVEL)));
}

int CFightingCapabilitySystem::SpiritScore(IHostItem* item) {
    const bytes::View record = RecordOf(item);
    const int level = NumberedRow(NUMBERED_SPIRIT_LEVEL, record.I32(general_record::VALUE_HIGH)).I8(SPIRIT_LEVEL);
    const bytes::View instance = item_data::Instance(item);
    if (!instance.Data() || level < 1 || level > static_cast<int>(std::size(kSpiritLevelWeights))) return 0;
    return kSpiritLevelWeights[level - 1] + SPIRIT_BYTE_WEIGHT * instance.U8(SPIRIT_BYTE);
}

int CFightingCapabilitySystem::OtherItemScore(IHostItem* item) {
    const bytes::View record = RecordOf(item);
    const bytes::View instance = item_data::Instance(item);
    const int itemClass = record.I8(general_record::CLASS);
    const int subclass = record.I16(general_record::SUBCLASS);
    if (itemClass == CLASS_PAIRS && subclass == SUBCLASS_PAIRS) {
        if (!instance.Data()) return PAIRS_BASE;
        // Pairs of signed bytes, multiplied: (43 + 2i) times (45 + 2i).
        int score = PAIRS_BASE;
        const size_t pairs = item_data::ClampCount(instance.I8(PAIRS_COUNT), PAIRS_ROOM);
        for (size_t i = 0; i < pairs; ++i)
            score = Add32(score, instance.I8(PAIRS_COUNT + 2 * i) * instance.I8(PAIRS_COUNT + 2 + 2 * i));
        return score;
    }
    if (itemClass == CLASS_FASHION && subclass == SUBCLASS_FASHION_ATTR && instance.Data())
        return FashionTerm(instance.I32(item_instance::general::USES), instance.I8(item_instance::general::ATTR_KEY));
    return 0;
}
