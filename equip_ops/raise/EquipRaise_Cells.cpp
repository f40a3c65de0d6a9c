// The wash and raise cells: their UI hooks, what a cell takes, placing and
// releasing, the button and the success rate the dialog shows.
#include <algorithm>
#include <cstring>

#include "EquipRaise.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "host/IHostItem.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

namespace {

int Int(const HookRecord& record, size_t offset) { return bytes::View(record.Data(), record.Size()).I32(offset); }

// Two pieces of the same kind: the same name and quality in their records
// and, where asked, the same step.
bool SameKind(IHostItem* a, IHostItem* b, bool sameStep) {
    bytes::View ra = item_data::EquipRecord(a);
    bytes::View rb = item_data::EquipRecord(b);
    if (!ra.Data() || !rb.Data()) return false;
    char nameA[equip_record::NAME_SIZE + 1];
    char nameB[equip_record::NAME_SIZE + 1];
    ra.Text(equip_record::NAME, equip_record::NAME_SIZE, nameA, sizeof nameA);
    rb.Text(equip_record::NAME, equip_record::NAME_SIZE, nameB, sizeof nameB);
    if (std::strcmp(nameA, nameB) != 0 || ra.I8(equip_record::QUALITY) != rb.I8(equip_record::QUALITY)) return false;
    return !sameStep || item_data::EquipData(a).U8(equip_data::STEP) == item_data::EquipData(b).U8(equip_data::STEP);
}

}  // namespace

int CEquipRaise::OnCellTooltip(HookRecord record) {
    if (!record.Data()) return 1;
    const int cell = Int(record, hook_tooltip::INDEX);
    if (!m_dialogOpen || !IsDialogContainer(Int(record, hook_tooltip::CONTAINER)) || !IsCell(cell)) return 0;
    PutCellTooltip(record, m_cells[cell].Item());
    return 1;
}

int CEquipRaise::OnCellDraw(HookRecord record) {
    if (!record.Data()) return 1;
    if (!IsDialogContainer(Int(record, hook_draw::CONTAINER))) return 0;
    const int cell = Int(record, hook_draw::INDEX);
    if (IsCell(cell)) DrawCellItem(record, m_cells[cell].Item());
    return 1;
}

int CEquipRaise::OnCellQuery(HookRecord record) {
    if (!record.Data()) return 1;
    if (!IsDialogContainer(Int(record, hook_query_cell::CONTAINER))) return 0;
    SetQuerySwitches(record, true, true, true);
    return 1;
}

// A right click on a bag item does nothing (items go in by dragging) and is
// swallowed; one on a cell empties it.
int CEquipRaise::OnCellRightClick(HookRecord record) {
    if (!record.Data() || !m_dialogOpen) return 0;
    const int container = Int(record, hook_cell::CONTAINER);
    if (container == CONTAINER_BAG) return 1;
    if (IsDialogContainer(container)) ReleaseCell(Int(record, hook_cell::INDEX));
    return 0;
}

IHostItem* CEquipRaise::BagItemOf(int cell) const {
    return IsCell(cell) ? RefSource(m_items, m_cells[cell].Item()) : nullptr;
}

int CEquipRaise::FilledCopies() const {
    int filled = 0;
    for (int cell = 1; cell < RAISE_CELLS; ++cell) filled += Filled(cell) ? 1 : 0;
    return filled;
}

// Any piece goes into cell 0; a copy only beside it, of the same kind (and
// in the raise of the same step), and not while it is being unlocked. A bag
// piece another cell shows already is not taken twice (a request would name
// it as both the piece and its own copy).
bool CEquipRaise::CanPlace(int bagCell, int cell) {
    if (!m_items || !m_messages) return false;
    IHostItem* item = m_items->GetItem(CONTAINER_BAG, bagCell);
    if (!item) return false;
    for (int other = 0; other < RAISE_CELLS; ++other)
        if (other != cell && m_cells[other] && m_bagIndex[other] == bagCell) return false;
    if (item->GetCategory() != ITEM_CATEGORY_EQUIP) {
        ShowMessage(TEXT_RAISE_NOT_EQUIPMENT);
        return false;
    }
    const int lock = m_items->GetLockState(item);
    if (lock == 1) {
        ShowMessage(TEXT_RAISE_LOCKED);
        return false;
    }
    if (cell == 0) return true;
    if (!Filled(0)) return false;
    if (lock == 2) {
        ShowMessage(TEXT_RAISE_UNLOCKING);
        return false;
    }
    IHostItem* piece = BagItemOf(0);
    return piece && SameKind(item, piece, m_raiseMode);
}

void CEquipRaise::Place(int cell, int bagCell) {
    if (!IsCell(cell) || !CanPlace(bagCell, cell)) return;
    m_bagIndex[cell] = -1;
    if (m_cells[cell].Reference(m_items, CONTAINER_BAG, bagCell)) m_bagIndex[cell] = bagCell;
    UpdateButton();
    ShowSuccessRate();
}

// A cell is emptied; without the piece the copies go too.
void CEquipRaise::ReleaseCell(int cell) {
    if (!IsCell(cell)) return;
    EmptyCells(cell, cell == 0 ? RAISE_CELLS - 1 : cell);
    UpdateButton();
    ShowSuccessRate();
}

void CEquipRaise::EmptyCells(int first, int last) {
    for (int k = std::max(first, 0); k <= last && k < RAISE_CELLS; ++k) {
        m_cells[k].Release();
        m_bagIndex[k] = -1;
    }
}

void CEquipRaise::ReleaseAll() { ReleaseCell(0); }

// After a success the server has changed the piece: cell 0 shows it again
// from its bag cell, so the dialog reads what the server sent.
void CEquipRaise::RebindPiece() {
    const int index = m_bagIndex[0];
    if (index < 0 || index >= RAISE_BAG_CELLS) return;
    if (!m_cells[0].Reference(m_items, CONTAINER_BAG, index)) m_bagIndex[0] = -1;
}

void CEquipRaise::UpdateButton() {
    if (!m_ui) return;
    if (m_washMode)
        m_ui->FireScriptEvent(UI_EVENT_ENABLE_EQUIP_RAISE_BUTTON, STORED("%d"),
                              Filled(0) ? RAISE_BUTTON_STATE_WASH_ON : RAISE_BUTTON_STATE_WASH_OFF);
    if (m_raiseMode)
        m_ui->FireScriptEvent(UI_EVENT_ENABLE_EQUIP_RAISE_BUTTON, STORED("%d"),
                              Filled(0) && Filled(1) ? RAISE_BUTTON_STATE_RAISE_ON : RAISE_BUTTON_STATE_RAISE_OFF);
}

// The wash's rate: the base rate of the piece's step and the rate of each copy, 0 to 100.
void CEquipRaise::ShowSuccessRate() {
    bytes::View row = CostRow();
    if (!row.Data() || !m_ui) return;
    IHostItem* piece = BagItemOf(0);
    long long rate = 0;
    if (piece && piece->GetCategory() == ITEM_CATEGORY_EQUIP) {
        const int step = item_data::EquipData(piece).U8(equip_data::STEP);
        if (step < raise_cost_row::RATED_STEPS) rate = row.I32(raise_cost_row::WASH_RATES + 4 * static_cast<size_t>(step));
        rate += static_cast<long long>(row.I32(raise_cost_row::WASH_ADD_RATE)) * FilledCopies();
    }
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EQUIP_RAISE, "%d, %d", RAISE_UPDATE_RATE,
                          static_cast<int>(std::clamp<long long>(rate, 0, 100)));
}

void CEquipRaise::ShowStoneCount() {
    if (m_ui && m_items) m_ui->FireScriptEvent(UI_EVENT_UPDATE_EQUIP_RAISE, "%d, %d", RAISE_UPDATE_STONES, Stones());
}
