// The bar's cell hooks: drawing an entry with its highlight and cooldown,
// the cell switches, dropping an entry onto the shortcut bar or elsewhere,
// and the shortcut requests that bind a dropped entry.
#include "NewArrivalBarLogic.h"

#include "CellBox.h"
#include "ICoolDownMgr2.h"
#include "IItem.h"
#include "IShortCutMgr.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemLibraryLinks.h"
#include "ItemRecords.h"
#include "PackageProtocol.h"
#include "Saturating.h"
#include "SkillIds.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IScreenOrigin.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/ISprite.h"
#include "host/ITickClock.h"

namespace {

// A new entry is highlighted this long, unless the player drags it first.
constexpr uint32_t HIGHLIGHT_MS = 10000;
// The highlight sprite sits this far up and left of the cell.
constexpr int HIGHLIGHT_INSET = 2;
// Cell switches the bar's cells answer: +24, +25, +26 and +28.
constexpr size_t QUERY_SWITCHES_ON[] = {0, 1, 2, 4};

// The skill base a drawn entry is looked up by: ids up to ten million are
// bases already.
int DrawnSkillBase(int id) { return id <= 10000000 ? id : SkillFamily(id); }
// The same for binding a skill to the shortcut bar, where the bound is one
// million.
int BoundSkillBase(int id) { return id < 1000000 ? id : SkillFamily(id); }

}  // namespace

int CNewArrivalBarLogic::OnCellDraw(HookRecord record) {
    if (!record.Data()) return 0;
    const ItemCellArgs* cell = reinterpret_cast<const ItemCellArgs*>(record.Data());
    const CellBox box = ReadCellBox(cell);
    if (box.container != CONTAINER_NEW_ARRIVAL || box.index < 0 || box.index >= CELLS) return 0;
    if (!m_bar || !m_skills || !m_clock || !m_origin) return 0;
    IHostItem* entry = m_bar->GetItem(box.index);
    if (!entry) return 0;

    // A skill is drawn through the player's skill, with its cooldown.
    IHostItem* drawn = entry;
    int coolDownId = 0;
    if (entry->GetCategory() == ITEM_CATEGORY_SKILL) {
        if (ISkillObject* skill = m_skills->GetSkill(DrawnSkillBase(entry->GetId()), 1, 0)) {
            if (IHostItem* own = skill->GetHostItem()) drawn = own;
            coolDownId = skill->GetLevelSkillId(skill->GetLevel());
        }
    }
    if (IItem* object = drawn->GetItem()) object->Draw(cell, 0, box.state, 0, 0, 0, 0, 0);

    const CellState& state = m_cells[box.index];
    if (m_highlight && state.seen == 0 && m_clock->GetTimeMs() - state.addedMs < HIGHLIGHT_MS) {
        const ScreenPoint origin = m_origin->GetOrigin();
        m_highlight->SetPosition(sat::Sum(box.x, origin.x, -HIGHLIGHT_INSET), sat::Sum(box.y, origin.y, -HIGHLIGHT_INSET));
        m_highlight->Draw();
    }

    ICoolDownMgr2* coolDowns = coolDownId && m_items ? m_items->GetCoolDownMgr() : nullptr;
    if (coolDowns) {
        const uint64_t owner = m_skills->GetCoolDown(coolDownId);
        coolDowns->DrawOverlay(cell, coolDownId, static_cast<int>(static_cast<uint32_t>(owner)),
                               static_cast<int>(static_cast<uint32_t>(owner >> 32)), 0);
    }
    return 0;
}

int CNewArrivalBarLogic::OnCellQuery(HookRecord record) {
    if (ReadHook(record).I32(hook_query_cell::CONTAINER) != CONTAINER_NEW_ARRIVAL) return 0;
    for (size_t which : QUERY_SWITCHES_ON) record.U8(hook_query_cell::SWITCHES + which, 1);
    return 1;
}

int CNewArrivalBarLogic::OnDragBegin(HookRecord record) {
    const bytes::View drag = ReadHook(record);
    const int cell = drag.I32(hook_cell::INDEX);
    if (!record.Data() || drag.I32(hook_cell::CONTAINER) != CONTAINER_NEW_ARRIVAL || cell < 0 || cell >= CELLS) return 0;
    if (m_bar && m_bar->GetItem(cell)) m_cells[cell].seen = 1;
    return 0;
}

int CNewArrivalBarLogic::OnDragEnd(HookRecord) { return 0; }

int CNewArrivalBarLogic::OnCellDrop(HookRecord record) {
    const bytes::View drop = ReadHook(record);
    const int source = drop.I32(hook_drop::SRC_CONTAINER);
    const int sourceCell = drop.I32(hook_drop::SRC_INDEX);
    const int target = drop.I32(hook_drop::DST_CONTAINER);
    // Nothing else may be dropped onto the bar.
    const int notFromBar = target == CONTAINER_NEW_ARRIVAL ? 1 : 0;
    if (!record.Data() || source != CONTAINER_NEW_ARRIVAL || !m_items || !m_bar) return notFromBar;
    IHostItem* entry = sourceCell >= 0 && sourceCell < CELLS ? m_bar->GetItem(sourceCell) : nullptr;
    if (!entry) return notFromBar;

    if (target == CONTAINER_SHORTCUT_BAR) {
        // While a preset holds the shortcut bar, neither bar changes.
        IShortCutMgr* presets = m_items->GetShortcutMgr();
        if (presets && presets->IsPresetApplied()) return 1;
        DropOnShortcutBar(entry, drop.I32(hook_drop::DST_INDEX));
    } else if (target == CONTAINER_NEW_ARRIVAL) {
        return 1;
    }
    RemoveFromBar(sourceCell);
    return 1;
}

void CNewArrivalBarLogic::DropOnShortcutBar(IHostItem* entry, int cell) {
    const int category = entry->GetCategory();
    if (category == ITEM_CATEGORY_SKILL) {
        SetShortcut(entry, SHORTCUT_SKILL, cell);
    } else if (category == ITEM_CATEGORY_SKILL_ITEM) {
        // A skill item binds the player's own stack in the bag.
        IHostItem* stack = nullptr;
        int stackCell = -1;
        m_items->FindFirstInBag(entry->GetId(), &stack, &stackCell);
        if (stack) SetShortcut(stack, SHORTCUT_ITEM, cell);
    }
}

void CNewArrivalBarLogic::SetShortcut(IHostItem* entry, ShortcutKind kind, int cell) {
    if (!m_items || !m_skills || !g_itemLinks.sendSetShortcut) return;
    const int id = entry->GetId();
    if (kind == SHORTCUT_SKILL) {
        ISkillObject* skill = m_skills->GetSkill(BoundSkillBase(id), 1, 0);
        const bytes::View record(skill ? skill->GetRecord() : nullptr, skill_record::SIZE);
        if (record.Data() && record.I16(skill_record::FLAGS) != 0)
            g_itemLinks.sendSetShortcut(0, shortcut_entry::KIND_SKILL, cell, id);
    } else if (kind == SHORTCUT_ITEM) {
        const bytes::View record = item_data::Record(entry, general_record::SIZE);
        if (record.U8(general_record::ON_SHORTCUT_BAR) != 0) g_itemLinks.sendSetShortcut(0, CONTAINER_BAG, cell, id);
    }
}
