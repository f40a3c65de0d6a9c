// The descriptions of general items: the dispatcher by category, class
// character and subclass, and the sections every description shares (title,
// bind line, item text, names, level lines, uses, price, countdown, time
// limit, limit kind, lock time and expiry date).
#include "DescriptionWriter.h"

#include <cstring>
#include <ctime>

#include "IWareloft.h"
#include "Platform.h"
#include "ItemData.h"
#include "TooltipLines.h"
#include "Wareloft.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IBarterhall.h"
#include "host/IHostItem.h"
#include "host/IItemCounters.h"
#include "host/ITooltipCountdown.h"

namespace {

using namespace tooltip;

// Within class 'C' it picks GrowthItem over ClassC, and in BindLine it belongs to the two
// subclasses that can bind on use.
constexpr int SUBCLASS_CHARGED = 230;
constexpr int SUBCLASS_RESERVOIR = 262;
constexpr int SUBCLASS_BOOK_WITH_EXP = 209;
constexpr int SUBCLASS_PET_LEVEL = 23;   // its level range is the main pet's
// The upper end of the numbers passed to GetSubclassName; larger ones write no name.
constexpr int SUBCLASS_LARGEST_NAMED = 285;
constexpr int SUBCLASS_COUNTED = 229;    // shows its count before its text
constexpr int SUBCLASS_FASHION_ATTR = 212;
constexpr int SUBCLASS_GAIN = 253;
constexpr int SUBCLASS_NO_USES_LINE_A = 211;
constexpr int LIMIT_KIND_COUNTED_ALWAYS = 4;
constexpr int LIMIT_KIND_NAMED = 8;      // kinds above it have no name of their own
// The two negative values are marks, not moments. LockTimeLine tests them before it compares the
// lock time with the server's clock.
constexpr int LOCKED_FOREVER = -1;
constexpr int LOCKED_OTHERWISE = -2;

// The four items that show a counter of the player, and which counter.
struct CounterItem {
    int id;
    int counter;
};
// The second number is an index into the four counters that Counter reads, so it must stay within
// 0 to 3. It doesn't follow the order of the ids: 20758020 reads counter 2 and 20758040 reads
// counter 1.
constexpr CounterItem kCounterItems[] = {{20758010, 0}, {20758020, 2}, {20758030, 3}, {20758040, 1}};

// General uses the null result to pass other items on to the class dispatch. Counter reads the
// result without a test, so it may be called only for an id found here.
const CounterItem* CounterItemOf(int id) {
    for (const CounterItem& item : kCounterItems)
        if (item.id == id) return &item;
    return nullptr;
}

// The class names by class character.
struct ClassName {
    char classChar;
    const char* name;
};
// The characters follow their ASCII codes, which is why ':' comes after '9'. The codes between
// have gaps: ';', '?' and '@' have no row.
const ClassName kClassNames[] = {
    {'1', STORED("杂货")},   {'2', STORED("材料")},   {'3', STORED("消耗品")}, {'4', STORED("成长道具")},
    {'5', STORED("任务道具")}, {'6', STORED("坐骑")},  {'7', STORED("宝石")},   {'8', STORED("天书")},
    {'9', STORED("宠物")},   {':', STORED("特殊道具")}, {'<', STORED("卡片")},  {'=', STORED("技能书")},
    {'>', STORED("配方")},   {'A', STORED("时装")},   {'B', STORED("礼包")},   {'C', STORED("强化道具")},
    {'D', STORED("道具")},   {'E', STORED("宝箱")},   {'F', STORED("法宝")},   {'G', STORED("器灵")},
    {'H', STORED("能量道具")}, {'I', STORED("家具")},  {'J', STORED("领地兽")},
};

// The names of the time-limit kinds 1 to 8.
const char* const kLimitKindNames[LIMIT_KIND_NAMED] = {
    STORED("装备后计时"), STORED("获得后计时"), STORED("限时租用"), STORED("永久计时"),
    STORED("限期使用"),   STORED("限期租用"),   STORED("活动限期"), STORED("赛季限期"),
};

// The size of a record tells its layout. Offsets of general_record may be used only where this
// holds.
bool IsGeneralRecordCategory(int category) {
    return item_data::RecordSize(category) == general_record::SIZE;
}

}  // namespace

DescriptionWriter::DescriptionWriter(CWareloft& module, TooltipText& out)
    : m_module(module), m_peers(g_wareloftPeers), m_out(out) {}

// Gives an empty view for a null item or for a category with another layout. The writers test for
// that view and then write nothing.
bytes::View DescriptionWriter::RecordOf(IHostItem* item) {
    if (!item || !IsGeneralRecordCategory(item->GetCategory())) return bytes::View();
    return item_data::Record(item, general_record::SIZE);
}

// Chooses by category first, then by item id, then by class character and subclass. Equipment and
// battle mounts write nothing here. The early returns skip the LockLines call at the end, so a
// writer reached through one must add those lines itself if it needs them, as TerritoryAnimal
// does.
void DescriptionWriter::General(IHostItem* item) {
    if (!item) return;
    switch (item->GetCategory()) {
    case ITEM_CATEGORY_EQUIP:
    case ITEM_CATEGORY_BATTLE_MOUNT: return;
    case ITEM_CATEGORY_SPIRIT: Spirit(item); return;
    case ITEM_CATEGORY_CLASS_J: TerritoryAnimal(item, RecordOf(item)); return;
    default: break;
    }
    const bytes::View record = RecordOf(item);
    // The id is tested before the class character, so a counter item never gets the description of
    // its class.
    if (CounterItemOf(item->GetId())) {
        Counter(item, record);
        return;
    }
    const char classChar = static_cast<char>(record.U8(general_record::CLASS));
    const int subclass = record.I16(general_record::SUBCLASS);
    switch (classChar) {
    case '=':
        if (subclass == 48)
            SkillScroll(item, record);
        else
            SkillBook(item, record);
        break;
    case '>': Recipe(item, record); break;
    case 'C':
        if (subclass == SUBCLASS_CHARGED)
            GrowthItem(item, record);
        else
            ClassC(item, record);
        break;
    case ':':
        // Only this class has so many special subclasses. 268 is an ordinary Misc description with
        // the owner line added below.
        switch (subclass) {
        case 78: Charge(item, record); break;
        case 10: Rank(item, record); break;
        case 154: Achievement(item, record); break;
        case SUBCLASS_RESERVOIR: Reservoir(item, record); break;
        case 268:
            Misc(item, record);
            TerritoryLine(item);
            break;
        default: Misc(item, record); break;
        }
        break;
    case '3': Class3(item, record); break;
    case 'F': Treasure(item, record); break;
    case '8':
        if (subclass == 208 || subclass == SUBCLASS_BOOK_WITH_EXP)
            Book(item, record);
        else
            Default(item, record);
        break;
    case 'H':
        // Energy is called only with a record. Other subclasses of this class get no description
        // of their own, just the lock lines below.
        if ((subclass == 259 || subclass == 260) && record.Data()) Energy(item, record);
        break;
    default: Default(item, record); break;
    }
    // Reached after every class branch, even one whose writer wrote nothing.
    LockLines(item);
}

// The title, a label and one of the player's counters.
void DescriptionWriter::Counter(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    Title(nullptr, record);
    m_out.Add(STORED("当前累计     "));
    // Zeros stand in when the counter service isn't found, so the line then shows 0.
    int counters[4] = {0, 0, 0, 0};
    if (IItemCounters* peer = FindHostPeer<IItemCounters>(m_module.Host(), STORED(HOSTKEY_ITEM_COUNTERS)))
        peer->GetCounters(counters);
    m_out.Int(counters[CounterItemOf(item->GetId())->counter]).Add(STORED("次")).Line();
}

// Opens with the title tag and ends with the body tag, so the sections that follow start in body
// style; that is why the writers call it first. A null name means the record's own name, and
// either is cut to NAME_BYTES.
void DescriptionWriter::Title(const char* name, const bytes::View& record) {
    m_out.Add(TitleTag());
    // Only qualities 0 to 4 have a colour. With another value, negative ones included, the title
    // keeps the colour of its tag.
    if (const int quality = record.I8(general_record::QUALITY); quality >= 0 && quality <= 4)
        m_out.Add(m_module.GetQualityColor(quality));
    if (name)
        m_out.Cut(name, TooltipText::NAME_BYTES);
    else
        m_out.Cut(item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE), TooltipText::NAME_BYTES);
    m_out.Add(Colour(TAG_NORMAL)).Line().Add(BodyTag());
}

void DescriptionWriter::BindLine(IHostItem* item, const bytes::View& record) {
    // A bound item shows its state, and the binding rule of the record no longer matters.
    if (item_data::IsBound(item)) {
        m_out.Add(STORED("已绑定")).Line();
        return;
    }
    const uint8_t kind = record.U8(general_record::BIND_LINE_KIND);
    const int subclass = record.I16(general_record::SUBCLASS);
    // Only these two subclasses tell kind 2 from kind 1. Subclass 230 with kind 2 says it binds on
    // use, while subclass 40 with kind 2 says it binds on pickup, as any kind but 0 does there. A
    // kind above 2 writes nothing for the two.
    const bool usedFirst = subclass == SUBCLASS_CHARGED || subclass == SUBCLASS_RESERVOIR;
    if (kind == 0) return;
    if (!usedFirst || kind == 1)
        m_out.Add(STORED("拾取后绑定")).Line();
    else if (kind == 2)
        m_out.Add(STORED("使用后绑定")).Line();
}

// Works in two steps: the record's text, if there is any, then a line built from the instance for
// two subclasses of class ':'. The second doesn't depend on the first, so an item with an empty
// text still gets it.
void DescriptionWriter::ItemText(const bytes::View& record, IHostItem* item) {
    const char* text = item_data::FieldText(record, general_record::DESCRIPTION, general_record::DESCRIPTION_SIZE);
    const bytes::View instance = item_data::Instance(item);
    const char classChar = static_cast<char>(record.U8(general_record::CLASS));
    const int subclass = record.I16(general_record::SUBCLASS);
    const int id = item ? item->GetId() : 0;
    if (text[0] != '\0') {
        const int value = item ? item->GetAttr(1) : 0;
        // These three ids end their text with attribute 1 of the item: a value of 30 puts 30 right
        // after the last word. With -1 or 0 the text is shown without a number.
        if (item && id >= 20740391 && id <= 20740393 && value != -1 && value != 0) {
            m_out.Add(STORED("/C05")).Add(text).Int(value).Add(STORED("/C00"));
        } else if (item && classChar == ':' && subclass == SUBCLASS_COUNTED && instance.Data()) {
            // The colour opened before the count is closed only after the text, so it covers both
            // lines.
            m_out.Add(STORED("/C05")).Add(STORED("剩余数量   ")).Int(instance.I32(item_instance::general::USES)).Line();
            m_out.Add(text).Add(STORED("/C00"));
        } else {
            m_out.Add(text);
        }
        m_out.Line();
    }
    if (!item || classChar != ':') return;
    // For this subclass the instance holds an attribute and its value, not a number of uses. A
    // value of 12 with a maximum of 50 shows the attribute's name, 12 and the range （1-50）, in a
    // colour that depends on the value.
    if (subclass == SUBCLASS_FASHION_ATTR && instance.Data()) {
        const int attr = instance.U8(item_instance::general::ATTR_KEY);
        const int value = instance.I32(item_instance::general::USES);
        m_out.Add(m_module.GetFashionAttrColor(attr, value)).Add(m_module.GetAttrName(attr)).Add(" ").Int(value);
        m_out.Format(TooltipText::FORMAT_SHORT, "（1-%d）", m_module.GetFashionAttrMax(attr));
        m_out.Add(Colour(TAG_NORMAL)).Line();
    } else if (subclass == SUBCLASS_GAIN && instance.Data()) {
        m_out.Format(TooltipText::FORMAT_LINE, "/C30使用：获得%d%s", instance.I32(item_instance::general::USES),
                     m_module.GetAuxText(instance.U8(item_instance::general::ATTR_KEY)));
        m_out.Line();
    }
}

void DescriptionWriter::SubclassName(const bytes::View& record) {
    const int subclass = record.I16(general_record::SUBCLASS);
    // The record can hide the name, and the range check keeps numbers outside 0 to 285 from
    // GetSubclassName.
    if (record.U8(general_record::HIDE_SUBCLASS_NAME) != 0 || subclass < 0 || subclass > SUBCLASS_LARGEST_NAMED) return;
    m_out.Add(m_module.GetSubclassName(subclass)).Line();
}

void DescriptionWriter::ClassName(const bytes::View& record) {
    const char classChar = static_cast<char>(record.U8(general_record::CLASS));
    for (const auto& row : kClassNames)
        if (row.classChar == classChar) m_out.Add(row.name);
    // The break is written even when no row matched, which leaves an empty line for an unknown
    // class.
    m_out.Line();
}

// A maximum of 0, 1 or -1 shows the minimum alone, and only a minimum other
// than those; openBelowTwo says those values are no bound.
bool DescriptionWriter::Bounds(int lowest, int highest, bool openBelowTwo) {
    // The two callers need different tests: with openBelowTwo a bound of 1 is open, without it
    // only 0 and below. So 0 and 1 write nothing in the first mode but 0-1 in the second.
    auto open = [&](int bound) { return openBelowTwo ? bound == 0 || bound == 1 || bound == -1 : bound <= 0; };
    if (open(highest)) {
        // Nothing has been written when false is returned, so a caller has only its own label to
        // take back.
        if (open(lowest)) return false;
        m_out.Int(lowest);
        return true;
    }
    // A minimum below 0 is shown as 0: -1 and 20 give 0-20.
    m_out.Int(lowest < 0 ? 0 : lowest).Add(STORED("-")).Int(highest);
    return true;
}

void DescriptionWriter::LevelRequirement(const bytes::View& record, IHostItem* item) {
    IActor* player = m_peers.MainPlayer();
    const bytes::View instance = item_data::Instance(item);
    // The player's level and, for one subclass, the instance are needed, so without a main player
    // or a GUID there is no line.
    if (!player || !item_data::HasGuid(instance)) return;
    const int lowest = record.I16(general_record::MIN_LEVEL);
    // A book with experience keeps an exclusive bound in its instance, hence the minus one: 60
    // stored makes 59 the highest level, and a player of level 60 doesn't meet it.
    const int highest = record.I16(general_record::SUBCLASS) == SUBCLASS_BOOK_WITH_EXP
                            ? instance.I32(item_instance::general::USES) - 1
                            : record.I16(general_record::MAX_LEVEL);
    const int level = player->GetAttr(ACTOR_ATTR_LEVEL, 0);
    const bool unmet = level < lowest || (highest != -1 && highest < level);
    // Colour and label go out before Bounds can tell whether there is a range to show. The size
    // kept here lets Truncate take both back if there is none.
    const size_t from = m_out.Size();
    m_out.Add(Colour(unmet ? TAG_UNMET : TAG_NORMAL)).Add("等级需求     ");
    if (!Bounds(lowest, highest, true)) {
        m_out.Truncate(from);
        return;
    }
    m_out.Add(Colour(TAG_NORMAL)).Line();
}

void DescriptionWriter::LevelRange(const bytes::View& record, bool firstLabel) {
    const int lowest = record.I16(general_record::MIN_LEVEL);
    const int highest = record.I16(general_record::MAX_LEVEL);
    // With both bounds at 0 or below there is nothing to show. Past this test one of them is
    // positive, so Bounds always writes something below and its result can be ignored.
    if (lowest <= 0 && highest <= 0) return;
    // Both range checks take the highest level first and the lowest second, the reverse of Bounds.
    const bool inRange = record.I16(general_record::SUBCLASS) == SUBCLASS_PET_LEVEL
                             ? m_module.IsPetLevelInRange(highest, lowest)
                             : m_module.IsPlayerLevelInRange(highest, lowest);
    m_out.Add(Colour(inRange ? TAG_NORMAL : TAG_UNMET));
    m_out.Add(firstLabel ? STORED("使用等级     ") : STORED("等级要求     "));
    Bounds(lowest, highest, false);
    m_out.Add(Colour(TAG_NORMAL)).Line();
}

void DescriptionWriter::UsesLine(const bytes::View& record, IHostItem* item) {
    const int subclass = record.I16(general_record::SUBCLASS);
    // Subclass 212 keeps an attribute value in the uses field, which ItemText prints, so a uses
    // line would show that value as a count.
    if (static_cast<char>(record.U8(general_record::CLASS)) == ':' &&
        (subclass == SUBCLASS_NO_USES_LINE_A || subclass == SUBCLASS_FASHION_ATTR))
        return;
    const int high = record.I32(general_record::VALUE_HIGH);
    const bytes::View instance = item_data::Instance(item);
    // A count is shown only when the high value is above the low one: 1 and 10 give a line, 10 and
    // 10 none. The number itself comes from the instance, so the item needs a GUID.
    if (high == 0 || record.I32(general_record::VALUE_LOW) >= high || !item_data::HasGuid(instance)) return;
    m_out.Add(STORED("剩余次数     ")).Int(instance.I32(item_instance::general::USES)).Add(STORED("次")).Line();
}

const char* DescriptionWriter::PriceUnitName(const bytes::View& record) {
    static const char* const kUnits[] = {STORED("银两"), STORED("银票"), STORED("金子"), STORED("金券")};
    const int subclass = record.I16(general_record::SUBCLASS);
    // These two subclasses are priced in 银票 whatever currency the record names.
    if (subclass == 121 || subclass == 223) return kUnits[1];
    // The byte is signed and is clamped to 0 to 3 to index the table: -1 gives 银两 and 7 gives 金券.
    int currency = record.I8(general_record::CURRENCY);
    if (currency < 0) currency = 0;
    if (currency > 3) currency = 3;
    return kUnits[currency];
}

void DescriptionWriter::PriceLine(IHostItem* item, const bytes::View& record) {
    if (!m_peers.npcTrade || record.U8(general_record::HAS_PRICE) == 0) return;
    // The trade service's figure comes first, and the record's price is used only when that is 0
    // or there is no item. A negative figure isn't replaced and ends in no line. Without the
    // service no price is shown, even if the record has one.
    int price = item ? m_peers.npcTrade->GetTradeCount(item) : 0;
    if (price == 0) price = record.I32(general_record::PRICE);
    if (price <= 0) return;
    m_out.Add(Colour(TAG_NORMAL)).Add(STORED("售价         ")).Int(price).Add(STORED(" ")).Add(PriceUnitName(record));
    m_out.Line();
}

void DescriptionWriter::CountdownLine(IHostItem* item, int flag) {
    ITooltipCountdown* countdown = FindHostPeer<ITooltipCountdown>(m_module.Host(), STORED(HOSTKEY_TOOLTIP_COUNTDOWN));
    // Stays 0 without the service or an item, and 0 or less writes nothing.
    const int seconds = countdown && item ? countdown->GetRemainingSeconds(item, 0, flag) : 0;
    if (seconds > 0) m_out.Add(STORED("倒计时       ")).Int(seconds).Add(STORED("秒")).Line();
}

void DescriptionWriter::Duration(TooltipText& out, int seconds) { TimeText(out, seconds); }

void DescriptionWriter::TimeLimitLine(IHostItem* item, const bytes::View& record) {
    const bytes::View instance = item_data::Instance(item);
    // The record decides whether the item is limited at all. The kind, the seconds and the end
    // moment are then taken from the instance, whose kind replaces the record's.
    if (!item_data::HasGuid(instance) || record.U8(general_record::TIME_LIMIT_KIND) == 0) return;
    int kind = record.U8(general_record::TIME_LIMIT_KIND);
    int value = 0;
    int date = 0;
    switch (instance.U8(item_instance::LAYOUT)) {
    case item_instance::LAYOUT_GENERAL:
        kind = instance.U8(item_instance::general::TIME_LIMIT_KIND);
        value = instance.I32(item_instance::general::SECONDS_LEFT);
        date = instance.I32(item_instance::general::END_TIME);
        break;
    case item_instance::LAYOUT_EQUIP:
        // Equipment data is a block inside the instance, so each of its offsets is added to the
        // start of that block.
        kind = instance.U8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND);
        value = instance.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT);
        date = instance.I32(item_instance::EQUIP_DATA + equip_data::END_TIME);
        break;
    default: break;
    }
    // Tested before the kind, so an item that shows an end date also needs a positive number of
    // seconds left; otherwise it is called expired whatever its date.
    if (value <= 0) {
        m_out.Add(Colour(TAG_UNMET)).Add(STORED("已过期")).Add(Colour(TAG_NORMAL)).Line();
        return;
    }
    // Kind 4 shows the seconds left as remaining time and kinds 5 to 8 show the end moment as a
    // date. The rest show the same duration as kind 4 under another label.
    if (kind == LIMIT_KIND_COUNTED_ALWAYS) {
        m_out.Add(STORED("剩余时间     "));
        Duration(m_out, value);
        m_out.Line();
    } else if (kind >= 5 && kind <= 8) {
        // A moment the C library cannot convert shows no date.
        const struct tm* local = LocalTimeOf(static_cast<time_t>(date));
        if (!local) return;
        char text[TooltipText::FORMAT_SHORT + 1] = {};
        std::strftime(text, sizeof text, STORED("到期时间     %Y-%m-%d %H:%M"), local);
        m_out.Add(text).Line();
    } else {
        m_out.Add(STORED("限时         "));
        Duration(m_out, value);
        m_out.Line();
    }
}

void DescriptionWriter::LimitKindLine(IHostItem* item, const bytes::View& record) {
    // The kind comes from the record here, while TimeLimitLine prefers the one in the instance, so
    // the two lines can speak of different kinds.
    const int kind = record.U8(general_record::TIME_LIMIT_KIND);
    if (!item_data::HasGuid(item_data::Instance(item)) || kind == 0) return;
    m_out.Add(STORED("限时类型     "));
    // Kind 0 has returned above, so the index is never negative: kind 3 reads entry 2, and kind 9
    // gets the general name.
    m_out.Add(kind > LIMIT_KIND_NAMED ? STORED("特殊限时") : kLimitKindNames[kind - 1]).Line();
}

void DescriptionWriter::LockLines(IHostItem* item) {
    if (!item) return;
    const int category = item->GetCategory();
    // Read with the size of the item's own category, because this method also handles records of
    // other layouts, for which RecordOf gives an empty view.
    const bytes::View record = item_data::Record(item, item_data::RecordSize(category));
    // Each layout keeps the flag at its own offset. An offset of 0 marks a layout without one, and
    // the flag is then taken as unset without reading the record.
    size_t flag = general_record::SHOW_LOCK_LINE;
    if (category == ITEM_CATEGORY_EQUIP)
        flag = equip_record::SHOW_LOCK_LINE;
    else if (category == ITEM_CATEGORY_PET)
        flag = pet_record::SHOW_LOCK_LINE;
    else if (category == ITEM_CATEGORY_CARD)
        flag = card_record::SHOW_LOCK_LINE;
    else if (item_data::RecordSize(category) != general_record::SIZE)
        flag = 0;
    // The flag only allows the line that says the item can be locked. A lock in force is shown
    // with or without it.
    LockTimeLine(m_module.GetLockTime(item), flag != 0 && record.U8(flag) != 0);
    ExpiryDateLine(item);
}

void DescriptionWriter::LockTimeLine(int lockTime, bool flag) {
    const long long now = m_peers.ServerSeconds();
    if (lockTime == LOCKED_FOREVER) {
        m_out.Add(Colour(TAG_UNMET)).Add(STORED("已加锁")).Add(Colour(TAG_NORMAL)).Line();
    } else if (lockTime == LOCKED_OTHERWISE) {
        m_out.Add(Colour(TAG_UNMET)).Add(STORED("已加锁，解锁中")).Add(Colour(TAG_NORMAL)).Line();
    } else if (lockTime > now) {
        const long long rest = lockTime - now;
        // Whole units are split off from the largest down: 93784 seconds are 1 day, 2 hours and 3
        // minutes, and the last 4 seconds are dropped.
        const int days = static_cast<int>(rest / 86400);
        const int hours = static_cast<int>(rest % 86400 / 3600);
        const int minutes = static_cast<int>(rest % 3600 / 60);
        m_out.Add(STORED("解锁剩余     "));
        // From one day on all three units are written, zeros included. Below an hour only minutes
        // are, so 59 seconds show as 0 minutes.
        if (days >= 1)
            m_out.Format(TooltipText::FORMAT_LINE, STORED("%d天%d小时%d分钟"), days, hours, minutes);
        else if (hours < 1)
            m_out.Format(TooltipText::FORMAT_LINE, STORED("%d分钟"), minutes);
        else
            m_out.Format(TooltipText::FORMAT_LINE, STORED("%d小时%d分钟"), hours, minutes);
        m_out.Line();
    } else if (flag) {
        // Reached when the lock time is neither a mark nor in the future, that is, when the item
        // isn't locked now.
        m_out.Add(STORED("可加锁")).Line();
    }
}

void DescriptionWriter::ExpiryDateLine(IHostItem* item) {
    const bytes::View instance = item_data::Instance(item);
    if (!instance.Data()) return;
    // Indexed by the layout byte of the instance: 0 general, 1 equipment, 2 card, 3 pet. The order
    // of the entries must match those values.
    static constexpr size_t kDates[] = {item_instance::general::EXPIRY_DATE,
                                        item_instance::EQUIP_DATA + equip_data::EXPIRY_DATE,
                                        item_instance::card::EXPIRY_DATE, item_instance::pet::EXPIRY_DATE};
    const uint8_t selector = instance.U8(item_instance::LAYOUT);
    // A layout without an entry returns before the array is read.
    if (selector >= sizeof kDates / sizeof kDates[0]) return;
    const long long date = instance.I32(kDates[selector]);
    // A date that has been reached writes nothing, so this line only ever announces a moment still
    // to come.
    if (date <= m_peers.ServerSeconds()) return;
    const struct tm* local = LocalTimeOf(static_cast<time_t>(date));
    if (!local) return;
    // The C library counts years from 1900 and months from 0, so 100 and 0 are shown as year 2000,
    // month 1.
    m_out.Format(TooltipText::FORMAT_LINE, STORED("有效期至 %d年%d月%d日%d时"), local->tm_year + 1900,
                 local->tm_mon + 1, local->tm_mday, local->tm_hour);
    m_out.Line();
}
