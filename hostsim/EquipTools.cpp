/*
 * Records skill, attribute and highlight calls in the call log. The skill setters keep no state,
 * and HasAttr answers from the set a test fills.
 */
#include "EquipTools.h"

#include "Bytes.h"
#include "EquipOps.h"
#include "Events.h"
#include "host/UiHooks.h"

namespace hostsim {

namespace {
constexpr size_t STONE_SPLIT_REQUEST_SIZE = 11;
}

void SkillUse::SetSkill(int skillId) { m_calls.Add("ISkillUse::SetSkill", Args(skillId)); }
void SkillUse::SetContainer(int container) { m_calls.Add("ISkillUse::SetContainer", Args(container)); }
void SkillUse::SetIndex(int index) { m_calls.Add("ISkillUse::SetIndex", Args(index)); }
void SkillUse::SetPage(int page) { m_calls.Add("ISkillUse::SetPage", Args(page)); }

bool ItemAttrs::HasAttr(int itemId, int attribute) {
    m_calls.Add("IItemAttrPeer::HasAttr", Args(itemId, attribute));
    // A pair that is not in the set answers false, so an empty set denies every attribute.
    return attrs.count({itemId, attribute}) != 0;
}

void CellHighlight::Show(const ItemCellArgs* cell) {
    // The cell is read as raw bytes at the hook_draw offsets, so it must point at a record of at
    // least hook_draw::SIZE bytes.
    const bytes::View record(cell, hook_draw::SIZE);
    m_calls.AddDrawing("ICellHighlight::Show",
                       Args(record.I32(hook_draw::X), record.I32(hook_draw::Y), record.I32(hook_draw::W),
                            record.I32(hook_draw::H), record.I32(hook_draw::CONTAINER), record.I32(hook_draw::INDEX)));
}

void KnowEquipToolRequests(PayloadSizes& sizes) {
    sizes.SetForOperation(MSG_EQUIP, EQUIP_OP_STONE_SPLIT, STONE_SPLIT_REQUEST_SIZE);
}

}  // namespace hostsim
