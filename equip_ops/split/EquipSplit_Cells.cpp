// The equipment split's cells: their UI hooks, what each tab may split,
// placing a piece and the preview of what its split returns.
#include "EquipSplit.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "TableRows.h"
#include "host/IAssetry.h"
#include "host/IHostItem.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

namespace {

int Int(const HookRecord& record, size_t offset) { return bytes::View(record.Data(), record.Size()).I32(offset); }

// The amount the refine split returns for a refine level (1 to the top level).
int RefineAmount(const bytes::View& row, int level) {
    return row.I16(split_row::REFINE_AMOUNTS + 2 * static_cast<size_t>(level - 1));
}

struct Material {
    int id;
    int amount;
};
Material MaterialAt(const bytes::View& row, int k) {
    const size_t entry = split_row::MATERIALS + static_cast<size_t>(k) * split_row::MATERIAL_SIZE;
    return Material{row.I32(entry + split_row::MATERIAL_ID), row.I16(entry + split_row::MATERIAL_AMOUNT)};
}

}  // namespace

int CEquipSplit::GroupOf(int container) {
    switch (container) {
    case CONTAINER_SPLIT_REFINE: return 0;
    case CONTAINER_SPLIT_MATERIAL: return 1;
    case CONTAINER_SPLIT_REFINE_RESULTS: return 2;
    case CONTAINER_SPLIT_MATERIAL_RESULTS: return 3;
    default: return -1;
    }
}

OwnedCell* CEquipSplit::CellAt(int container, int cell) {
    const int group = GroupOf(container);
    if (group < 0 || cell < 0 || cell >= SPLIT_GROUP_CELLS) return nullptr;
    return &m_cells[group][cell];
}

int CEquipSplit::OnCellTooltip(HookRecord record) {
    if (!record.Data()) return 1;
    OwnedCell* cell = CellAt(Int(record, hook_tooltip::CONTAINER), Int(record, hook_tooltip::INDEX));
    if (!cell || !*cell) return 0;
    PutCellTooltip(record, cell->Item());
    return 1;
}

int CEquipSplit::OnCellDraw(HookRecord record) {
    if (!record.Data()) return 1;
    OwnedCell* cell = CellAt(Int(record, hook_draw::CONTAINER), Int(record, hook_draw::INDEX));
    if (!cell || !*cell) return 0;
    DrawCellItem(record, cell->Item());
    return 1;
}

int CEquipSplit::OnCellQuery(HookRecord record) {
    if (!record.Data()) return 1;
    const int group = GroupOf(Int(record, hook_query_cell::CONTAINER));
    if (group < 0) return 0;
    // Only the pieces can be dragged.
    SetQuerySwitches(record, true, IsPieceGroup(group), true);
    return 1;
}

// A right click on a bag item places it on the current tab; one on a cell
// of the dialog empties it. Without the item and message peers a bag item's
// right click is left to the host, and the dialog's cells (which then hold
// nothing) take theirs.
int CEquipSplit::OnCellRightClick(HookRecord record) {
    if (!record.Data()) return 0;
    const int container = Int(record, hook_cell::CONTAINER);
    const int index = Int(record, hook_cell::INDEX);
    const bool peers = m_items && m_messages;
    if (container == CONTAINER_BAG) {
        if (!peers || !m_dialogOpen) return 0;
        IHostItem* item = m_items->GetItem(CONTAINER_BAG, index);
        if (item && m_items->GetLockState(item) == 1)
            ShowMessage(TEXT_SPLIT_LOCKED);
        else
            Place(m_tab, index);
        return 1;
    }
    const int group = GroupOf(container);
    if (group < 0) return 0;
    if (!peers) return 1;
    if (IsPieceGroup(group))
        TakeOutPiece(group, index);
    else if (OwnedCell* cell = CellAt(container, index))
        cell->Release();
    return 1;
}

void CEquipSplit::ReleaseGroup(int group) {
    for (OwnedCell& cell : m_cells[group]) cell.Release();
}

void CEquipSplit::ReleaseAll() {
    for (int group = 0; group < SPLIT_GROUPS; ++group) ReleaseGroup(group);
}

void CEquipSplit::TakeOutPiece(int tab, int cell) {
    if (cell < 0 || cell >= SPLIT_GROUP_CELLS) return;
    m_cells[tab][cell].Release();
    ShowPreview(tab);
    EnableConfirm(tab, false);
}

// The split row of a piece, bounded by the table's rows; empty without one.
bytes::View CEquipSplit::RowOf(IHostItem* item) const {
    bytes::View record = item_data::EquipRecord(item);
    if (!record.Data()) return bytes::View();
    return table_rows::Find(m_tables ? m_tables->GetTable(SPLIT_TABLE) : nullptr, record.U8(equip_record::SPLIT_KEY), 1);
}

// The refine split takes dismantlable pieces whose refine level returns
// something; the material split pieces whose row names a material.
bool CEquipSplit::CanSplit(int tab, int container, int cell) {
    IHostItem* item = m_items ? m_items->GetItem(container, cell) : nullptr;
    if (!item) return false;
    IEquipItem* equipment = EquipItemOf(item);
    if (tab == SPLIT_TAB_REFINE) {
        if (!equipment) {
            ShowMessage(TEXT_SPLIT_NOT_EQUIPMENT);
            return false;
        }
        if (item_data::EquipRecord(item).U8(equip_record::DISMANTLABLE) == 0) {
            ShowMessage(TEXT_SPLIT_NOT_DISMANTLABLE);
            return false;
        }
        bytes::View row = RowOf(item);
        if (!row.Data()) {
            ShowMessage(TEXT_SPLIT_NO_REFINE_ROW);
            return false;
        }
        const int level = equipment->GetStrengthenLevel();
        if (level < 1 || level > split_row::TOP_LEVEL || RefineAmount(row, level) == 0) {
            ShowMessage(TEXT_SPLIT_REFINE_LEVEL);
            return false;
        }
        return true;
    }
    if (!equipment) {
        ShowMessage(TEXT_SPLIT_NO_MATERIAL);
        return false;
    }
    bytes::View row = RowOf(item);
    if (!row.Data()) {
        ShowMessage(TEXT_SPLIT_NO_MATERIAL_ROW);
        return false;
    }
    for (int k = 0; k < split_row::MATERIAL_COUNT; ++k) {
        const Material material = MaterialAt(row, k);
        if (material.id > 0 && material.amount > 0) return true;
    }
    ShowMessage(TEXT_SPLIT_NO_MATERIAL);
    return false;
}

void CEquipSplit::Place(int tab, int bagCell) {
    if (!IsTab(tab) || !CanSplit(tab, CONTAINER_BAG, bagCell)) return;
    if (!m_cells[tab][0].Reference(m_items, CONTAINER_BAG, bagCell)) return;
    EnableConfirm(tab, true);
    ShowPreview(tab);
}

// What the tab's split would return, in its result cells.
void CEquipSplit::ShowPreview(int tab) {
    if (!m_ui || !m_items) return;
    const int results = tab + 2;
    CellEquipment piece = EquipmentOf(m_items, m_cells[tab][0].Item());
    if (tab == SPLIT_TAB_REFINE) {
        if (!m_cells[tab][0]) {
            ReleaseGroup(results);
            m_ui->FireScriptEvent(UI_EVENT_EQUIP_SPLIT_UPDATE, "%d, %d, %d", 0, 0, 0);
            return;
        }
        const int level = piece.equip ? piece.equip->GetStrengthenLevel() : 0;
        bytes::View row = RowOf(piece.item);
        if (level < 1 || level > split_row::TOP_LEVEL || !row.Data()) return;
        const int amount = RefineAmount(row, level);
        IHostItem* returned = m_items->CreateItemById(row.I32(split_row::REFINE_ITEM));
        if (returned) returned->SetAttr(ITEM_ATTR_COUNT, amount >= 1 ? 1 : 0);
        m_cells[results][0].Take(returned);
        m_ui->FireScriptEvent(UI_EVENT_EQUIP_SPLIT_UPDATE, "%d, %d, %d", 0, 0, amount);
        return;
    }
    bytes::View row = RowOf(piece.item);
    if (!m_cells[tab][0] || !row.Data()) {
        ReleaseGroup(results);
        return;
    }
    for (int k = 0; k < split_row::MATERIAL_COUNT; ++k) {
        const Material material = MaterialAt(row, k);
        // An entry without a material leaves its cell empty rather than
        // showing what an earlier piece would have returned.
        IHostItem* returned = material.id > 0 ? m_items->CreateItemById(material.id) : nullptr;
        if (returned) returned->SetAttr(ITEM_ATTR_COUNT, material.amount);
        m_cells[results][k].Take(returned);
    }
}
