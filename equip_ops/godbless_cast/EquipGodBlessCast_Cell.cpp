// The blessing cast's cell: its UI hooks, the checks and the placing of a
// bag item, clearing, and the current attributes of what the cell shows.
#include "EquipGodBlessCast.h"

#include "IWareloft.h"
#include "ItemData.h"
#include "host/IHostItem.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

namespace {

// The colour the current attributes are shown in, by blessing kind.
constexpr int BLESSING_KIND_A = 246;
constexpr int BLESSING_KIND_B = 283;
const char* ColourTagOf(int kind) {
    return kind == BLESSING_KIND_A || kind == BLESSING_KIND_B ? "/C012000" : "/C011000";
}

int ContainerOf(const HookRecord& record, size_t offset) { return bytes::View(record.Data(), record.Size()).I32(offset); }

}  // namespace

int CEquipGodBlessCast::OnCellTooltip(HookRecord record) {
    if (!record.Data()) return 1;
    if (!m_dialogOpen || ContainerOf(record, hook_tooltip::CONTAINER) != CONTAINER_GODBLESS) return 0;
    PutCellTooltip(record, m_cell.Item());
    return 1;
}

int CEquipGodBlessCast::OnCellDraw(HookRecord record) {
    if (!record.Data()) return 1;
    if (ContainerOf(record, hook_draw::CONTAINER) != CONTAINER_GODBLESS || !m_cell) return 0;
    DrawCellItem(record, m_cell.Item());
    if (m_effect.Step(m_glintry, record)) ShowRolledAttrs();
    return 1;
}

int CEquipGodBlessCast::OnCellQuery(HookRecord record) {
    if (!record.Data()) return 1;
    if (ContainerOf(record, hook_query_cell::CONTAINER) != CONTAINER_GODBLESS) return 0;
    SetQuerySwitches(record, true, true, true);
    return 1;
}

// A right click on the cell takes the equipment out (the host goes on); one
// on a bag cell places that item.
int CEquipGodBlessCast::OnCellRightClick(HookRecord record) {
    if (!record.Data() || !m_dialogOpen) return 0;
    bytes::View click(record.Data(), record.Size());
    const int container = click.I32(hook_cell::CONTAINER);
    if (container == CONTAINER_GODBLESS) {
        Clear();
        return 0;
    }
    if (container != CONTAINER_BAG) return 0;
    PlaceChecked(click.I32(hook_cell::INDEX));
    return 1;
}

bool CEquipGodBlessCast::CanPlace(int bagCell) {
    IHostItem* item = m_items ? m_items->GetItem(CONTAINER_BAG, bagCell) : nullptr;
    if (!item) return false;
    if (item->GetCategory() != ITEM_CATEGORY_EQUIP) {
        ShowMessage(TEXT_GODBLESS_NOT_EQUIPMENT);
        return false;
    }
    if (m_items->GetLockState(item) == 1) {
        ShowMessage(TEXT_GODBLESS_LOCKED);
        return false;
    }
    bytes::View record = item_data::EquipRecord(item);
    if (record.Data() && record.I16(equip_record::BLESSING_KIND) == 0) {
        ShowMessage(TEXT_GODBLESS_CANNOT_CAST);
        return false;
    }
    return true;
}

void CEquipGodBlessCast::Place(int bagCell) {
    if (!m_items || !m_goods) return;
    IHostItem* item = m_items->GetItem(CONTAINER_BAG, bagCell);
    if (!item) return;
    m_blessingKind = 0;
    if (!m_cell.Reference(m_items, CONTAINER_BAG, bagCell)) return;
    ShowCurrentAttrs();
    if (m_ui) {
        m_ui->FireScriptEvent(UI_EVENT_SHOW_LATEST_GODBLESS, STORED("'%s'"), "");
        m_ui->FireScriptEvent(UI_EVENT_SHOW_GODBLESS_BUTTON, "%d", GODBLESS_BUTTON_STATE_CAST);
    }
    // Bound equipment stays bound whatever the charm: bound charms go first
    // without asking. For unbound equipment the player chooses.
    if (item_data::IsBound(item)) {
        m_charmChoice = CharmChoice::BoundFirst;
        ShowMaterialText();
    } else {
        m_charmChoice = CharmChoice::NotChosen;
        AskCharmChoice();
    }
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_ENABLE_GODBLESS_BUTTON, STORED("%d"), 1);
}

void CEquipGodBlessCast::Clear() {
    m_cell.Release();
    m_blessingKind = 0;
    if (!m_ui) return;
    m_ui->FireScriptEvent(UI_EVENT_ENABLE_GODBLESS_BUTTON, STORED("%d"), 0);
    m_ui->FireScriptEvent(UI_EVENT_SHOW_CHOOSE_CHARM, "'%s'", "");
    m_ui->FireScriptEvent(UI_EVENT_SHOW_CURRENT_GODBLESS, "'%s', '%s'", "", "");
}

bool CEquipGodBlessCast::CurrentAttrText(const char** text) {
    CellEquipment equipment = EquipmentOf(m_items, m_cell.Item());
    if (!equipment.equip) return false;
    bytes::View data(equipment.data, equip_data::SIZE);
    m_blessingKind = equipment.record.I16(equip_record::BLESSING_KIND);
    m_colourTag = ColourTagOf(m_blessingKind);
    *text = BuildAttrText(data.I8(equip_data::REFINE_ATTR_COUNT), data.Sub(equip_data::REFINE_ATTRS, equip_data::SIZE),
                          equipment.record);
    return true;
}

// The current attributes and their colour (480), when the cell shows equipment.
void CEquipGodBlessCast::ShowCurrentAttrs() {
    const char* text = "";
    if (!CurrentAttrText(&text) || !m_ui) return;
    char quoted[2 * 1280];
    m_ui->FireScriptEvent(UI_EVENT_SHOW_CURRENT_GODBLESS, STORED("'%s', '%s'"),
                          QuotedArg(text, 1279, quoted, sizeof quoted), m_colourTag);
}
