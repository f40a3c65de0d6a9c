// The score of one piece of equipment and its detail row: quality, level,
// strengthen level and the extra byte while the item is wearable, gems,
// fashion attributes, the full xianli list, the equipment skill's table
// row, and the cards in its holes.
#include "FightingCapability.h"

#include <cmath>

#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemObjectOf.h"
#include "ItemRecords.h"
#include "Saturating.h"
#include "TableRows.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"
#include "host/ITidings.h"

namespace {

// What the score reads of EquipData besides the shared layout.
namespace scored {
// ScoreEquipment turns an item into one number and, where its position allows, fills a detail row
// on the way. RowFor decides which row that is, and without one only the cards count. Quality,
// level, strengthen level, the extra byte and cards add to the score only while the item is
// wearable; gems, fashion, the xianli bonus and the skill need a position row instead, which a
// negative index asks for. The helpers for gems, fashion and cards write their details into the
// row that ScoreEquipment has just reset, so they must run after that reset.
constexpr size_t EXTRA_BYTE = 56;          // int8, counted while wearable
constexpr size_t GEM_COUNT = equip_data::REFINE_ATTR_COUNT;  // int8
constexpr size_t GEMS = equip_data::REFINE_ATTRS;            // entries: kind byte, then uint16 value at +2
constexpr size_t GEM_ROOM = equip_data::REFINE_ATTR_ROOM;
constexpr size_t XIANLI_LEVEL = 245;       // int16: the xianli stacking level
constexpr size_t XIANLI_COUNT = equip_data::SPECIAL_ATTR_COUNT;  // uint16
constexpr int XIANLI_FULL_COUNT = 6;
constexpr int XIANLI_FULL_LEVEL = 20;
constexpr int XIANLI_BONUS = 60;
constexpr size_t GEM_KEYS = equip_record::REFINE_RANGE_KEYS;  // record int32 per gem: its row of table 77
}  // namespace scored

// A row of numbered table 77: 40 attribute entries of 8 bytes.
namespace gem_row {
// Entry e starts at 44 + 8e, so the first kind is at byte 46 and the first base at 48.
constexpr size_t ENTRIES = 44;
constexpr size_t ENTRY_SIZE = 8;
constexpr size_t ENTRY_COUNT = 40;
constexpr size_t KIND = 2;   // uint8
constexpr size_t BASE = 4;   // uint16
}  // namespace gem_row

// A row of numbered table 126.
namespace gem_percent_row {
constexpr size_t PERCENT = 0;  // uint8
constexpr size_t SCORE = 1;    // int32
}  // namespace gem_percent_row

constexpr size_t EQUIP_SKILL_ROW_SCORE = 4;  // int32 of a row of numbered table 125
constexpr size_t CHARACTER_VALUE = 0;        // int16 of the selected character's record
constexpr int CHARACTER_VALUE_DIVISOR = 10;
constexpr int POSITION_WITH_CHARACTER_VALUE = 18;
constexpr int MAX_QUALITY = 4;

void CopyName(char* field, size_t size, const bytes::View& record, size_t offset, size_t width) {
    // The extra zeroed byte leaves room for a terminator when the name fills all 32 bytes.
    char text[EQUIP_NAME_SIZE + 1] = {};
    record.Text(offset, width < EQUIP_NAME_SIZE ? width : EQUIP_NAME_SIZE, text, sizeof text);
    item_data::CopyGbkText(field, size, text);
}

}  // namespace

int CFightingCapabilitySystem::GetEquipScore(IHostItem* item, int own, int index, int flag) {
    // Another player's equipment has position rows only; asked with an
    // index, it is scored without a row.
    const EquipRows rows = own ? EquipRows::Own : index < 0 ? EquipRows::Viewed : EquipRows::Scratch;
    return ScoreEquipment(item, rows, index, own, flag);
}

// The limits apply to the scratch row as well, so an item at position 14 or above gets no row when
// an index is given. A null result makes ScoreEquipment leave out everything but the cards.
EquipScoreRow* CFightingCapabilitySystem::RowFor(EquipRows rows, int index, int position) {
    // Positions 0 to 18 have a position row, 0 to 13 an indexed one.
    const int positions = index < 0 ? WORN_POSITIONS : INDEXED_POSITIONS;
    if (index >= INDEXED_SETS || position < 0 || position >= positions) return nullptr;
    if (rows == EquipRows::Scratch) return &m_scratchRow;
    if (index < 0) return rows == EquipRows::Own ? &m_ownRows[position] : &m_viewedRows[position];
    // The indexed sets lie one after another, 14 rows each: set 2, position 5 is row 33.
    return &m_indexedRows[index * INDEXED_POSITIONS + position];
}

// Each early return comes before the row is chosen, so an item that is not equipment, has run out
// or has no record leaves its row as it was. A caller that wants such a row empty must reset it
// first.
int CFightingCapabilitySystem::ScoreEquipment(IHostItem* item, EquipRows rows, int index, int own, int flag) {
    IEquipItem* equipment = ItemObjectOf<IEquipItem>(item);
    if (!equipment) return 0;
    const bytes::View instance = item_data::Instance(item);
    // The seconds left matter only when the limit kind is not 0; an item without a limit may hold
    // any number there.
    if (instance.U8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND) != 0 &&
        instance.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT) <= 0)
        return 0;  // run out: nothing counts, its cards neither
    const bytes::View record(equipment->GetEquipRecord(), equip_record::SIZE);
    if (!record.Data()) return 0;
    const bytes::View data(equipment->GetEquipData(), equip_data::SIZE);
    const bool hasData = data.Data() != nullptr;

    int durability = equipment->GetDurability();
    if (record.I32(equip_record::DURABILITY) == -1) durability = 1;  // no durability: always wearable
    const bool wearable = durability >= 1;

    const int quality = equipment->GetQuality();
    const int levelKey = equipment->GetRecordShort46();
    // Qualities 1 to 4 ask for entries 0 to 3 of the quality table; any other quality scores 0.
    const int qualityScore = quality >= 1 && quality <= MAX_QUALITY ? ScoreOf(ScoreRow(TABLE_QUALITY, quality - 1)) : 0;
    const int levelScore = ScoreOf(ScoreRow(TABLE_LEVEL, levelKey));
    const int strengthen = hasData ? data.I8(equip_data::STRENGTHEN_LEVEL) : 0;
    const int strengthenScore = hasData ? ScoreOf(ScoreRow(TABLE_STRENGTHEN, strengthen)) : 0;
    const int extraByte = data.I8(scored::EXTRA_BYTE);

    int score = 0;
    EquipScoreRow* filled = nullptr;
    const int position = equipment->GetPosition();
    const bool positionRow = index < 0;
    if (EquipScoreRow* row = RowFor(rows, index, position)) {
        filled = row;
        // Reset leaves the ints at -1, so a part that is not reached below stays -1 in the row,
        // such as the strengthen fields of an item without equip data.
        row->Reset();
        row->used = 1;
        row->reserved2 = 0;
        row->reserved3 = 0;
        // The count must be 0 before CardsScore runs: it takes the -1 left by Reset as a sign not
        // to record cards.
        row->cardCount = 0;
        row->quality = quality;
        row->levelKey = levelKey;
        CopyName(row->name, sizeof row->name, record, equip_record::NAME, equip_record::NAME_SIZE);
        if (positionRow && position == POSITION_WITH_CHARACTER_VALUE && m_tidings) {
            const bytes::View character(m_tidings->SelectCharacter(flag == 1 ? 1 : 0), sizeof(int16_t));
            // The division drops the remainder, so 127 adds 12. This part is kept out of the row
            // and does not depend on the item being wearable.
            score = character.I16(CHARACTER_VALUE) / CHARACTER_VALUE_DIVISOR;
        }
        // The row shows the table scores even when the item is worn out; only the sum leaves them
        // out.
        row->qualityScore = qualityScore;
        row->levelScore = levelScore;
        if (wearable) score = Sum32(score, qualityScore, levelScore);
        if (hasData) {
            row->strengthenLevel = strengthen;
            row->strengthenScore = strengthenScore;
            if (wearable) score = Add32(score, strengthenScore);
        }
        row->extraByte = extraByte;
        if (wearable) score = Add32(score, extraByte);

        if (positionRow) {
            // Both values must match exactly: six entries at level 21 add nothing. Any non-zero
            // own selects the own rows, but the bonus needs own to be 1.
            if (own == 1 && data.U16(scored::XIANLI_COUNT) == scored::XIANLI_FULL_COUNT &&
                data.I16(scored::XIANLI_LEVEL) == scored::XIANLI_FULL_LEVEL)
                score = Add32(score, scored::XIANLI_BONUS);
            if (hasData) {
                score = Add32(score, GemScore(record, data, row));
                score = Add32(score, FashionScore(data, row));
            }
            const int skill = data.I32(equip_data::SKILL_ID);
            // The skill's score has no field in the row, so the row's scores need not add up to
            // the returned total.
            if (skill != 0) score = Add32(score, NumberedRow(NUMBERED_EQUIP_SKILL, skill).I32(EQUIP_SKILL_ROW_SCORE));
        }
    }
    return Add32(score, CardsScore(data, wearable, positionRow, filled));
}

int CFightingCapabilitySystem::GemScore(const bytes::View& record, const bytes::View& data, EquipScoreRow* row) {
    const int count = data.I8(scored::GEM_COUNT);
    // Without gems the row keeps -1 in both gem fields, whereas FashionScore writes its count even
    // when it is 0.
    if (count <= 0) return 0;
    row->gemCount = count;
    row->gemScore = 0;
    IDataTable* gems = Numbered(NUMBERED_GEM_ATTRS);
    IDataTable* percents = Numbered(NUMBERED_GEM_PERCENT);
    if (!gems || !percents) return 0;
    // The row shows the count as stored, but no more entries are read than the data has room for.
    const size_t scoredGems = item_data::ClampCount(count, scored::GEM_ROOM);
    int sum = 0;
    for (size_t i = 0; i < scoredGems; ++i) {
        const bytes::View gemRow = table_rows::Find(gems, record.I32(scored::GEM_KEYS + 4 * i), 4);
        if (!gemRow.Data()) continue;
        const size_t entry = scored::GEMS + attr_entry::SIZE * i;
        const uint8_t kind = data.U8(entry + attr_entry::ID);
        int base = 0;
        // The search stops at the first entry of the gem's kind with a base above 0; entries with
        // a zero base are passed over.
        for (size_t e = 0; e < gem_row::ENTRY_COUNT && base == 0; ++e) {
            const size_t at = gem_row::ENTRIES + gem_row::ENTRY_SIZE * e;
            if (gemRow.U8(at + gem_row::KIND) == kind && gemRow.U16(at + gem_row::BASE) > 0)
                base = gemRow.U16(at + gem_row::BASE);
        }
        if (base == 0) continue;
        const int value = data.U16(entry + attr_entry::VALUE);
        int gemScore = 0;
        for (int r = 0, n = table_rows::Count(percents); r < n; ++r) {
            const bytes::View percent = table_rows::At(percents, r);
            // The percentage a gem rolled is found by working back from its value. With base 250
            // and 45 percent, 11250 / 100 gives 112, and only a value of exactly 112 matches.
            // Small bases can make several percentages give the same value, so the order of the
            // table's rows decides; with no match the gem scores 0.
            if (base * percent.U8(gem_percent_row::PERCENT) / 100 == value) {
                gemScore = percent.I32(gem_percent_row::SCORE);
                break;
            }
        }
        row->gemScore = Add32(row->gemScore, gemScore);
        sum = Add32(sum, gemScore);
    }
    return sum;
}

int CFightingCapabilitySystem::FashionTerm(int value, int key) const {
    if (!m_items) return 0;
    const int max = m_items->GetFashionAttrMax(key);
    if (max <= 0) return 0;  // no maximum to measure against
    // This gives roughly tenths of the maximum, counted from 1: with a maximum of 100, value 1
    // gives 1, 50 gives 5 (5.9 cut off) and 100 gives 10. Values above the maximum go past 10.
    // Converting to double before subtracting keeps the lowest int from overflowing.
    const double term = std::trunc((static_cast<double>(value) - 1.0) / max * 10.0 + 1.0);
    // A large value over a small maximum can exceed an int, so the result is held in 64 bits until
    // it is clamped.
    return sat::Clamp(static_cast<int64_t>(term));
}

int CFightingCapabilitySystem::FashionScore(const bytes::View& data, EquipScoreRow* row) {
    const int count = data.I8(equip_data::FASHION_COUNT);
    row->fashionCount = count;
    int sum = 0;
    const size_t entries = item_data::ClampCount(count, equip_data::FASHION_ROOM);
    for (size_t j = 0; j < entries && m_items; ++j) {
        const size_t entry = equip_data::FASHIONS + fashion_entry::SIZE * j;
        const int slot = data.I8(entry + fashion_entry::SLOT);
        // Only entries with slot 0 to 2 and state 2 count; the rest are skipped but remain in
        // fashionCount.
        if (slot < 0 || slot > 2 || data.I8(entry + fashion_entry::STATE) != 2) continue;
        sum = Add32(sum, FashionTerm(data.U16(entry + fashion_entry::VALUE), data.I8(entry + fashion_entry::ATTR_ID)));
    }
    row->fashionScore = sum;
    return sum;
}

int CFightingCapabilitySystem::CardsScore(const bytes::View& data, bool wearable, bool positionRow, EquipScoreRow* row) {
    const size_t cards = item_data::ClampCount(data.I8(equip_data::HOLES_FILLED), equip_data::INLAY_ROOM);
    int sum = 0;
    for (size_t c = 0; c < cards && m_items; ++c) {
        const int id = data.I32(equip_data::INLAYS + inlay_entry::SIZE * c + inlay_entry::CARD_ID);
        // The record's size depends on the item's category, so both are looked up by the same id.
        const bytes::View card(m_items->GetItemRecord(id), item_data::RecordSize(m_items->GetItemCategory(id)));
        if (!card.Data()) continue;
        const int tableIndex = card.I16(card_record::LEVEL);
        const bytes::View scoreRow = ScoreRow(TABLE_CARD, tableIndex);
        // A card without a table row is skipped before it is recorded, so it takes none of the
        // row's three places.
        if (!scoreRow.Data()) continue;
        const int cardScore = ScoreOf(scoreRow);
        if (wearable) sum = Add32(sum, cardScore);
        // Cards past the third still add to the sum; they just have no place in the row.
        if (row && row->cardCount >= 0 && row->cardCount < EQUIP_ROW_CARDS) {
            const int at = row->cardCount++;
            row->cardIndex[at] = tableIndex;
            // For a worn-out item, a card worth 7 is recorded as 7 in a position row and as 0 in
            // an indexed one. The sum gets nothing in either case.
            row->cardScore[at] = positionRow || wearable ? cardScore : 0;
            CopyName(row->cardName[at], sizeof row->cardName[at], card, card_record::NAME, card_record::NAME_SIZE);
        }
    }
    return sum;
}
