// The base, equipment and skill-category parts of the score, for the player
// and for the player being viewed.
#include "FightingCapability.h"

#include <algorithm>

#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBaseScoreSource.h"
#include "host/IDelvehall.h"
#include "host/IGoodsbase.h"
#include "host/IItemContainer.h"
#include "host/ISkillData.h"
#include "host/ITidings.h"

namespace {

// Integer division drops the remainder, so a source value of 59 adds 2 and a value below 20 adds
// nothing.
constexpr int BASE_SOURCE1_DIVISOR = 20;

// The categories of the category part, in the order they are added.
constexpr int kPartCategories[] = {12, 11, 10, 6, 3, 2, 0};

constexpr int CATEGORY_ZERO = 0;
constexpr int CATEGORY_ONE = 1;
constexpr int CATEGORY_TWO = 2;
constexpr int CATEGORY_THREE = 3;
constexpr int CATEGORY_SIX = 6;
constexpr int CATEGORY_TEN = 10;
constexpr int CATEGORY_ELEVEN = 11;
constexpr int CATEGORY_TWELVE = 12;

constexpr size_t CATEGORY_TWO_ROW_SCORE = 2;    // int32 of a CategoryTwoScoreTable row
constexpr size_t CATEGORY_THREE_ROW_SCORE = 1;  // int32 of a CategoryThreeScoreTable row

// The records of one collected category: the buffer and how many it holds.
struct Collected {
    // Points into one of the system's category buffers and owns nothing, so the next collection
    // into the same buffer changes what it shows.
    unsigned char* data;
    // Already limited to the records that fit the buffer; both methods below trust it and do not
    // check i themselves.
    size_t count;
    bytes::View Record(size_t i) const {
        return bytes::View(data + i * skill_category_record::SIZE, skill_category_record::SIZE);
    }
    // It can be const because only the pointer is constant: the write goes through to the category
    // buffer, where the score stays beside the value it was made from.
    void SetScore(size_t i, int score) const {
        bytes::Writer(data + i * skill_category_record::SIZE, skill_category_record::SIZE)
            .I32(skill_category_record::SCORE, score);
    }
};

}  // namespace

// Each term is kept in m_base beside the sum. A source that is not there gives 0 instead of
// stopping the others. With level 60, a first source of 450 and the rest at 0, the terms are 60
// and 450 / 20 = 22, and the part is 82.
int CFightingCapabilitySystem::GetBasePart() {
    IActor* player = m_actors ? m_actors->GetMainPlayer() : nullptr;
    m_base.terms[0] = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    m_base.terms[1] = m_source1 ? m_source1->GetValue() / BASE_SOURCE1_DIVISOR : 0;
    m_base.terms[2] = m_source2 ? m_source2->GetValue() : 0;
    m_base.terms[3] = m_delvehall ? m_delvehall->GetScore() : 0;
    m_base.terms[4] = m_source3 ? m_source3->GetValue() : 0;
    m_base.sum = Sum32(m_base.terms[0], m_base.terms[1], m_base.terms[2], m_base.terms[3], m_base.terms[4]);
    return m_base.sum;
}

// Scores the worn items afresh on each call and leaves the results behind by position: the total
// is returned, while the rows in m_ownRows are what the equipment tooltip of the own list reads
// later.
int CFightingCapabilitySystem::GetEquipPart() {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IItemContainer* worn = goods ? goods->GetContainer(CONTAINER_EQUIPPED, 0) : nullptr;
    if (!worn) return 0;
    // The score and row arrays are indexed by worn position, so a container with more cells than
    // WORN_POSITIONS is read only up to that limit.
    const int cells = std::min(worn->GetCapacity(), WORN_POSITIONS);
    int sum = 0;
    for (int i = 0; i < cells; ++i) {
        if (IHostItem* item = worn->GetItem(i)) {
            m_ownPositionScores[i] = ScoreEquipment(item, EquipRows::Own, -1, 1, 1);
            sum = Add32(sum, m_ownPositionScores[i]);
        } else {
            // An empty cell has to clear its score and its row, or the details of an item taken
            // off would stay behind for the tooltip.
            m_ownPositionScores[i] = 0;
            m_ownRows[i].Reset();
        }
    }
    return sum;
}

// Only the low byte of own is tested: 1 and 257 choose the player, 0 and 256 the viewed one.
int CFightingCapabilitySystem::GetCategoryValue(int k, int own) {
    return (own & 0xFF) ? OwnCategoryValue(k) : ViewedCategoryValue(k);
}

// Category 1 is not in the list and adds nothing here. The list order also decides what stays in
// the buffer shared by 10 to 12, as category 10 is the last of them to be collected.
int CFightingCapabilitySystem::GetCategoryPart() {
    int sum = 0;
    for (int k : kPartCategories) sum = Add32(sum, GetCategoryValue(k, 1));
    return sum;
}

// The host fills the category's buffer, then each record's value is added directly or first turned
// into a score through a table. Except for 10 to 12, the score is also written back into the
// record, so a call refreshes the buffer as well as returning the sum.
int CFightingCapabilitySystem::OwnCategoryValue(int k) {
    if (!m_skills) return 0;
    unsigned char* buffer = nullptr;
    size_t room = 0;
    switch (k) {
    case CATEGORY_ZERO: buffer = m_category0, room = sizeof m_category0; break;
    case CATEGORY_ONE: buffer = m_category1, room = sizeof m_category1; break;
    case CATEGORY_TWO: buffer = m_category2, room = sizeof m_category2; break;
    case CATEGORY_THREE: buffer = m_category3, room = sizeof m_category3; break;
    case CATEGORY_SIX: buffer = m_category6, room = sizeof m_category6; break;
    // These three share one buffer, so each call overwrites the records of the one before. Their
    // sums are returned separately and do not suffer from it, but the records must be read before
    // the next of the three is asked for.
    case CATEGORY_TEN:
    case CATEGORY_ELEVEN:
    case CATEGORY_TWELVE: buffer = m_categories10To12, room = sizeof m_categories10To12; break;
    default: return 0;
    }
    // The host gets the start of the buffer and the address just past its end. A count of zero or
    // below ends the call with 0.
    const int count = m_skills->CollectRecords(k, buffer, buffer + room);
    if (count < 1) return 0;
    // The host may say it has more than the buffer took.
    const Collected records{buffer, item_data::ClampCount(count, room / skill_category_record::SIZE)};
    int sum = 0;
    for (size_t i = 0; i < records.count; ++i) {
        const int value = records.Record(i).I32(skill_category_record::VALUE);
        switch (k) {
        case CATEGORY_TWO: {
            // The value is a key into the table here, not points: what counts is the score of the
            // row found.
            const int score = ScoreRowByKey(TABLE_CATEGORY_TWO, value, 2).I32(CATEGORY_TWO_ROW_SCORE);
            records.SetScore(i, score);
            sum = Add32(sum, score);
            break;
        }
        case CATEGORY_THREE: {
            const int score = ScoreRowByKey(TABLE_CATEGORY_THREE, value, 1).I32(CATEGORY_THREE_ROW_SCORE);
            records.SetScore(i, score);
            sum = Add32(sum, score);
            break;
        }
        case CATEGORY_ZERO:
        case CATEGORY_ONE:
        case CATEGORY_SIX:
            // For these categories the value is itself the score, and is stored as such so that
            // the record has its score filled in like those of 2 and 3.
            records.SetScore(i, value);
            sum = Add32(sum, value);
            break;
        default: sum = Add32(sum, value); break;  // 10 to 12: the values, no score written
        }
    }
    // Category 1 is collected for its records alone: their scores are filled in above, but the sum
    // is held back.
    return k == CATEGORY_ONE ? 0 : sum;
}

// The summary is a window into the host's record, not a copy, so it is fetched anew by each user
// and should not be kept beyond the call. Without a viewed player the default ViewedData is
// returned, and callers test its record for null.
ViewedData CFightingCapabilitySystem::Viewed() const {
    ViewedData viewed;
    const unsigned char* record = m_tidings ? m_tidings->GetViewedPlayer() : nullptr;
    if (!record) return viewed;
    viewed.record = reinterpret_cast<const ViewedPlayerRecord*>(record);
    viewed.summary = bytes::View(viewed.record->head.packed, viewed_player::PACKED_SIZE).Sub(viewed_player::SUMMARY, viewed_summary::SIZE);
    return viewed;
}

// Works from the lists the host holds for the viewed player instead of collecting records, and
// keeps the last result of each category in m_viewedCategories.
int CFightingCapabilitySystem::ViewedCategoryValue(int k) {
    const ViewedData viewed = Viewed();
    // The range check also protects the index into m_viewedCategories below. A player with no
    // category lists at all gets 0 here, even for category 6.
    if (!viewed.record || k < 0 || k >= SKILL_CATEGORIES || viewed.record->categories.empty()) return 0;
    // The host's map is read, never changed: a category without a list has none.
    const auto found = viewed.record->categories.find(k);
    const ViewedCategoryList* list = found == viewed.record->categories.end() ? nullptr : &found->second;
    // Category 6 goes on without a list because its number comes from the summary; any other
    // category is settled as 0.
    if ((!list || list->empty()) && k != CATEGORY_SIX) return m_viewedCategories[k] = 0;
    int values = 0;
    int scores = 0;
    int entries = 0;
    if (list) {
        for (const ViewedCategoryEntry& entry : *list) {
            values = Add32(values, entry.value);
            ++entries;
            if (k == CATEGORY_TWO)
                scores = Add32(scores, ScoreRowByKey(TABLE_CATEGORY_TWO, entry.value, 2).I32(CATEGORY_TWO_ROW_SCORE));
            else if (k == CATEGORY_THREE)
                scores = Add32(scores, ScoreRowByKey(TABLE_CATEGORY_THREE, entry.value, 1).I32(CATEGORY_THREE_ROW_SCORE));
        }
    }
    int result = values;
    switch (k) {
    case CATEGORY_ZERO:
    // Each entry adds one besides its value: three entries of 4, 0 and 2 give 3 + 6 = 9.
    case CATEGORY_ONE: result = Add32(entries, values); break;
    case CATEGORY_TWO:
    case CATEGORY_THREE: result = scores; break;
    // Whatever the list added up to is replaced by the number in the summary.
    case CATEGORY_SIX: result = viewed.summary.I32(viewed_summary::CATEGORY_6); break;
    default: break;
    }
    return m_viewedCategories[k] = result;
}

// Clearing comes before the test for a viewed player, so that nobody being viewed, or a player
// with fewer items, leaves no details of the previous one for the tooltips.
int CFightingCapabilitySystem::ViewedEquipPart() {
    for (int& score : m_viewedPositionScores) score = 0;
    for (EquipScoreRow& row : m_viewedRows) row.Reset();
    const ViewedData viewed = Viewed();
    if (!viewed.record) return 0;
    int sum = 0;
    for (int i = 0; i < WORN_POSITIONS; ++i) {
        IHostItem* item = viewed.record->head.worn[i];
        if (!item) continue;
        // Scored as the viewed character's (position 18 from its value),
        // into the viewed rows: the player's own rows stay as they are.
        m_viewedPositionScores[i] = ScoreEquipment(item, EquipRows::Viewed, -1, 1, 0);
        sum = Add32(sum, m_viewedPositionScores[i]);
    }
    return sum;
}

int CFightingCapabilitySystem::ViewedCategoryPart() {
    int sum = 0;
    for (int k : kPartCategories) sum = Add32(sum, GetCategoryValue(k, 0));
    return sum;
}
