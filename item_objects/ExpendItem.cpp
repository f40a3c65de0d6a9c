/*
 * Draws the cells of general items and supplies their tooltip, icon and name on top of the
 * TItemObject base. The constructor makes and binds the host item; the other methods read its
 * record, its instance and the item module's peers. Draw joins two separate judgements, greyed and
 * unusable, and one cell can get both drawings. GetNameAndColour lets the base write first and
 * then replaces the name for items that teach a skill.
 */
#include "ExpendItem.h"

#include "IWareloft.h"
#include "ItemObject.h"
#include "TooltipLines.h"
#include "kernel.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IHostItem.h"
#include "host/ISkillData.h"

namespace {

// A greyed cell in either of these containers shows no stack count; the red drawing of an unusable
// item does not look at them.
constexpr int CONTAINER_NO_COUNT_A = 1218;
constexpr int CONTAINER_NO_COUNT_B = 1219;
constexpr int CONTAINER_USES_NOT_TESTED = 99;
constexpr int SUBCLASS_CHARGED = 230;       // used up when no uses are left
constexpr int SUBCLASS_LEVEL_BOUND = 73;    // usable within its level bounds only
constexpr int SUBCLASS_TEACHES_SKILL = 48;  // names the skill it teaches

// One buffer serves every object of the class, so a returned text should be used before the next
// tooltip is asked for.
TooltipBuffer s_tooltip;

}  // namespace

// The layout takes its record size from the item module, so the module must have offered itself
// before an item is made; otherwise that size is 0.
CExpendItem::CExpendItem(int id) : TItemObject(item_object::TickingGeneralLayout(ITEM_CATEGORY_GENERAL)) {
    MakeAndBind(ITEM_CATEGORY_GENERAL, id);
}

bool CExpendItem::IsNotExpired() { return item_data::IsNotExpired(m_host, ITEM_CATEGORY_GENERAL); }

bool CExpendItem::UsableByProfession() {
    IItemHome* home = item_object::Home();
    if (!home) return true;
    const bytes::View skill = item_data::Row(home->CategoryTable(ITEM_CATEGORY_SKILL),
                                             Record().I32(general_record::LINKED_SKILL));
    const uint8_t profession = skill.U8(skill_record::PROFESSION);
    // Profession 0 passes without asking the module.
    return profession == 0 || home->IsProfessionAllowed(profession);
}

bool CExpendItem::HasNoUsesLeft(int containerId) {
    const bytes::View instance = item_data::Instance(m_host);
    return instance.Data() && Record().I16(general_record::SUBCLASS) == SUBCLASS_CHARGED &&
           instance.I32(item_instance::general::USES) <= 0 && containerId != CONTAINER_USES_NOT_TESTED;
}

bool CExpendItem::LevelOutsideBounds() {
    const bytes::View record = Record();
    if (record.I16(general_record::SUBCLASS) != SUBCLASS_LEVEL_BOUND) return false;
    IActorMgr* actors = item_object::Peer(&IItemHome::Actors);
    IActor* player = actors ? actors->GetMainPlayer() : nullptr;
    // Without a player the level counts as 0, so a lower bound above 0 marks the item. A bound of
    // 0 or less is not tested: with bounds 10 and 0, level 9 is outside and level 60 is inside.
    const int level = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    const int lowest = record.I16(general_record::MIN_LEVEL);
    const int highest = record.I16(general_record::MAX_LEVEL);
    return (lowest > 0 && level < lowest) || (highest > 0 && level > highest);
}

void CExpendItem::Draw(const ItemCellArgs* cell, int flags, int, int containerId, int, uint32_t tint, int, int) {
    IItemHome* home = item_object::Home();
    if (!m_host || !cell || !home) return;
    const CellBox box = ReadCellBox(cell);
    IImage* icon = item_object::IconFor(this, m_host, item_object::IconSizeFor(box, flags));
    const bool grey = (flags & item_object::DRAW_FLAG_GREY) != 0;
    const int count = m_host->GetAttr(ITEM_ATTR_COUNT);
    auto drawCount = [&] {
        if (icon && count > 1) home->DrawStackCount(cell, count, item_object::NO_TINT, false);
    };

    const bool greyed = item_object::TimeRanOut(m_host, item_object::GENERAL_TIME_LIMIT) ||
                        item_object::AllReferenced(m_host);
    if (greyed) {
        home->DrawIconInCell(icon, cell, grey, static_cast<int>(item_object::NO_TINT));
        if (containerId != CONTAINER_NO_COUNT_A && containerId != CONTAINER_NO_COUNT_B) drawCount();
        if (!box.StateBit0()) home->DrawCellGreyMask(cell);
    }
    // The greyed drawing does not return, so an item that is also unusable gets its icon again in
    // red, over the grey mask. Without a record the three checks are skipped.
    if (Record().Data() && (!UsableByProfession() || HasNoUsesLeft(containerId) || LevelOutsideBounds())) {
        home->DrawCellFrame(cell);
        home->DrawIconInCell(icon, cell, grey, static_cast<int>(item_object::RED_TINT));
        drawCount();
        home->DrawCellMarkA(cell);
        return;
    }
    if (!greyed) {
        home->DrawIconInCell(icon, cell, grey, static_cast<int>(item_object::TintOrNone(tint)));
        drawCount();
    }
}

const char* CExpendItem::GetTooltip(unsigned char* cellRecord, bool, int) {
    const char* text = tooltip::DescriptionTooltip(m_host, Record().Data() != nullptr, s_tooltip);
    if (text && cellRecord) bytes::Writer(cellRecord, hook_tooltip::SIZE).Text(hook_tooltip::TEXT, text);
    return text;
}

// Without a record there is no alternative picture.
IImage* CExpendItem::CreateIcon(int size) {
    if (!m_host) return nullptr;
    // PictureOf would give the normal picture with number 1001 here; this keeps an icon object
    // without a picture under the alternative size instead.
    if (size == item_object::ICON_ALTERNATIVE && !Record().Data())
        return item_object::MakeIcon(m_host, size, item_object::NO_PICTURE);
    return TItemObject::CreateIcon(size);
}

void CExpendItem::GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) {
    TItemObject::GetNameAndColour(name, nameSize, colour, colourSize);
    const bytes::View record = Record();
    const bytes::View instance = item_data::Instance(m_host);
    ISkillData* skills = item_object::Peer(&IItemHome::SkillData);
    // The base has already written name and colour, so leaving here, or at the missing skill
    // below, keeps the plain name.
    if (!name || !colour || nameSize <= 0 || colourSize <= 0 || !record.Data() || !instance.Data() || !skills ||
        record.I16(general_record::SUBCLASS) != SUBCLASS_TEACHES_SKILL)
        return;
    // The instance's skill wins; 0 or less falls back to the record's, so instance 0 and record
    // 5012 look up 5012.
    int skillId = instance.I32(item_instance::general::SKILL_ID);
    if (skillId <= 0) skillId = record.I32(general_record::LINKED_SKILL);
    const bytes::View skill(skills->GetSkillRecord(skillId), skill_record::SIZE);
    if (!skill.Data()) return;
    TooltipText text;
    text.Format(TooltipText::MAX_SIZE, STORED("%s（%s）"),
                item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE),
                item_data::FieldText(skill, skill_record::NAME, skill_record::NAME_SIZE));
    item_data::CopyGbkText(name, static_cast<size_t>(nameSize), text.Str().c_str());
}
