/*
 * Ties a general item to a linked skill and shows both in one cell. The constructor sets up the
 * host item, then looks the skill up in the skill table for its cooldown value. Drawing layers
 * icon, stack count, grey cover and cooldown overlay in that order; the overlay is drawn from the
 * skill id and the skill data's 64-bit value, not from the stored cooldown value.
 */
#include "SkillItem.h"

#include "ICoolDownMgr2.h"
#include "IWareloft.h"
#include "ItemObject.h"
#include "SkillIds.h"
#include "TooltipLines.h"
#include "host/IHostItem.h"
#include "host/ISkillData.h"

namespace {

TooltipBuffer s_tooltip;

}  // namespace

CSkillItem::CSkillItem(int linkedSkillId, int id)
    : TItemObject(item_object::TickingGeneralLayout(ITEM_CATEGORY_SKILL_ITEM)), m_skillId(linkedSkillId) {
    MakeAndBind(ITEM_CATEGORY_SKILL_ITEM, id);
    IItemHome* home = item_object::Home();
    IDataTable* skills = home ? home->CategoryTable(ITEM_CATEGORY_SKILL) : nullptr;
    m_skillRecord = item_data::FindRow(skills, linkedSkillId);
    // A linked id without a row leaves the cooldown value at 0.
    if (m_skillRecord) m_coolDownValue = bytes::View(m_skillRecord, skill_record::SIZE).I32(skill_record::COOLDOWN);
}

bool CSkillItem::IsNotExpired() { return item_data::IsNotExpired(m_host, ITEM_CATEGORY_SKILL_ITEM); }

void CSkillItem::Draw(const ItemCellArgs* cell, int flags, int, int, int, uint32_t, int, int) {
    IItemHome* home = item_object::Home();
    if (!m_host || !cell || !home) return;
    const CellBox box = ReadCellBox(cell);
    const int size = (flags & item_object::DRAW_FLAG_ALTERNATIVE) ? item_object::ICON_ALTERNATIVE
                                                                  : item_object::ICON_NORMAL;
    IImage* icon = item_object::IconFor(this, m_host, size);
    home->DrawIconInCell(icon, cell, (flags & item_object::DRAW_FLAG_GREY) != 0,
                         static_cast<int>(item_object::NO_TINT));
    const int count = m_host->GetAttr(ITEM_ATTR_COUNT);
    if (count > 1) home->DrawStackCount(cell, count, item_object::NO_TINT, true);
    const bool cover = item_object::AllReferenced(m_host) ||
                       item_object::TimeRanOut(m_host, item_object::GENERAL_TIME_LIMIT);
    // Either reason asks for the cover, but a cell with state bit 0 set is left without the mask.
    if (cover && !box.StateBit0()) home->DrawCellGreyMask(cell);

    if (!IsSkillId(m_skillId)) return;
    IWareloft* items = home->Items();
    ICoolDownMgr2* coolDowns = items ? items->GetCoolDownMgr() : nullptr;
    ISkillData* skills = home->SkillData();
    if (!coolDowns || !skills) return;
    // The 64-bit value is handed on as two 32-bit halves, low half first: 0x0000000200000001
    // becomes 1 and 2.
    const uint64_t owner = skills->GetCoolDown(SkillFamily(m_skillId));
    coolDowns->DrawOverlay(cell, m_skillId, static_cast<int>(static_cast<uint32_t>(owner)),
                           static_cast<int>(static_cast<uint32_t>(owner >> 32)), 0);
}

const char* CSkillItem::GetTooltip(unsigned char*, bool, int) {
    return tooltip::DescriptionTooltip(m_host, Record().Data() != nullptr, s_tooltip);
}

IImage* CSkillItem::CreateIcon(int size) {
    // Refused before the base is asked; other sizes take the picture from the layout's icon
    // fields.
    if (size == item_object::ICON_LARGE) return nullptr;
    return TItemObject::CreateIcon(size);
}
