// The equipment tooltip: title, stars and rules, requirements, values,
// attributes, refine caps, the equipment skill, holes, the set, the fashion
// slots, the head decoration, durability, trade, value, time limit and lock.
#include "EquipItem.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "IWareloft.h"
#include "Platform.h"
#include "ItemObject.h"
#include "TooltipLines.h"
#include "TooltipRecords.h"
#include "kernel.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IBarterhall.h"
#include "host/IDataTable.h"
#include "host/IEquipPanel.h"
#include "host/IHostItem.h"
#include "host/ILedgerin.h"
#include "host/INetSender.h"
#include "host/ISkillData.h"
#include "host/ITidings.h"

namespace {

using namespace tooltip;

constexpr int VIEW_DEFINITION = 1;  // no bind line for an item without a real instance
// Another player's view changes where outside data comes from: the set query, the character picked
// for the head decoration and the flag given to the item value all depend on it.
constexpr int VIEW_OTHER_PLAYER = 2;
constexpr int VIEW_HEAD_DECORATION = 3;
constexpr int CLASS_FASHION = 6;
constexpr int TYPE_FIRST = 81;
constexpr int TYPE_LAST = 107;
constexpr int TYPE_HEAD_DECORATION = 107;
constexpr int ACTOR_KIND_SECOND = 2;
// Measured from the end of the title's colour code, so the codes take no room in the column.
constexpr size_t TITLE_KIND_COLUMN = 20;
constexpr size_t ATTR_NAME_WIDTH = 12;
constexpr size_t SET_BONUS_NAME_WIDTH = 13;
constexpr size_t SET_MEMBER_WIDTH = 16;
constexpr size_t FASHION_NAME_WIDTH = 10;
constexpr size_t HEAD_LABEL_WIDTH = 22;
constexpr int SKILL_GROUP_UPGRADABLE = 26;
// Strengthen levels 1 to 3 draw the first star, 4 to 6 the second, and from 7 on the third, which
// has no upper bound.
constexpr int STARS_PER_KIND = 3;
// A record with this durability gets no durability line at all, which differs from a durability of
// 0, shown in the unmet colour.
constexpr int NO_DURABILITY = -1;
constexpr float REFINE_CAP_FACTOR = 1.6f;
constexpr int SPECIAL_FASHION_ITEMS[] = {15340198, 15440298, 14940398};

// Indexed by type - TYPE_FIRST, so the order is that of the type numbers: type 84 gives index 3,
// the helmet. The array is sized from the two bounds, so raising TYPE_LAST without adding a name
// would leave a null pointer at the end.
const char* const kTypeNames[TYPE_LAST - TYPE_FIRST + 1] = {
    STORED("刀"),   STORED("剑"),   STORED("枪"),   STORED("头盔"), STORED("衣服"), STORED("护腕"), STORED("腰带"),
    STORED("鞋子"), STORED("项链"), STORED("戒指"), STORED("护符"), STORED("披风"), STORED("面具"), STORED("肩甲"),
    STORED("手套"), STORED("裤子"), STORED("坠饰"), STORED("时装"), STORED("翅膀"), STORED("弓"),   STORED("扇"),
    STORED("杖"),   STORED("琴"),   STORED("盾"),   STORED("法宝"), STORED("坐骑装备"), STORED("头饰"),
};

// The time-limit kinds that show their name.
const char* LimitKindName(int kind) {
    static const char* const kNames[] = {STORED("装备后计时"), STORED("获得后计时"), STORED("限时租用")};
    // Kinds count from 1, the array from 0. Null tells TimeLimit to leave out the name line, as
    // happens for kinds 4 to 8.
    return kind >= 1 && kind <= 3 ? kNames[kind - 1] : nullptr;
}

// The head decoration: grades and level offsets by (value % 200 - 1) / 10,
// and the attributes that grow with the value.
const char* HeadGradeName(int index) {
    // The bounds 1, 4, 8 and 13 must agree with the steps of kHeadLevelOffsets: a grade that
    // starts at index 5 has the offset 50, ten times that index. Changing one without the other
    // would show levels that don't restart at 1 with the grade.
    if (index < 0 || index > 19) return "";
    if (index <= 1) return STORED("黑铁");
    if (index <= 4) return STORED("青铜");
    if (index <= 8) return STORED("白银");
    if (index <= 13) return STORED("黄金");
    return STORED("钻石");
}
// Subtracted from value % 200 to give the level within the grade. A remainder of 51 has index 5
// and offset 50, so it shows as level 1; a remainder of 50 has index 4 and offset 20, so it shows
// as level 30.
constexpr int kHeadLevelOffsets[20] = {0, 0, 20, 20, 20, 50, 50, 50, 50, 90, 90, 90, 90, 90, 140, 140, 140, 140, 140, 140};
struct GrowthAttr {
    int id;
    int base;
    int step;
};
// The value shown is (step * v + base) / 10 in whole numbers, so the steps are in tenths. The base
// of 5 rounds a half up: with step 5 and v = 35 it is (175 + 5) / 10 = 18, where a base of 0 would
// give 17.
constexpr GrowthAttr kHeadGrowth[] = {{5, 0, 500}, {6, 0, 250}, {23, 0, 10}, {22, 0, 10},
                                      {25, 5, 5},  {26, 5, 5},  {14, 0, 10}, {68, 5, 5}};

// The fashion slots: the texts of an empty and of a sealed slot, and the
// colours of the attributes a slot may hold.
const char* FashionSlotText(int key) { return key == 0 ? STORED("未开启") : STORED("已开启，未鉴定"); }
struct FashionColour {
    int attr;
    const char* text;
};
const FashionColour kFashionColours[] = {
    {21, STORED("/C30")}, {18, STORED("/C30")}, {26, STORED("/C30")}, {25, STORED("/C30")}, {25, STORED("/C30")},
    {5, STORED("/C30")},  {6, STORED("/C30")},  {14, STORED("/C30")}, {62, STORED("/C30")}, {63, STORED("/C30")},
};
const char* FashionAttrColourOf(int attr) {
    // The first matching row wins, and an attribute without a row takes the colour of the first
    // row, so the result is never null.
    for (const FashionColour& row : kFashionColours)
        if (row.attr == attr) return row.text;
    return kFashionColours[0].text;
}

// Shared by all equipment tooltips: both ways out of Build hand their text over through this one
// buffer, while the text under construction grows in m_out.
TooltipBuffer s_tooltip;

// The texts that replace a whole tooltip when a set's skill cannot be read.
const char* NoSkillRecord() { return STORED("NULL pSkillDesc"); }
const char* NoSkillData() { return STORED("NULL pCraftmind"); }

// One tooltip being built.
class EquipTooltip {
public:
    // Settles once what the sections share. The host pointers derived from m_home stay null
    // without it, and the sections test them before use. The cell record may be null, which counts
    // as a cell that isn't worn.
    EquipTooltip(CEquipItem& item, IHostItem* host, const bytes::View& record, unsigned char* cellRecord, int viewMode)
        : m_item(item), m_host(host), m_record(record), m_viewMode(viewMode), m_home(item_object::Home()) {
        m_instance = item_data::Instance(host);
        m_data = item_data::EquipData(host);
        m_live = item_data::IsLive(m_instance);
        const bytes::View cell(cellRecord, hook_tooltip::SIZE);
        m_wornCell = cell.Data() && cell.I32(hook_tooltip::CONTAINER) == CONTAINER_EQUIPPED;
        int quality = m_data.I8(equip_data::QUALITY);
        // The instance's own quality comes first. A missing or zero one falls back to the record,
        // but only for an item that isn't live; a live item with quality 0 stays at 0. The
        // strengthen level below follows the same rule.
        if (!m_data.Data() || quality == 0) quality = m_live ? 0 : record.I8(equip_record::QUALITY);
        // Only 0 to 4 pass on to TitleColour; anything else becomes 0.
        m_quality = quality >= 0 && quality <= 4 ? quality : 0;
        m_strengthen = m_data.I8(equip_data::STRENGTHEN_LEVEL);
        if (!m_data.Data() || m_strengthen == 0) m_strengthen = m_live ? 0 : record.U8(equip_record::STRENGTHEN_LEVEL);
        m_items = m_home ? m_home->Items() : nullptr;
        m_assetry = m_home ? m_home->Assetry() : nullptr;
    }

    // The text, or one of the fixed texts when a set's skill cannot be read.
    const char* Build(bool singleLine);

private:
    void Title();
    void Stars();
    void BindLine();
    void Rules();
    void Requirements();
    void BaseValues();
    void ExtraAttributes();
    void RefineAttributes();
    void EquipmentSkill();
    void Holes();
    // False when a bonus skill cannot be read (m_fixedText says why).
    bool Set();
    void Description();
    void Fashion();
    void HeadDecoration();
    void DurabilityTradeAndValue();
    void TimeLimit();

    void AttrLineOf(Attr entry, int tag, bool close);
    int RefineCap(size_t k, int attr);
    int StrengthenBonus();
    const char* ItemNameOf(int id);

    CEquipItem& m_item;
    IHostItem* m_host;
    // Views the copy on the stack of GetTooltip, so the builder must not outlive that call.
    bytes::View m_record;
    int m_viewMode;
    IItemHome* m_home;
    IWareloft* m_items = nullptr;
    IAssetry* m_assetry = nullptr;
    bytes::View m_instance;
    // The instance's equipment data, without bytes when the item has none. Several sections read
    // it before testing Data(), so they count on an empty view answering reads, and use Data() to
    // choose between the instance and the record.
    bytes::View m_data;
    // Decides whether the record may stand in for the instance. A live item shows its own state
    // even where that is empty; one that isn't live shows the values of its definition.
    bool m_live = false;
    bool m_wornCell = false;
    int m_quality = 0;
    int m_strengthen = 0;
    // Set by Set() just before it returns false, and read by Build only then.
    const char* m_fixedText = nullptr;
    TooltipText m_out;
};

// The calls run in the order the sections appear, and they hand open lines and colours on to one
// another, so moving one can join two lines or spread a colour. When Set fails, the text built so
// far is dropped and the fixed text takes its place, kept with false whatever singleLine says.
const char* EquipTooltip::Build(bool singleLine) {
    if (m_home) m_home->WriteGeneralDescription(m_host, m_out);
    Title();
    Stars();
    BindLine();
    Rules();
    m_out.EmptyLine();
    Requirements();
    BaseValues();
    ExtraAttributes();
    RefineAttributes();
    EquipmentSkill();
    Holes();
    if (!Set()) return s_tooltip.Keep(m_fixedText, false);
    Description();
    Fashion();
    HeadDecoration();
    DurabilityTradeAndValue();
    TimeLimit();
    if (m_home) m_home->WriteLockLines(m_host, m_out);
    return m_out.Keep(s_tooltip, singleLine);
}

void EquipTooltip::Title() {
    const char* colour = TitleColour(m_quality);
    m_out.Add(TitleTag()).Add(colour);
    // Taken after the tag and the colour, so that the column below counts only the visible title.
    const size_t from = m_out.Size();
    if (m_data.Data()) {
        // The equipment's skill id doubles as the key of its name prefix, which goes in front of
        // the name. An id without a row simply adds no prefix.
        if (const int key = m_data.I32(equip_data::SKILL_ID); key != 0 && m_assetry) {
            const bytes::View prefix(m_assetry->FindRecord(TABLE_NAME_PREFIXES, key, 4), prefix_row::SIZE);
            if (prefix.Data()) m_out.Add(item_data::FieldText(prefix, prefix_row::TEXT, prefix_row::TEXT_SIZE));
        }
        char name[128] = {};
        char tag[128] = {};
        // Only the name is used. The colour text is fetched because the call demands a buffer for
        // it; the title keeps the colour chosen by m_quality.
        m_item.GetNameAndColour(name, sizeof name, tag, sizeof tag);
        m_out.Add(name);
    } else {
        m_out.Add(item_data::FieldText(m_record, equip_record::NAME, equip_record::NAME_SIZE));
    }
    if (m_record.I32(equip_record::SUIT_ID) >= 1) m_out.Add(STORED("(套装)"));
    if (m_strengthen >= 1) m_out.Format(TooltipText::FORMAT_SHORT, " +%d", m_strengthen);
    if (const int kind = m_record.I8(equip_record::ACTOR_KIND); kind != 0) {
        // The kind stands at its column, counted over the title's text alone.
        const size_t written = m_out.Size() - from;
        // The width is taken before this colour is added, so the code isn't counted. A title of 14
        // gets 6 spaces; one of 20 or more gets none, and the kind follows directly.
        m_out.Add(colour);
        if (written < TITLE_KIND_COLUMN) m_out.Spaces(TITLE_KIND_COLUMN - written);
        m_out.Add(kind == ACTOR_KIND_SECOND ? STORED("女性专用") : STORED("男性专用"));
    }
    m_out.Add(Colour(TAG_NORMAL)).Line();
}

void EquipTooltip::Stars() {
    // Added before the test for data, since the sections that follow need the body tag even when
    // there are no stars.
    m_out.Add(BodyTag());
    if (!m_data.Data()) return;
    // Level 7 gives three of the first star, three of the second and one of the third. An instance
    // with level 0 still ends its line, leaving an empty one.
    for (int star = 0; star < m_strengthen; ++star)
        m_out.Add(star < STARS_PER_KIND ? STORED("☆") : star < 2 * STARS_PER_KIND ? STORED("★") : STORED("◆"));
    m_out.Line();
}

// Three sources in order of weight: the bound flag, then the pending bind of an item with a GUID,
// then the record. An item with a GUID and no pending bind shows nothing and doesn't fall back to
// the record. In both sources 1 means bound when worn and 2 bound when picked up.
void EquipTooltip::BindLine() {
    static const char* const kPending[] = {STORED("装备后绑定"), STORED("拾取后绑定")};
    const char* text = nullptr;
    if (m_instance.U8(item_instance::BOUND) != 0) {
        text = STORED("已绑定");
    } else if (item_data::HasGuid(m_instance)) {
        const uint8_t pending = m_data.U8(equip_data::PENDING_BIND);
        if (pending == 1 || pending == 2) text = kPending[pending - 1];
    } else if (m_viewMode != VIEW_DEFINITION) {
        const uint8_t kind = m_record.U8(equip_record::BIND_LINE_KIND);
        if (kind == 1 || kind == 2) text = kPending[kind - 1];
    }
    if (text) m_out.Add(text).Line();
}

void EquipTooltip::Rules() {
    if (m_record.U8(equip_record::UNIQUE) != 0) m_out.Add(STORED("唯一")).Line();
    const bool refinable = m_record.U8(equip_record::REFINABLE) != 0;
    const bool takesGems = m_record.U8(equip_record::TAKES_GEMS) != 0;
    // The fashion label is written only inside this block, so fashion that can be both refined and
    // set with gems goes without it. The two spaces stand only between two notes, never after a
    // single one.
    if (!refinable || !takesGems) {
        if (m_record.I8(equip_record::CLASS) == CLASS_FASHION) m_out.Add(STORED("时装")).Add(STORED("  "));
        if (!refinable) m_out.Add(STORED("不可精炼"));
        if (!refinable && !takesGems) m_out.Add(STORED("  "));
        if (!takesGems) m_out.Add(STORED("不可镶嵌"));
        m_out.Line();
    }
    const bool repairable = m_record.U8(equip_record::REPAIRABLE) != 0;
    const bool dismantlable = m_record.U8(equip_record::DISMANTLABLE) != 0;
    if (!repairable) m_out.Add("不可修理");
    if (!repairable && !dismantlable) m_out.Add(STORED("  "));
    if (!dismantlable) m_out.Add("不可拆解");
    if (!repairable || !dismantlable) m_out.Line();
}

void EquipTooltip::Requirements() {
    if (m_record.U8(equip_record::REFINABLE) != 0) {
        m_out.Add(Colour(TAG_REFINE)).Add("晋级进度   ").Int(m_item.GetPromotionProgress()).Add("%").Line();
        m_out.Add(Colour(TAG_NORMAL)).Add("精炼等级   +").Int(m_item.GetRefineLevel()).Line();
    }
    IActorMgr* actors = m_home ? m_home->Actors() : nullptr;
    IActor* player = actors ? actors->GetMainPlayer() : nullptr;
    // GetTooltip has already turned away calls without a main player. The fallback of 0 would show
    // a lower limit as unmet.
    const int level = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    const int lowest = m_record.I16(equip_record::MIN_LEVEL);
    const int highest = m_record.I16(equip_record::MAX_LEVEL);
    // A limit of 0 or less means there is none. With 30 and 0, a level of 25 is unmet and the line
    // reads 30; with 0 and 50 it reads 无-50, and a level of 50 still meets it.
    const bool unmet = (lowest > 0 && level < lowest) || (highest > 0 && level > highest);
    m_out.Add(Colour(unmet ? TAG_UNMET : TAG_NORMAL)).Add("等级需求   ");
    if (lowest > 0)
        m_out.Int(lowest);
    else
        m_out.Add(STORED("无"));
    if (highest > 0) m_out.Add(STORED("-")).Int(highest);
    m_out.Add(Colour(TAG_NORMAL)).Spaces(lowest >= 100 ? 3 : 4).Add(Colour(TAG_NORMAL));

    m_out.Line().Add("装备类型   ");
    const int type = m_record.I16(equip_record::SUBCLASS);
    if (type >= TYPE_FIRST && type <= TYPE_LAST)
        m_out.Add(kTypeNames[type - TYPE_FIRST]);
    else
        m_out.Add("未知装备");
    m_out.Line();

    const uint8_t profession = m_record.U8(equip_record::PROFESSION);
    // Without the item service the profession can't be confirmed, so the line takes the unmet
    // colour. Only numbers 0 to 3 are asked for a name; others leave the label on its own.
    m_out.Add(Colour(m_items && m_items->IsProfessionAllowed(profession) ? TAG_NORMAL : TAG_UNMET)).Add("职业需求   ");
    INetSender* net = m_home ? m_home->NetSender() : nullptr;
    if (profession <= 3 && net) m_out.Add(net->GetProfessionName(profession));
    m_out.Line().Add(Colour(TAG_NORMAL));

    if (const int second = m_record.I8(equip_record::SECOND_REQUIREMENT); second >= 1) {
        IEquipPanel* panel = m_home ? m_home->EquipPanel() : nullptr;
        // Without the panel the level reached counts as 0, so the requirement, which is at least 1
        // here, shows as unmet.
        const int reached = panel ? panel->GetRequirementLevel() : 0;
        m_out.Add(Colour(reached < second ? TAG_UNMET : TAG_NORMAL)).Add(STORED("修为需求   ")).Int(second).Line();
        m_out.EmptyLine();
    }
}

// Table rows hold the gain of a single level, so the total adds rows 1 up to the current level. If
// levels 1 to 3 give 5, 7 and 9, an item at +3 shows 21. Without the asset tables the sum stays 0.
int EquipTooltip::StrengthenBonus() {
    int bonus = 0;
    for (int level = 1; level <= m_strengthen && m_assetry; ++level) {
        const bytes::View row(m_assetry->FindRecord(TABLE_STRENGTHEN, level, 4), strengthen_row::SIZE);
        bonus += row.I16(strengthen_row::BONUS);
    }
    return bonus;
}

void EquipTooltip::BaseValues() {
    Attr entries[equip_record::BASE_VALUE_COUNT];
    // Both sources fill the same eight places: 0 and 1 are the low and high attack, 2 and 3 the
    // low and high defence, and 4 to 7 separate attributes. The loops below rely on that order, so
    // a new source has to keep it.
    if (m_live && m_data.Data()) {
        for (size_t i = 0; i < 4; ++i) {
            entries[i] = ReadAttr(m_data, equip_data::BASE_ATTRS + i * attr_entry::SIZE);
            entries[4 + i] = ReadAttr(m_data, equip_data::FURTHER_ATTRS + i * attr_entry::SIZE);
        }
    } else {
        static constexpr int kIds[equip_record::BASE_VALUE_COUNT] = {16, 17, 19, 20, 25, 26, 5, 6};
        for (size_t i = 0; i < equip_record::BASE_VALUE_COUNT; ++i)
            entries[i] = Attr{kIds[i], 1, m_record.I16(equip_record::BASE_VALUES + 2 * i)};
    }
    const int bonus = m_strengthen >= 1 ? StrengthenBonus() : 0;
    // The bonus is written beside the value, not added to it, and the same total stands on each
    // line shown. It is worked out once above because it looks up a record for each level.
    auto strengthened = [&] {
        if (m_strengthen >= 1) m_out.Add(STORED("(+")).Int(bonus).Add(STORED(")"));
    };
    static const char* const kRangeLabels[] = {STORED("攻击       "), STORED("防御       ")};
    for (size_t range = 0; range < 2; ++range) {
        const Attr& low = entries[2 * range];
        const Attr& high = entries[2 * range + 1];
        // The high value alone decides: a range whose high end is 0 is left out even if its low
        // end isn't.
        if (high.value == 0) continue;
        m_out.Add(kRangeLabels[range]).Int(low.value).Add(STORED("-")).Int(high.value);
        strengthened();
        m_out.Line();
    }
    for (size_t i = 4; i < equip_record::BASE_VALUE_COUNT; ++i) {
        if (!IsShown(entries[i])) continue;
        AttrLine(m_out, entries[i], ATTR_NAME_WIDTH, false);
        strengthened();
        m_out.Line();
    }
}

// With close false the line stays open in the colour of tag, so the caller can append to it and
// must then restore the colour and end the line. An entry that isn't shown writes nothing at all,
// whatever close says.
void EquipTooltip::AttrLineOf(Attr entry, int tag, bool close) {
    if (!IsShown(entry)) return;
    m_out.Add(Colour(tag));
    AttrLine(m_out, entry, ATTR_NAME_WIDTH, false);
    if (close) m_out.Add(Colour(TAG_NORMAL)).Line();
}

void EquipTooltip::ExtraAttributes() {
    const size_t extras = item_data::equip::ExtraAttrCount(m_data);
    if (m_data.Data() && extras >= 1) {
        for (size_t i = 0; i < extras; ++i)
            AttrLineOf(ReadAttr(m_data, equip_data::EXTRA_ATTRS + i * attr_entry::SIZE), TAG_ATTR, true);
    } else if (!m_live) {
        for (size_t i = 0; i < equip_record::EXTRA_ATTR_COUNT; ++i)
            AttrLineOf(ReadAttr(m_record, equip_record::EXTRA_ATTRS + i * attr_entry::SIZE), TAG_ATTR, true);
    }
}

// The cap of refine entry k: the last entry of its row of table 77 for the
// attribute, times 1.6.
int EquipTooltip::RefineCap(size_t k, int attr) {
    IDataTable* limits = m_assetry ? m_assetry->GetTable(TABLE_REFINE_LIMITS) : nullptr;
    // Refine entry k has its own four-byte key in the record, so the same attribute can have
    // different caps at different places.
    const bytes::View row = item_data::Row(limits, m_record.I32(equip_record::REFINE_RANGE_KEYS + 4 * k));
    int value = 0;
    for (size_t i = 0; i < refine_limit_row::ENTRY_COUNT; ++i) {
        const size_t entry = refine_limit_row::ENTRIES + i * refine_limit_row::ENTRY_SIZE;
        // There is no break, so a later match replaces an earlier one. The bounds test comes first
        // because a missing or short row must not be read past its end; without a match the cap is
        // 0.
        if (row.Has(entry, refine_limit_row::ENTRY_SIZE) && row.I8(entry + refine_limit_row::ENTRY_ATTR) == attr)
            value = row.U16(entry + refine_limit_row::ENTRY_VALUE);
    }
    // The cast drops the fraction: a limit of 33 gives 52.8 and shows as 52.
    return static_cast<int>(static_cast<float>(value) * REFINE_CAP_FACTOR);
}

void EquipTooltip::RefineAttributes() {
    const size_t refines = item_data::equip::RefineAttrCount(m_data);
    for (size_t k = 0; k < refines; ++k) {
        const Attr entry = ReadAttr(m_data, equip_data::REFINE_ATTRS + k * attr_entry::SIZE);
        // Repeats the test inside AttrLineOf on purpose of order: without it, a hidden entry would
        // write no name or value but still get its cap on a line of its own.
        if (!IsShown(entry)) continue;
        AttrLineOf(entry, TAG_REFINE, false);
        m_out.Add(STORED("(上限")).Int(RefineCap(k, entry.id)).Add(STORED(")")).Add(Colour(TAG_NORMAL)).Line();
    }
}

void EquipTooltip::EquipmentSkill() {
    ISkillData* skills = m_home ? m_home->SkillData() : nullptr;
    const int id = m_data.I32(equip_data::SKILL_ID);
    if (id == 0 || !skills) return;
    // The id comes from the instance alone, so a definition without data shows no skill. An id
    // without a skill record leaves the section out, unlike in Set, where it replaces the whole
    // tooltip.
    const bytes::View skill(skills->GetSkillRecord(id), skill_record::SIZE);
    if (!skill.Data()) return;
    m_out.EmptyLine().Add(Colour(TAG_SET)).Add(STORED("【"));
    m_out.Add(item_data::FieldText(skill, skill_record::NAME, skill_record::NAME_SIZE)).Add(STORED("】"));
    m_out.Add(item_data::FieldText(skill, skill_record::DESCRIPTION, skill_record::SIZE - skill_record::DESCRIPTION));
    m_out.Line().Add(Colour(TAG_NORMAL));
    if (skill.U8(skill_record::GROUP) == SKILL_GROUP_UPGRADABLE)
        m_out.Add(Colour(TAG_SET)).Add(STORED("（可在装备技能升级中提升）")).Line().Add(Colour(TAG_NORMAL));
}

// Three cases: data with holes lists the filled ones and then the empty ones, no data lists the
// record's number of holes as empty, and data without holes writes nothing.
void EquipTooltip::Holes() {
    const size_t holes = item_data::equip::HoleCount(m_data);
    size_t shown = 0;
    if (m_data.Data() && holes >= 1) {
        m_out.EmptyLine();
        const size_t filled = item_data::equip::FilledHoleCount(m_data);
        // Blocks without attributes are passed over, so filled holes come first whatever their
        // place. With four holes and gems in blocks 0 and 2, two filled entries are listed and the
        // loop stops at block 2; the two left over are written as empty at the end.
        for (size_t h = 0; h < holes && shown < filled; ++h) {
            const size_t block = equip_data::HOLE_BLOCKS + h * equip_data::HOLE_BLOCK_SIZE;
            const size_t entries = item_data::equip::HoleBlockAttrCount(m_data, h);
            if (entries < 1) continue;
            m_out.Add(STORED("◆"));
            for (size_t j = 0; j < entries; ++j) {
                // A block starts with one byte ahead of its entries, hence the + 1. The first
                // entry follows the mark, and later ones are indented by four to stand below it.
                const Attr entry = ReadAttr(m_data, block + 1 + j * attr_entry::SIZE);
                if (j > 0) m_out.Spaces(4);
                m_out.Add(Colour(TAG_ATTR)).Add(AttrName(entry.id)).Add(ValueSeparator());
                AttrValue(m_out, entry.id, entry.value);
                if (entry.kind == attr_entry::KIND_PERCENT) m_out.Add(PercentSign());
                m_out.Line();
            }
            ++shown;
        }
    } else if (!m_data.Data()) {
        const size_t defined = m_record.U8(equip_record::HOLES);
        if (defined < 1) return;
        m_out.EmptyLine();
        for (size_t h = 0; h < defined; ++h) {
            if (h > 0) m_out.Line();
            m_out.Add(STORED("◇")).Add(Colour(TAG_HOLE)).Add(STORED("未镶嵌"));
        }
        m_out.Add(Colour(TAG_NORMAL));
        return;
    } else {
        return;
    }
    // Starts from the number shown, not from a block index, so the filled and empty lines together
    // make up the number of holes. Breaks go between the entries, and the last one is left open.
    for (size_t h = shown; h < holes; ++h) {
        if (h > shown) m_out.Line();
        m_out.Add(STORED("◇")).Add(Colour(TAG_HOLE)).Add(STORED("未镶嵌"));
    }
    m_out.Add(Colour(TAG_NORMAL));
}

const char* EquipTooltip::ItemNameOf(int id) {
    const bytes::View row(m_assetry ? m_assetry->FindRecord(TABLE_ITEM_NAMES, id, 4) : nullptr, equip_record::SIZE);
    return item_data::FieldText(row, equip_record::NAME, equip_record::NAME_SIZE);
}

bool EquipTooltip::Set() {
    const int suit = m_record.I32(equip_record::SUIT_ID);
    // True lets Build go on, also when there is no set or its data can't be had; only a bonus
    // skill that can't be read gives false.
    if (suit < 1) return true;
    m_out.EmptyLine();
    if (!m_assetry || !m_items) return true;
    const bytes::View row(m_assetry->FindRecord(TABLE_SUITS, suit, 4), suit_record::SIZE);
    std::vector<int> members, worn, bonuses, activeBonuses, skills, activeSkills;
    if (!row.Data() || !m_items->GetSuitInfo(suit, &members, &worn, &bonuses, &activeBonuses, &skills, &activeSkills,
                                             m_viewMode == VIEW_OTHER_PLAYER ? 3 : 1))
        return true;

    // Members by their positions: a worn member holds its own, a member one
    // still free or one it is always shown at.
    auto positionOf = [&](int id) {
        // The category is looked up first because it sets the size of the record and whether a
        // position can be read from it. Ids that aren't equipment get -1, which the range checks
        // below turn away.
        const int category = m_items->GetItemCategory(id);
        const bytes::View record(m_items->GetItemRecord(id), item_data::RecordSize(category));
        return category == ITEM_CATEGORY_EQUIP ? record.I8(equip_record::POSITION) : -1;
    };
    auto alwaysShown = [&](int id) {
        const int category = m_items->GetItemCategory(id);
        const bytes::View record(m_items->GetItemRecord(id), item_data::RecordSize(category));
        return category == ITEM_CATEGORY_EQUIP && record.U8(equip_record::SUIT_MEMBER_SHOWN) != 0;
    };
    // Indexed by position, with 0 for a free place.
    int wornAt[POSITION_COUNT] = {};
    int memberAt[POSITION_COUNT] = {};
    for (int id : worn)
        if (const int p = positionOf(id); p >= 0 && p < POSITION_COUNT) wornAt[p] = id;
    // The first member takes a place, and a later one replaces it only if it is flagged as always
    // shown. Of members 10, 11 and 12 at one position, with only 11 flagged, 11 is kept.
    for (int id : members)
        if (const int p = positionOf(id); p >= 0 && p < POSITION_COUNT && (memberAt[p] == 0 || alwaysShown(id)))
            memberAt[p] = id;
    // Counts positions rather than members, so several variants for one position raise the total
    // by one.
    const int memberCount = static_cast<int>(std::count_if(std::begin(memberAt), std::end(memberAt), [](int id) { return id != 0; }));

    m_out.Add(Colour(TAG_SET)).Add(item_data::FieldText(row, suit_record::NAME, suit_record::NAME_SIZE));
    m_out.Add(STORED("(")).Int(static_cast<long long>(worn.size())).Add(STORED("/")).Int(memberCount);
    m_out.Add(STORED(")")).Line();
    int named = 0;
    for (int id : members) {
        const int p = positionOf(id);
        if (p < 0 || p >= POSITION_COUNT) continue;
        int shownId = 0;
        int tag = TAG_SET;
        // A worn position is named by the piece worn there, and its other variants are passed
        // over. A free position is named through a flagged member, in the colour of empty holes.
        if (wornAt[p] != 0) {
            if (id != wornAt[p]) continue;
            shownId = id;
        } else {
            if (!alwaysShown(id)) continue;
            shownId = memberAt[p];
            tag = TAG_HOLE;
        }
        if (named % 2 == 0) m_out.Spaces(2);
        m_out.Add(Colour(tag));
        const size_t from = m_out.Size();
        m_out.Add(ItemNameOf(shownId));
        // Names stand two to a line: the even ones are indented and padded, the odd ones end the
        // line. With five names the last stands alone, and the check after the loop closes its
        // line.
        if (named % 2 == 0)
            m_out.PadTo(from, SET_MEMBER_WIDTH);
        else
            m_out.Line();
        ++named;
    }
    if (named % 2 == 1) m_out.Line();

    // m_home needs no test here: m_items is set only through it and was checked above.
    ISkillData* skillData = m_home->SkillData();
    for (size_t c = 1; c <= bonuses.size(); ++c) {
        // Entry c - 1 belongs to c worn pieces. Only the length of the active list counts, not its
        // contents: with three active entries, the bonuses for 1 to 3 pieces take the set colour
        // and those from 4 on the dimmed one.
        const bool active = c - 1 < activeBonuses.size();
        const int raw = bonuses[c - 1];
        const int skill = c - 1 < skills.size() ? skills[c - 1] : 0;
        if (raw == 0 && skill <= 0) continue;
        // The bonus comes packed in one int, lowest byte first. Taking it apart by shifts gives
        // ReadAttr the same four bytes on any byte order.
        const unsigned char entryBytes[4] = {static_cast<unsigned char>(raw), static_cast<unsigned char>(raw >> 8),
                                             static_cast<unsigned char>(raw >> 16), static_cast<unsigned char>(raw >> 24)};
        const Attr entry = ReadAttr(bytes::View(entryBytes, sizeof entryBytes), 0);
        if (raw != 0) {
            m_out.Add(Colour(active ? TAG_SET : TAG_HOLE)).Add(STORED("·")).Add(STORED("[")).Int(static_cast<long long>(c));
            m_out.Add(STORED("件]"));
            AttrLine(m_out, entry, SET_BONUS_NAME_WIDTH, false);
            m_out.Line();
        }
        if (skill > 0) {
            // Tested only once a skill is really needed, so a set with plain bonuses alone works
            // without the skill service.
            if (!skillData) {
                m_fixedText = NoSkillData();
                return false;
            }
            const bytes::View record(skillData->GetSkillRecord(skill), skill_record::SIZE);
            if (!record.Data()) {
                m_fixedText = NoSkillRecord();
                return false;
            }
            m_out.Add(Colour(active ? TAG_SET : TAG_HOLE)).Add(STORED("·")).Add(STORED("[")).Int(static_cast<long long>(c));
            m_out.Add(STORED("件]"));
            m_out.Add(item_data::FieldText(record, skill_record::DESCRIPTION, skill_record::SIZE - skill_record::DESCRIPTION));
            m_out.Line();
        }
    }
    return true;
}

void EquipTooltip::Description() {
    const char* text = item_data::FieldText(m_record, equip_record::DESCRIPTION, equip_record::DESCRIPTION_SIZE);
    if (text[0] == '\0') return;
    m_out.Add(STORED("/C16“")).Add(text).Add(STORED("”")).Add(Colour(TAG_NORMAL)).Line();
}

void EquipTooltip::Fashion() {
    if (m_record.I8(equip_record::CLASS) != CLASS_FASHION || !m_data.Data()) return;
    TooltipText slots[equip_data::FASHION_ROOM];
    // All slots start as unopened, and the entries then overwrite their own. A slot without an
    // entry, or with a state other than 1 or 2, therefore keeps this text.
    for (TooltipText& slot : slots) slot.Add(FashionSlotText(0)).Add(STORED("（可开启）")).Line();
    const size_t count = item_data::equip::FashionCount(m_data);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = equip_data::FASHIONS + i * fashion_entry::SIZE;
        const int slot = m_data.I8(entry + fashion_entry::SLOT);
        // The slot number comes from the item's data and indexes the array, so one outside it is
        // passed over.
        if (slot < 0 || slot >= static_cast<int>(equip_data::FASHION_ROOM)) continue;
        const int state = m_data.I8(entry + fashion_entry::STATE);
        const int attr = m_data.I8(entry + fashion_entry::ATTR_ID);
        const int value = m_data.U16(entry + fashion_entry::VALUE);
        TooltipText& line = slots[slot];
        if (state == 1) {
            line.Clear();
            line.Add(FashionSlotText(1)).Add(STORED("（可鉴定）")).Line();
        } else if (state == 2) {
            line.Clear();
            line.Add(FashionAttrColourOf(attr)).Add(m_home ? m_home->FashionAttrColour(attr, value) : "");
            // Taken after both colour codes, so the padding counts the name alone.
            const size_t from = line.Size();
            line.Add(AttrName(attr)).PadTo(from, FASHION_NAME_WIDTH).Add(STORED("+")).Int(value);
            line.Format(TooltipText::FORMAT_SHORT, "（%d-%d）", 1, m_items ? m_items->GetFashionAttrMax(attr) : 0);
            line.Line();
        }
    }
    const int id = m_host ? m_host->GetId() : 0;
    const bool special = std::find(std::begin(SPECIAL_FASHION_ITEMS), std::end(SPECIAL_FASHION_ITEMS), id) !=
                         std::end(SPECIAL_FASHION_ITEMS);
    const size_t listed = item_data::equip::SpecialAttrCount(m_data);
    // For these items the listed attributes replace the slots. Without any listed, they show the
    // slots like other fashion.
    if (special && listed > 0) {
        for (size_t i = 0; i < listed; ++i) {
            const size_t entry = equip_data::SPECIAL_ATTRS + i * special_attr::SIZE;
            const int attr = m_data.U8(entry + special_attr::ATTR_ID);
            if (attr == 0) continue;
            const size_t from = m_out.Add("/C34").Size();
            m_out.Add(AttrName(attr)).PadTo(from, ATTR_NAME_WIDTH).Add(ValueSeparator());
            m_out.Int(m_data.U16(entry + special_attr::VALUE)).Line();
        }
    } else {
        for (const TooltipText& slot : slots) m_out.Add(slot.Str());
    }
    m_out.Line();
}

void EquipTooltip::HeadDecoration() {
    if (m_record.I16(equip_record::SUBCLASS) != TYPE_HEAD_DECORATION) return;
    // The values belong to a character, not to the item, so they are shown only for a worn piece
    // or in the views that ask for them.
    if (m_viewMode != VIEW_OTHER_PLAYER && m_viewMode != VIEW_HEAD_DECORATION && !m_wornCell) return;
    ITidings* tidings = m_home ? m_home->Tidings() : nullptr;
    const bytes::View character(tidings ? tidings->SelectCharacter(m_viewMode != VIEW_OTHER_PLAYER ? 1 : 0) : nullptr,
                                character_record::SIZE);
    if (!character.Data()) return;
    const int v = character.I16(character_record::VALUE);
    const int current = character.I16(character_record::CURRENT);
    m_out.EmptyLine();
    int cap = 0;
    // A character was found, which takes a non-null m_home, so it isn't tested again.
    if (ILedgerin* loader = m_home->Ledgerin()) {
        const char* file = STORED(FILE_HEAD_DECORATION);
        if (IDataTable* table = loader->OpenTable(file)) {
            // The cap is copied out before the table is closed, since the row lies in the table.
            // Only a table that opened is closed; if it didn't, the cap shows as 0.
            cap = item_data::Row(table, v, 2).I16(head_decoration_row::CAP);
            loader->CloseTable(file);
        }
    }
    // Two hundred values make a tier, and ten an index. A value of 235 is tier 2 with remainder
    // 35: index 3, the second grade, offset 20, level 15. The division truncates towards zero, so
    // a remainder of 0 also gives index 0 rather than -1.
    const int index = (v % 200 - 1) / 10;
    const int offset = index >= 0 && index < 20 ? kHeadLevelOffsets[index] : 0;
    TooltipText multiplier;
    // The record holds the multiplier in hundredths: 150 shows as 1.50. It is used only as text,
    // so the growth lines below show it as a factor and don't multiply it in.
    multiplier.Format(TooltipText::FORMAT_SHORT, "%.2f", m_record.U8(equip_record::HEAD_DECORATION_MULTIPLIER) / 100.0);
    auto label = [&](const char* text) {
        const size_t from = m_out.Size();
        m_out.Add(text).PadTo(from, HEAD_LABEL_WIDTH);
    };
    m_out.Add("/C34");
    label("灵阶");
    m_out.Int(v / 200 + 1).Line();
    label("灵级");
    m_out.Add(HeadGradeName(index)).Line();
    label("等级");
    m_out.Int(v % 200 - offset).Line();
    label("灵力值");
    m_out.Int(current).Add("/").Int(cap).Line();
    label("增幅倍数");
    m_out.Add(multiplier.Str()).Line();
    m_out.Add("/C00").Line();
    m_out.Add("成长属性").Line();
    m_out.Add("成长属性为基础值的").Add(multiplier.Str()).Add("倍").Line();
    m_out.Add("/C34");
    for (const GrowthAttr& attr : kHeadGrowth) {
        const char* name = AttrName(attr.id);
        if (name[0] == '\0') continue;
        const long long grown = (static_cast<long long>(attr.step) * v + attr.base) / 10;
        m_out.Add(name).Add("+").Int(grown).Add("*").Add(multiplier.Str()).Line();
    }
    m_out.Add("/C00");
}

void EquipTooltip::DurabilityTradeAndValue() {
    if (const int durability = m_record.I32(equip_record::DURABILITY); durability != NO_DURABILITY) {
        int current = m_item.GetDurability();
        int maximum = m_item.GetMaxDurability();
        // With the flag clear, the record's full durability is shown for both numbers. It is in
        // hundredths and rounds up: 4550 shows as 46 and 4500 as 45. Widening first keeps the + 99
        // from overflowing.
        if (m_item.IsFlag75Clear()) current = maximum = static_cast<int>((static_cast<long long>(durability) + 99) / 100);
        m_out.Add(Colour(current != 0 ? TAG_NORMAL : TAG_UNMET)).Add(STORED("耐久度     ")).Int(current);
        m_out.Add(STORED("/")).Int(maximum).Add(Colour(TAG_NORMAL));
    }
    if (IBarterhall* trade = m_home ? m_home->Trade() : nullptr; trade && m_host) {
        // From here on a line begins with its break instead of ending with one, because the
        // durability line above is left open.
        m_out.Line();
        if (m_record.U8(equip_record::TRADABLE) != 0)
            m_out.Add(Colour(TAG_NORMAL)).Add(STORED("出售价格   ")).Int(trade->GetTradeCount(m_host)).Add(STORED("银两"));
        else
            m_out.Add(STORED("不可出售"));
    }
    if (IEquipPanel* panel = m_home ? m_home->EquipPanel() : nullptr) {
        const int value = panel->GetItemValue(m_host, 0, m_viewMode != VIEW_OTHER_PLAYER);
        if (value >= 1) m_out.Line().Add(STORED("/C08")).Add(STORED("装备评分   ")).Int(value);
    }
}

void EquipTooltip::TimeLimit() {
    const int kind = m_record.U8(equip_record::TIME_LIMIT_KIND);
    if (!m_data.Data() || kind == 0) return;
    m_out.Line();
    const int seconds = m_data.I32(equip_data::SECONDS_LEFT);
    // Time left comes first. With none left, the item shows as expired only if it has been marked
    // as run out; a limit that is neither running nor run out adds just the line break.
    if (seconds >= 1) {
        if (kind == 4) {
            m_out.Add(Colour(TAG_REFINE)).Add(STORED("剩余时间   "));
            TimeText(m_out, seconds);
            m_out.Add(Colour(TAG_NORMAL));
        } else if (kind >= 5 && kind <= 8) {
            if (const struct tm* local = LocalTimeOf(static_cast<time_t>(m_data.I32(equip_data::END_TIME)))) {
                char date[TooltipText::FORMAT_SHORT + 1] = {};
                // If the text doesn't fit, strftime leaves the array's contents unspecified, so a
                // longer pattern needs a larger buffer.
                std::strftime(date, sizeof date, STORED("到期时间   %Y-%m-%d %H:%M"), local);
                m_out.Add(STORED("/C05")).Add(date).Add(Colour(TAG_NORMAL));
            }
        } else {
            m_out.Add(STORED("剩余时间   "));
            TimeText(m_out, seconds);
            m_out.Add(Colour(TAG_NORMAL));
        }
        if (const char* name = LimitKindName(kind)) m_out.Line().Add(STORED("限时类型   ")).Add(name).Add(Colour(TAG_NORMAL)).Line();
    } else if (m_data.I32(equip_data::RAN_OUT) != 0) {
        m_out.Add(Colour(TAG_UNMET)).Add(STORED("已过期"));
    }
}

}  // namespace

const char* CEquipItem::GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) {
    const bytes::View hostRecord = Record();
    IActorMgr* actors = item_object::Peer(&IItemHome::Actors);
    if (!hostRecord.Data() || !actors || !actors->GetMainPlayer()) return nullptr;
    // The builder reads a copy of the record, whatever its cells change.
    unsigned char copy[equip_record::SIZE];
    // Copies a full record's worth of bytes, so Record() must view at least that many.
    std::memcpy(copy, hostRecord.Data(), equip_record::SIZE);
    EquipTooltip tooltip(*this, m_host, bytes::View(copy, sizeof copy), cellRecord, viewMode);
    return tooltip.Build(singleLine);
}
