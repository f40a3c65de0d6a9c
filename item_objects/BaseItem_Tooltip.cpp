// The tooltips of CBaseItem by category: the general tooltip, the skill
// tooltip, and the descriptions the module writes.
#include "BaseItem.h"

#include "ICoolDownMgr2.h"
#include "IWareloft.h"
#include "ItemObject.h"
#include "SkillIds.h"
#include "TooltipLines.h"
#include "kernel.h"
#include "host/IAssetry.h"
#include "host/IHostItem.h"
#include "host/ISkillData.h"

namespace {

constexpr int SKILL_GROUP_TREASURE = 27;
constexpr int SKILL_VALUE_KIND_TREASURE = 5;
constexpr int SKILL_LASTS_SHORT = 70;   // durations up to this are "short"
constexpr int SUBCLASS_SPIRIT = 221;
// Title padding counts bytes, with the colour tags left out of the count: a 10-byte name and a
// 6-byte level text give 16, so 8 spaces follow the name. At 24 bytes or more the two stand
// without a gap.
constexpr size_t SKILL_TITLE_WIDTH = 24;
constexpr size_t SKILL_COLUMN_WIDTH = 32;
constexpr size_t HOOK_RESULT = 24;  // the int the spirit description answers into, in the hook's record

// Each tooltip is built in a local TooltipText that dies on return, so the text handed out is kept
// in one of these. They are shared by all objects of the class: treat a returned pointer as good
// only until the next tooltip that goes through the same buffer.
TooltipBuffer s_general;
TooltipBuffer s_skill;
TooltipBuffer s_description;

const char* SkillDescriptionTag() { return STORED("/C16"); }

}  // namespace

// The single-line flag and the view mode are ignored here, so Keep is told false throughout. The
// cell record matters for spirit items alone.
const char* CBaseItem::GetTooltip(unsigned char* cellRecord, bool, int) {
    switch (Category()) {
    case ITEM_CATEGORY_GENERAL:
    case ITEM_CATEGORY_CLASS_7: return GeneralTooltip();
    case ITEM_CATEGORY_GROWTH: {
        TooltipText out;
        IItemHome* home = item_object::Home();
        // The module is asked only when the item has a record. Otherwise the empty text is kept,
        // so the caller gets the buffer's text and not the null of the default case.
        if (home && Record().Data()) home->WriteGrowthDescription(m_host, out);
        return out.Keep(s_description, false);
    }
    case ITEM_CATEGORY_SKILL_9:
    case ITEM_CATEGORY_SKILL_10:
    case ITEM_CATEGORY_SKILL_11:
    case ITEM_CATEGORY_SKILL_13:
    case ITEM_CATEGORY_TREASURE_SKILL: return SkillTooltip();
    case ITEM_CATEGORY_GENERAL_UNSIZED:
    case ITEM_CATEGORY_CLASS_F:
    case ITEM_CATEGORY_CLASS_J: {
        TooltipText out;
        if (IItemHome* home = item_object::Home()) home->WriteGeneralDescription(m_host, out);
        return out.Keep(s_description, false);
    }
    case ITEM_CATEGORY_SPIRIT: return SpiritTooltip(cellRecord);
    default: return nullptr;
    }
}

// A spirit whose general record says so gets the spirit description, and its
// answer goes into the hook's record; any other item of the category the
// module's description.
const char* CBaseItem::SpiritTooltip(unsigned char* cellRecord) {
    TooltipText out;
    IItemHome* home = item_object::Home();
    // The choice rests on the row in the general table and not on the object's own record, because
    // the subclass offset belongs to the general record's layout.
    IDataTable* general = home ? home->CategoryTable(ITEM_CATEGORY_GENERAL) : nullptr;
    // This return comes before the hook's record is touched, so the int at HOOK_RESULT keeps the
    // value the caller put there.
    if (!general || !m_host) return out.Keep(s_description, false);
    const bytes::View record = item_data::Row(general, m_host->GetId());
    if (record.Data() && record.I16(general_record::SUBCLASS) == SUBCLASS_SPIRIT) {
        const bool written = home->WriteSpiritDescription(m_host, out);
        // Written in the spirit branch alone: 1 when the module wrote a description, 0 when it did
        // not. A caller that passes no cell record gets just the text.
        if (cellRecord) bytes::Writer(cellRecord, hook_tooltip::SIZE).I32(HOOK_RESULT, written ? 1 : 0);
    } else {
        home->WriteGeneralDescription(m_host, out);
    }
    return out.Keep(s_description, false);
}

const char* CBaseItem::GeneralTooltip() {
    using namespace tooltip;
    TooltipText out;
    const bytes::View record = Record();
    // Without a record the tooltip is empty text, not null.
    if (!record.Data()) return out.Keep(s_general, false);
    IItemHome* home = item_object::Home();
    out.Add(TitleTag());
    // TitleColour may give null for a quality, and then the title goes on without a colour tag of
    // its own.
    if (const char* colour = TitleColour(record.I8(general_record::QUALITY))) out.Add(colour);
    out.Add(item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE)).Add(Colour(TAG_NORMAL));
    out.Line().Add(BodyTag());
    if (record.U8(general_record::BIND_LINE_KIND) != 0) BindLine(out, IsBound());
    out.Line();
    const int subclass = record.I16(general_record::SUBCLASS);
    IWareloft* items = home ? home->Items() : nullptr;
    // A subclass of -1 means none. Even with a subclass the line is left out when the record hides
    // it or the item interface has no name for it.
    if (subclass != -1 && record.U8(general_record::HIDE_SUBCLASS_NAME) == 0 && items) {
        const char* name = items->GetSubclassName(subclass);
        if (name && name[0] != '\0') out.Add(name).Line();
    }
    // Here -1 alone stands for "no value", so a value of 0 still gets its line.
    if (const int value = record.I16(general_record::SHOWN_VALUE); value != -1)
        out.Add(STORED("附加值     ")).Int(value).Line();
    const int lowest = record.I16(general_record::MIN_LEVEL);
    const int highest = record.I16(general_record::MAX_LEVEL);
    // A bound of 0 or less is open. With 30 and 0 the line reads just 30, with 0 and 50 it reads
    // 无-50, and with both open there is no line.
    if (lowest > 0 || highest > 0) {
        // The upper bound is passed first. Without the module the range counts as unmet and the
        // line takes the unmet colour.
        const bool inRange = home && home->IsPlayerLevelInRange(highest, lowest);
        out.Add(Colour(inRange ? TAG_NORMAL : TAG_UNMET)).Add(STORED("等级需求   "));
        if (lowest > 0)
            out.Int(lowest);
        else
            out.Add(STORED("无"));
        if (highest > 0) out.Add(STORED("-")).Int(highest);
        out.Line().Add(Colour(TAG_NORMAL));
    }
    if (const int grade = record.I16(general_record::GRADE); grade > 0) out.Add(STORED("品阶       ")).Int(grade).Line();
    const char* description =
        item_data::FieldText(record, general_record::DESCRIPTION, general_record::DESCRIPTION_SIZE);
    if (description[0] != '\0') {
        out.Line().Add(Colour(TAG_REFINE)).Add(STORED("“")).Add(description).Add(STORED("”"));
        out.Add(Colour(TAG_NORMAL));
    }
    // The flag is tested for zero: the line saying that the item cannot be sold appears when the
    // record has no price.
    if (record.U8(general_record::HAS_PRICE) == 0) out.Line().Add(STORED("此物品无法出售"));
    return out.Keep(s_general, false);
}

const char* CBaseItem::SkillTooltip() {
    using namespace tooltip;
    TooltipText out;
    const bytes::View record = Record();
    IItemHome* home = item_object::Home();
    if (!record.Data() || !m_host || !home) return out.Keep(s_skill, false);
    const int id = m_host->GetId();
    // A highest level of 0 marks a skill without levels: the level text stays empty and the skill
    // can't count as being at the top.
    const int highest = record.U8(skill_record::MAX_LEVEL);
    const int level = SkillLevel(id);
    const bool top = highest > 0 && level == highest;
    TooltipText levelText;
    if (highest > 0) levelText.Format(TooltipText::FORMAT_SHORT, "等级%d", level);

    // Title.
    const char* name = item_data::FieldText(record, skill_record::NAME, skill_record::NAME_SIZE);
    out.Add(TitleTag()).Add(STORED("/C15")).Add(name);
    // At the top level only the level text is highlighted, so the colour is set back before the
    // padding and changed again after it.
    if (top) out.Add(Colour(TAG_NORMAL));
    const size_t used = std::string_view(name).size() + levelText.Size();
    if (used < SKILL_TITLE_WIDTH) out.Spaces(SKILL_TITLE_WIDTH - used);
    if (top) out.Add(Colour(TAG_REFINE));
    out.Add(levelText.Str()).Add(BodyTag()).Add(Colour(TAG_NORMAL)).Line();
    // Type.
    static const char* const kTypes[] = {STORED("主动技能"), STORED("被动技能"), STORED("辅助技能")};
    // The types count from 1 while kTypes counts from 0. The range test guards the index, and any
    // other type gets no line.
    if (const int type = record.I8(skill_record::TYPE); type >= 1 && type <= 3)
        out.Add(Colour(TAG_REFINE)).Add(STORED("【")).Add(kTypes[type - 1]).Add(STORED("】")).Add(Colour(TAG_NORMAL)).Line();

    // Two columns of lines.
    TooltipText left[5];
    size_t lefts = 0;
    if (const int v = record.I16(skill_record::REQUIRED_VALUE); v > 0)
        left[lefts++].Format(TooltipText::FORMAT_SHORT, STORED("需要等级 %d"), v);
    if (const int v = record.I16(skill_record::LABELLED_VALUE); v > 0)
        left[lefts++].Format(TooltipText::FORMAT_SHORT, STORED("消耗 %d"), v);
    if (const int v = record.I32(skill_record::VALUE);
        record.U8(skill_record::VALUE_KIND) == SKILL_VALUE_KIND_TREASURE && v > 0)
        left[lefts++].Format(TooltipText::FORMAT_SHORT, "%d点法宝灵力", v);
    // Nonzero here allows the instant-cast line on the left and chooses the duration over the
    // "takes effect at once" line on the right.
    const int lasts = record.I16(skill_record::FLAGS);
    // The range is stored in tenths and cut to whole units, so 45 shows as 4. Zero means instant
    // cast, but only for a skill whose flags are not 0; a negative value gives no line.
    if (const int v = record.I16(skill_record::TENTHS_VALUE); v > 0)
        left[lefts++].Format(TooltipText::FORMAT_SHORT, STORED("施法距离 %d"), v / 10);
    else if (v == 0 && lasts != 0)
        left[lefts++].Add(STORED("瞬发"));
    IWareloft* items = home->Items();
    if (const int item = record.I32(skill_record::REQUIRED_ITEM); item > 0 && items) {
        const char* itemName = items->GetItemName(item);
        if (itemName && itemName[0] != '\0') left[lefts++].Format(TooltipText::FORMAT_SHORT, STORED("需要 %s"), itemName);
    }
    TooltipText right[2];
    size_t rights = 0;
    if (lasts != 0) {
        const int duration = record.I16(skill_record::DURATION);
        // Minutes are rounded up: 71 gives (71 + 59) / 60 = 2, 120 also gives 2, and 121 gives 3.
        // Values from 1 to 70 get the wording for a short while, and 0 or less gets no line.
        if (duration > SKILL_LASTS_SHORT)
            right[rights++].Format(TooltipText::FORMAT_SHORT, STORED("持续%d分钟"), (duration + 59) / 60);
        else if (duration >= 1)
            right[rights++].Add(STORED("持续片刻"));
    } else if (record.U8(skill_record::GROUP) != SKILL_GROUP_TREASURE) {
        right[rights++].Add(STORED("立即生效"));
    }
    ICoolDownMgr2* coolDowns = items ? items->GetCoolDownMgr() : nullptr;
    ISkillData* skills = home->SkillData();
    if (coolDowns) {
        const int skillId = record.I32(skill_record::SKILL_ID);
        // The 64-bit value is passed on as two ints, low half first. Without skill data both
        // halves are 0.
        const uint64_t owner = skills ? skills->GetCoolDown(skillId) : 0;
        const int duration = coolDowns->GetSkillDuration(skillId, static_cast<int>(static_cast<uint32_t>(owner)),
                                                         static_cast<int>(static_cast<uint32_t>(owner >> 32)));
        // The duration is in tenths of a second and the fraction is dropped, so 45 shows as 4
        // seconds.
        if (duration > 0) right[rights++].Format(TooltipText::FORMAT_SHORT, STORED("冷却%d秒"), duration / 10);
    }
    // The longer column sets the number of rows. The right cell is padded from the row's own
    // start, so it keeps its column even when the left cell is missing.
    for (size_t row = 0; row < lefts || row < rights; ++row) {
        const size_t from = out.Size();
        if (row < lefts) out.Add(left[row].Str());
        if (row < rights) out.PadTo(from, SKILL_COLUMN_WIDTH).Add(right[row].Str());
        out.Line();
    }

    out.Add(SkillDescriptionTag());
    // The description is the last field, so its size is whatever remains of the record after its
    // offset.
    out.Add(item_data::FieldText(record, skill_record::DESCRIPTION, skill_record::SIZE - skill_record::DESCRIPTION));
    out.Add(Colour(TAG_NORMAL));
    IAssetry* assetry = home->Assetry();
    if (record.U8(skill_record::GROUP) == SKILL_GROUP_TREASURE && level < highest && assetry) {
        // The next level's record is looked up as id + 1, which relies on a skill's levels having
        // consecutive ids. When there is no such record the section is left out.
        const bytes::View next(assetry->GetSkillRecord(id + 1), skill_record::SIZE);
        if (next.Data()) {
            out.Spaces(SKILL_COLUMN_WIDTH).Line().Add(Colour(TAG_REFINE)).Add("下一等级").Add(Colour(TAG_NORMAL));
            out.Line().Add(SkillDescriptionTag());
            out.Add(item_data::FieldText(next, skill_record::DESCRIPTION, skill_record::SIZE - skill_record::DESCRIPTION));
            out.Add(Colour(TAG_NORMAL));
        }
    }
    return out.Keep(s_skill, false);
}
