// The description sections computed from an item's own data: energy items
// and their attribute lines, the mount bonus of their quality, growth items
// with their multipliers, spirits with their levels and attributes, and the
// pools of HP/MP reservoir items.
#include "DescriptionWriter.h"

#include <algorithm>
#include <cstring>

#include "HpMpReservoir.h"
#include "IHpMpContainer.h"
#include "ItemData.h"
#include "Saturating.h"
#include "TooltipLines.h"
#include "TooltipRecords.h"
#include "Wareloft.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"

namespace {

using namespace tooltip;

constexpr int SUBCLASS_ENERGY_SOURCE = 260;  // takes its attributes from the energy-source table
constexpr uint8_t ENERGY_KIND_ATTRS = 1;
constexpr uint8_t ENERGY_KIND_PRODUCES = 0;

// The energy block of a general instance.
namespace energy {
inline constexpr size_t KIND = 43;     // uint8
inline constexpr size_t COUNT = 44;    // uint8; also the essence a kind-0 item produces (int16)
// The int16 of a kind-0 item covers bytes 44 and 45 and so runs into the first entry. KIND
// therefore has to be known before either is read.
inline constexpr size_t ENTRIES = 45;  // {uint8 attribute, uint8, uint16 value}
inline constexpr size_t ENTRY_SIZE = 4;
// As many entries as fit before the expiry date.
inline constexpr size_t ROOM = (item_instance::general::EXPIRY_DATE - ENTRIES) / ENTRY_SIZE;
inline constexpr size_t ENTRY_ATTR = 0;
inline constexpr size_t ENTRY_VALUE = 2;
}  // namespace energy

// The growth block of a general instance: up to three {uint8 kind, uint8 count}.
namespace growth {
// The same byte as energy::KIND and the start of spirit::KIND: the three blocks share one area of
// the instance, and the kind of item decides which of them applies.
inline constexpr size_t COUNT = 43;
inline constexpr size_t ENTRIES = 44;
// Three pairs fill bytes 44 to 49, right up to USES_MORE at 50.
inline constexpr size_t ROOM = 3;
inline constexpr size_t USES_MORE = 50;  // int32
}  // namespace growth

// The spirit fields of a general instance.
namespace spirit {
// KIND takes bytes 43 to 46, LEVEL 47, EXPERIENCE 48 to 51, MAKER 52 to 83 and POTENCY 84, so no
// field can grow without moving the ones after it.
inline constexpr size_t KIND = 43;        // int32: the row of table 48
inline constexpr size_t ORIGIN = 42;      // uint8: 5 made by a player
inline constexpr size_t LEVEL = 47;       // uint8
inline constexpr size_t EXPERIENCE = 48;  // int32
inline constexpr size_t MAKER = 52;       // text: the player who made it
inline constexpr size_t MAKER_SIZE = 32;
inline constexpr size_t POTENCY = 84;     // uint8, percent
inline constexpr int TOP_LEVEL = 10;
inline constexpr uint8_t ORIGIN_PLAYER = 5;
// The maker is named from grade 5 upwards.
inline constexpr int GRADE_NAMED_ABOVE = 4;
}  // namespace spirit

// Width in which Spirit pads an attribute's name, so that the values line up.
constexpr size_t SPIRIT_ATTR_NAME_WIDTH = 17;

// One reservoir pool. ReservoirLines keeps them in the order character HP, character MP, pet HP,
// pet MP.
struct Pool {
    int current = 0;
    int maximum = 0;
    int rate = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// Energy items

void DescriptionWriter::Energy(IHostItem* item, const bytes::View& record) {
    m_out.Add(TitleTag());
    IDataTable* attrs = m_module.m_tables[CWareloft::TABLE_SLOT_ENERGY_ATTRS];
    const int id = record.I32(general_record::ITEM_ID);
    bytes::View instance = item_data::Instance(item);
    // An energy source without attributes of its own takes them from its row.
    if (record.I16(general_record::SUBCLASS) == SUBCLASS_ENERGY_SOURCE && instance.Data() &&
        instance.U8(energy::KIND) == 0) {
        // Describing such an item also changes it: the row's entries are written into a copy of
        // its instance, which is then set on the item. The copy has KIND 1, so the condition above
        // no longer holds for it.
        const bytes::View source = item_data::Row(m_module.m_tables[CWareloft::TABLE_SLOT_ENERGY_SOURCES], id);
        if (source.Data()) {
            // Starts as a full copy so that the fields outside the energy block keep their values
            // when the whole instance is set.
            unsigned char block[item_instance::SIZE];
            std::memcpy(block, instance.Data(), item_instance::SIZE);
            bytes::Writer writer(block, sizeof block);
            writer.U8(energy::KIND, ENERGY_KIND_ATTRS);
            writer.U8(energy::COUNT, energy_source_row::ENTRY_COUNT);
            // A row entry has the same four bytes as an instance entry, so each is moved as one
            // uint32.
            for (size_t i = 0; i < energy_source_row::ENTRY_COUNT; ++i)
                writer.U32(energy::ENTRIES + i * energy::ENTRY_SIZE, source.U32(energy_source_row::ENTRIES + 4 * i));
            item->SetInstance(block, static_cast<int>(sizeof block));
            // Fetched again because the old view was taken before the instance was replaced.
            instance = item_data::Instance(item);
        }
    }
    const uint8_t kind = instance.U8(energy::KIND);
    // Energy data of another kind, a missing instance or a missing attribute table gets the
    // ordinary description.
    if (!instance.Data() || !attrs || (kind != ENERGY_KIND_ATTRS && kind != ENERGY_KIND_PRODUCES)) {
        Default(item, record);
        return;
    }
    const char* name = item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE);
    const int quality = record.I8(general_record::QUALITY);
    // A quality outside 0 to 4 takes the colour of quality 0.
    m_out.Add(m_module.GetQualityColor(quality >= 0 && quality <= 4 ? quality : 0));
    if (kind == ENERGY_KIND_PRODUCES) {
        m_out.Add(name).Add(Colour(TAG_NORMAL)).Line();
        BindLine(item, record);
        LockLines(item);
        MountBonusLines(record);
        m_out.Add(STORED("/C05")).Add("装备后每10分钟产生").Int(instance.I16(energy::COUNT)).Add("点能量精华").Line();
        PriceLine(item, record);
        return;
    }

    // The count is a byte of item data. Limiting it to ROOM keeps the entry reads in front of the
    // expiry date and the totals inside their array.
    const size_t count = item_data::ClampCount(instance.U8(energy::COUNT), energy::ROOM);
    // Sums and counts per attribute, in the order the attributes first come.
    struct Total {
        int attr;
        long long value;
        int entries;
    };
    // There can be no more different attributes than entries, so ROOM places are enough.
    Total totals[energy::ROOM] = {};
    size_t attrCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = energy::ENTRIES + i * energy::ENTRY_SIZE;
        const int attr = instance.U8(entry + energy::ENTRY_ATTR);
        // When the attribute is new, find_if returns the end of the used part, which is also the
        // next free place.
        Total* total = std::find_if(totals, totals + attrCount, [attr](const Total& t) { return t.attr == attr; });
        if (total == totals + attrCount) {
            *total = Total{attr, 0, 0};
            ++attrCount;
        }
        // Entries of 20 for attribute 3, 10 for attribute 5 and 15 for attribute 3 give a total of
        // 35 from two entries and one of 10 from a single entry.
        total->value += instance.U16(entry + energy::ENTRY_VALUE);
        ++total->entries;
    }
    int mostEntries = 0;
    const Total* strongest = nullptr;
    double strongestRatio = 0;
    for (size_t i = 0; i < attrCount; ++i) {
        // Taken before the base is tested, so an attribute without a ratio still counts towards
        // the repeat word.
        mostEntries = std::max(mostEntries, totals[i].entries);
        const int base = item_data::Row(attrs, totals[i].attr, 1).I16(energy_attr_row::BASE);
        if (base == 0) continue;  // a base of 0 gives no ratio
        // Dividing by the base makes attributes of different scales comparable: 35 on a base of 70
        // is 0.5 and loses to 10 on a base of 10, which is 1.0.
        const double ratio = static_cast<double>(totals[i].value) / base;
        // Only a greater ratio replaces the leader, so on a tie the attribute that came first
        // gives the prefix.
        if (!strongest || ratio > strongestRatio) {
            strongest = &totals[i];
            strongestRatio = ratio;
        }
    }
    static const char* const kRepeats[] = {STORED("双生"), STORED("三叠"), STORED("四象")};
    // Two, three and four entries of one attribute pick words 0, 1 and 2. A single entry, or five
    // and more, adds no word.
    if (mostEntries >= 2 && mostEntries <= 4) m_out.Add(kRepeats[mostEntries - 2]);
    if (strongest) {
        const bytes::View row = item_data::Row(attrs, strongest->attr, 1);
        m_out.Add(item_data::FieldText(row, energy_attr_row::PREFIX, energy_attr_row::PREFIX_SIZE));
    }
    m_out.Add(name).Add(Colour(TAG_NORMAL)).Line();
    BindLine(item, record);
    LockLines(item);
    MountBonusLines(record);
    m_out.EmptyLine();
    // Goes through the stored entries and not the totals, so a repeated attribute gets a line for
    // each of its entries.
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = energy::ENTRIES + i * energy::ENTRY_SIZE;
        const int attr = instance.U8(entry + energy::ENTRY_ATTR);
        m_out.Format(TooltipText::FORMAT_LINE, "/C01%-13s＋%-5d/C00(%d)", m_module.GetAttrName(attr),
                     instance.U16(entry + energy::ENTRY_VALUE),
                     item_data::Row(attrs, attr, 1).I16(energy_attr_row::MAXIMUM));
        m_out.Line();
    }
    m_out.Add("每十分钟消耗精华   ").Int(record.I32(general_record::VALUE_LOW)).Line();
    PriceLine(item, record);
}

void DescriptionWriter::MountBonusLines(const bytes::View& record) {
    const int quality = record.I8(general_record::QUALITY);
    // The bonuses build up: quality 2 shows the first line, 3 the first two and 4 all three. Other
    // qualities add nothing, not even the empty line.
    if (quality < 2 || quality > 4) return;
    m_out.EmptyLine().Add("/C00减少坐骑被击落概率 ＋5%").Line();
    if (quality >= 3) m_out.Add("/C00坐骑移动速度       ＋5%").Line();
    if (quality >= 4) m_out.Add("/C00减少上坐骑时间     ＋0.5秒").Line();
}

// ---------------------------------------------------------------------------
// Growth items

void DescriptionWriter::GrowthItem(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    const bytes::View instance = item_data::Instance(item);
    // Place 0 stays unused so that a growth kind is its own index, here and in the name, colour
    // and percent tables.
    int counts[4] = {0, 0, 0, 0};  // by growth kind 1 to 3
    const size_t entries = item_data::ClampCount(instance.U8(growth::COUNT), growth::ROOM);
    for (size_t i = 0; i < entries; ++i) {
        const int kind = instance.U8(growth::ENTRIES + 2 * i);
        // Entries of the same kind add up. A kind outside 1 to 3 is skipped, as it would have no
        // place in the tables.
        if (kind >= 1 && kind <= 3) counts[kind] += instance.U8(growth::ENTRIES + 2 * i + 1);
    }
    static const char* const kKindNames[4] = {"", STORED("坚韧"), STORED("锐利"), STORED("烈焰")};
    static const char* const kKindColours[4] = {"", STORED("/C02"), STORED("/C03"), STORED("/C05")};

    // The title names the item by its fire count.
    const char* name = item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE);
    TooltipText title;
    static const char* const kFireNames[] = {STORED("刚烈%s"), STORED("伏魔%s"), STORED("无极%s"), STORED("创世%s")};
    // Up to 4 the name stays plain; 5, 6 and 7 pick the first three patterns, and 8 or more the
    // last. Without the limit of 8 a higher count would index past the table.
    if (counts[3] <= 4)
        title.Add(name);
    else
        title.Format(TooltipText::NAME_BYTES, kFireNames[std::min(counts[3], 8) - 5], name);
    m_out.Add(TitleTag());
    const int quality = record.I8(general_record::QUALITY);
    m_out.Add(m_module.GetQualityColor(quality >= 0 && quality <= 4 ? quality : 0)).Add(title.Str());
    m_out.Add(Colour(TAG_NORMAL)).Add(STORED("  "));
    for (int kind = 3; kind >= 1; --kind)
        m_out.Add(kKindColours[kind]).Add(kKindNames[kind]).Int(counts[kind]).Add(STORED(" "));
    m_out.Add(Colour(TAG_NORMAL)).Line().Add(BodyTag());
    SubclassName(record);
    BindLine(item, record);

    // The value the item adds, multiplied by its growth.
    float factor = 1.0f;
    // Two growths of kind 1 and one of kind 2 give 1.2 * 1.2 * 1.3 = 1.872. A VALUE_LOW of 100
    // then shows as 187 with a bonus of 87%.
    for (int i = 0; i < counts[1]; ++i) factor *= 1.2f;
    for (int i = 0; i < counts[2]; ++i) factor *= 1.3f;
    for (int i = 0; i < counts[3]; ++i) factor *= 1.4f;
    // The counts come from the instance, so the factor may be far beyond
    // the int range (or infinite): the products are truncated into it.
    const int value = sat::Truncate(static_cast<float>(record.I32(general_record::VALUE_LOW)) * factor + 0.0001f);
    // The bonus is the part above 100%, so an item without growth shows 0. The saturating sum
    // takes the 100 off without overflow.
    const int bonus = std::max(0, sat::Sum(sat::Truncate(factor * 100.0f + 0.0001f), -100));
    m_out.Add(STORED("增加")).Add(m_module.GetAttrName(record.U8(general_record::KEY))).Add(STORED("  "));
    m_out.Int(value).Add(STORED("  (成长加成")).Int(bonus).Add(STORED("%)")).Line();
    ItemText(record, item);

    m_out.Add(STORED("成长次数     ")).Int(counts[1] + counts[2] + counts[3]).Add(STORED("/")).Int(8).Line();
    m_out.Add(STORED("每次成长按种类提升倍率：")).Line();
    m_out.Add(STORED("倍率逐次相乘")).Line();
    // These must agree with the factors 1.2, 1.3 and 1.4 above, which are written out separately.
    static const int kPercents[4] = {0, 120, 130, 140};
    for (int kind = 3; kind >= 1; --kind) {
        m_out.Add(kKindColours[kind]).Int(kPercents[kind]).Add(STORED("%  ")).Add(kKindNames[kind]);
        m_out.Add(STORED("  ")).Int(counts[kind]).Add(STORED("次")).Add(Colour(TAG_NORMAL)).Line();
    }

    m_out.Add(STORED("剩余使用     "));
    if (instance.Data()) {
        // Held as long long so that adding 9999 to the other value cannot overflow an int32.
        const long long uses = instance.I32(item_instance::general::USES);
        const long long more = instance.I32(growth::USES_MORE);
        // Uses are shown in hundreds, rounded up: 1 to 100 show 1 and 250 shows 3. Zero needs its
        // own case, since (0 - 1) / 100 is 0 and the formula would give 1. The second number
        // rounds up more + 10000 the same way, so a USES_MORE of 0 shows 100 and 1 shows 101.
        m_out.Int(uses > 0 ? (uses - 1) / 100 + 1 : 0).Add(STORED("/")).Int((more + 9999) / 100 + 1);
    } else {
        // With no instance there is no use to subtract, so the record's value stands on both
        // sides: 10000 shows 100/100.
        const long long uses = (static_cast<long long>(record.I32(general_record::VALUE_HIGH)) - 1) / 100 + 1;
        m_out.Int(uses).Add(STORED("/")).Int(uses);
    }
    m_out.Line();
    PriceLine(item, record);
    CountdownLine(item, 1);
}

// ---------------------------------------------------------------------------
// Spirits

bool DescriptionWriter::Spirit(IHostItem* item) {
    // Returns false when data it cannot do without is missing. Each such return comes before the
    // first output, so the caller's text is then unchanged.
    const bytes::View record = RecordOf(item);
    const bytes::View instance = item_data::Instance(item);
    IAssetry* assetry = m_peers.assetry;
    if (!record.Data() || !instance.Data() || !assetry) return false;
    // This row may be missing and then only the kind's name is left out; the grade row below is
    // required.
    const bytes::View kindRow = item_data::Row(assetry->GetTable(TABLE_SPIRIT_KINDS), instance.I32(spirit::KIND));
    const int gradeKey = record.I32(general_record::VALUE_HIGH);
    const bytes::View grade = item_data::Row(assetry->GetTable(TABLE_SPIRIT_GRADES), gradeKey);
    if (!grade.Data()) return false;
    // Used only for the title: without a kind row, a spirit of exactly one attribute gets the wild
    // mark.
    const int attrCount = (grade.U8(spirit_grade_row::ATTR_A) != 0) + (grade.U8(spirit_grade_row::ATTR_B) != 0);

    m_out.Add(TitleTag());
    const int quality = record.I8(general_record::QUALITY);
    m_out.Add(m_module.GetQualityColor(quality >= 0 && quality <= 4 ? quality : 0));
    m_out.Cut(item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE), TooltipText::NAME_BYTES);
    m_out.Add(Colour(TAG_NORMAL));
    if (kindRow.Data())
        m_out.Add(" - ").Add(item_data::FieldText(kindRow, spirit_kind_row::NAME, spirit_kind_row::NAME_SIZE));
    else if (attrCount == 1)
        m_out.Add(" - 野生");
    m_out.Line().Add(BodyTag());
    BindLine(item, record);

    // The level counts no further than the experience row has levels for.
    const bytes::View experience =
        item_data::Row(assetry->GetTable(TABLE_SPIRIT_EXPERIENCE), gradeKey + SPIRIT_EXPERIENCE_BASE);
    // The level indexes the experience row below, so it is held to the last step present: a row
    // with 11 steps allows level 10 at most.
    int level = instance.U8(spirit::LEVEL);
    if (experience.Data()) {
        const int levels = experience.Size() > spirit_experience_row::LEVELS
                               ? static_cast<int>((experience.Size() - spirit_experience_row::LEVELS) / 4)
                               : 0;
        level = std::min(level, std::max(levels - 1, 0));
    }
    // The stored experience counts from the start of the current level, while the line shows it
    // from the very beginning. With steps of 100, 200 and 300, level 2 and 50 stored, current
    // becomes 50 + 100 + 200 = 350 and total 600.
    long long total = 0;
    long long current = instance.I32(spirit::EXPERIENCE);
    for (int i = 0; i <= level; ++i) {
        const int step = experience.I32(spirit_experience_row::LEVELS + 4 * static_cast<size_t>(i));
        total += step;
        if (i < level) current += step;
    }
    m_out.Add("器灵档次：").Int(grade.U8(spirit_grade_row::GRADE)).Line();
    m_out.Add("器灵等级：").Int(level).Line();
    m_out.Add("/C14").Add("器灵经验：").Int(current).Add("/").Int(total).Line();

    const int potency = instance.U8(spirit::POTENCY);
    // Writes a line for each attribute the grade has. The factor is in twentieths of a step, so 20
    // adds one whole step to the base.
    auto attributes = [&](long long factor) {
        const struct {
            size_t attr, base, step;
        } kAttrs[] = {{spirit_grade_row::ATTR_A, spirit_grade_row::ATTR_A_BASE, spirit_grade_row::ATTR_A_STEP},
                      {spirit_grade_row::ATTR_B, spirit_grade_row::ATTR_B_BASE, spirit_grade_row::ATTR_B_STEP}};
        for (const auto& a : kAttrs) {
            const int attr = grade.U8(a.attr);
            if (attr == 0) continue;
            const long long base = grade.U16(a.base);
            const long long step = grade.U16(a.step);
            // Potency scales base and step separately, each to at least 1, so a low potency cannot
            // wipe out an attribute. With base 200, step 30, potency 80 and factor 42 this gives
            // 160 + 42 * 24 / 20 = 210; multiplying before dividing by 20 keeps the fraction of a
            // step.
            const long long value =
                std::max(1ll, potency * base / 100) + factor * std::max(1ll, potency * step / 100) / 20;
            m_out.Add("/C34");
            // Taken after the colour tag, so the tag does not use up part of the name's width.
            const size_t from = m_out.Size();
            m_out.Add(m_module.GetAttrName(attr)).PadTo(from, SPIRIT_ATTR_NAME_WIDTH);
            // The number in brackets leaves potency out and so shows the value at 100 percent: 200
            // + 42 * 30 / 20 = 263 in the same example.
            m_out.Add("+").Int(value).Add("/C27(").Int(base + factor * step / 20).Add(")/C34").Add("/C00").Line();
        }
    };
    // The growth speeds up with the level: level 0 gives factor 0, level 1 gives 20, or one step,
    // and level 10 gives 290, or fourteen and a half.
    attributes(static_cast<long long>(level) * (level + 19));
    if (level < spirit::TOP_LEVEL) {
        m_out.Add("下一级 ").Line();
        // The same formula with level + 1 put in for level; the two calls must be changed
        // together.
        attributes(static_cast<long long>(level + 1) * (level + 20));
    }
    PriceLine(item, record);
    CountdownLine(item, 1);
    TimeLimitLine(item, record);
    LimitKindLine(item, record);
    m_out.EmptyLine();
    LockLines(item);
    const char* maker = item_data::FieldText(instance, spirit::MAKER, spirit::MAKER_SIZE);
    // All three must hold: made by a player, a grade of 5 or more, and a name that is not empty.
    if (instance.U8(spirit::ORIGIN) == spirit::ORIGIN_PLAYER && grade.U8(spirit_grade_row::GRADE) > spirit::GRADE_NAMED_ABOVE &&
        maker[0] != '\0')
        m_out.Add("/C30").Add("来自玩家“").Cut(maker, TooltipText::NAME_BYTES).Add("”");
    m_out.Add("/C00");
    return true;
}

// ---------------------------------------------------------------------------
// HP/MP reservoir items

void DescriptionWriter::ReservoirLines(IHostItem* item, const bytes::View& record) {
    // The pools come either all from the instance or all from this row, never mixed; the interval
    // is read from the row in both cases.
    const bytes::View row = item_data::Row(m_module.m_tables[CWareloft::TABLE_SLOT_RESERVOIR],
                                           record.I32(general_record::ITEM_ID));
    const bytes::View instance = item_data::Instance(item);
    Pool pools[item_instance::general::RESERVOIR_POOL_COUNT];
    bool fromInstance = instance.Data();
    for (size_t i = 0; i < item_instance::general::RESERVOIR_POOL_COUNT; ++i) {
        const size_t pool = item_instance::general::RESERVOIR_POOLS + i * item_instance::reservoir_pool::SIZE;
        pools[i] = Pool{instance.I32(pool + item_instance::reservoir_pool::CURRENT),
                        instance.I32(pool + item_instance::reservoir_pool::TOTAL),
                        instance.U16(pool + item_instance::reservoir_pool::HEAL_STEP)};
        // A single pool with a maximum of 0 is enough to give up the instance's values for all the
        // pools.
        fromInstance = fromInstance && pools[i].maximum != 0;
    }
    if (!fromInstance) {
        // This loop writes into the array sized by RESERVOIR_POOL_COUNT, so RESERVOIR_POOLS must
        // not be greater than that.
        for (size_t i = 0; i < static_cast<size_t>(RESERVOIR_POOLS); ++i) {
            const size_t pool = reservoir_row::POOLS + i * reservoir_row::POOL_SIZE;
            const int maximum = row.I32(pool + reservoir_row::POOL_MAXIMUM);
            // The row has no current amount, so a tenth of the maximum is shown: 500 of 5000.
            pools[i] = Pool{static_cast<int>(maximum * 0.1), maximum, row.I16(pool + reservoir_row::POOL_HEAL_STEP)};
        }
    }
    // The item in the reservoir's own cell says so.
    if (IHpMpContainer* reservoir = m_peers.hpmp; reservoir && item) {
        IHostItem* placed = m_module.GetItem(CONTAINER_BAG, reservoir->GetContainerPos());
        // Compared by GUID, so another item of the same kind in the bag does not get this line.
        if (placed && placed->GetGuid() == item->GetGuid()) m_out.Add("/C00").Add("已装备使用，可通过主城药店老板卸载").Line();
    }
    m_out.EmptyLine().Add("/C00").Add("生效间隔  ").Int(row.U8(reservoir_row::INTERVAL)).Add("秒").Line().Line();
    const char* const owners[2] = {"角色", "宠物"};
    for (size_t owner = 0; owner < 2; ++owner) {
        if (owner == 1) m_out.EmptyLine();
        // Owner 0 reads pools 0 and 1, owner 1 pools 2 and 3: HP at the even place and MP right
        // after it.
        const Pool& hp = pools[2 * owner];
        const Pool& mp = pools[2 * owner + 1];
        m_out.Add("/C34").Add(owners[owner]).Line();
        m_out.Add("/C00").Add("生命储量:  ").Int(hp.current).Add("/").Int(hp.maximum).Line();
        m_out.Add("生命恢复:  ").Int(hp.rate).Line();
        m_out.Add("法力储量:  ").Int(mp.current).Add("/").Int(mp.maximum).Line();
        m_out.Add("法力恢复:  ").Int(mp.rate).Line();
    }
}
