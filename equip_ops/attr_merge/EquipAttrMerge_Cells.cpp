// The attribute merge's cells: their UI hooks, which cell a bag item goes
// into, the pair and grade rules, placing and releasing.
#include "EquipAttrMerge.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "TableRows.h"
#include "host/IAssetry.h"
#include "host/IHostItem.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

namespace {

int Int(const HookRecord& record, size_t offset) { return bytes::View(record.Data(), record.Size()).I32(offset); }

}  // namespace

int CEquipAttrMerge::OnCellTooltip(HookRecord record) {
    if (!record.Data()) return 1;
    const int cell = Int(record, hook_tooltip::INDEX);
    if (!m_dialogOpen || Int(record, hook_tooltip::CONTAINER) != CONTAINER_ATTR_MERGE || !IsDialogCell(cell)) return 0;
    PutCellTooltip(record, m_cells[cell].Item());
    return 1;
}

int CEquipAttrMerge::OnCellDraw(HookRecord record) {
    if (!record.Data()) return 1;
    if (Int(record, hook_draw::CONTAINER) != CONTAINER_ATTR_MERGE) return 0;
    const int cell = Int(record, hook_draw::INDEX);
    if (!IsDialogCell(cell)) return 1;
    DrawCellItem(record, m_cells[cell].Item());
    m_effect.Step(m_glintry, record);
    return 1;
}

int CEquipAttrMerge::OnCellQuery(HookRecord record) {
    if (!record.Data()) return 1;
    if (Int(record, hook_query_cell::CONTAINER) != CONTAINER_ATTR_MERGE) return 0;
    // The preview cannot be dragged.
    SetQuerySwitches(record, true, Int(record, hook_query_cell::INDEX) != MERGE_CELL_PREVIEW, true);
    return 1;
}

// A right click on a piece takes it out with the preview (the host goes on);
// one on a bag item puts it into the cell the pair table names for it.
int CEquipAttrMerge::OnCellRightClick(HookRecord record) {
    if (!record.Data() || !m_dialogOpen) return 0;
    const int container = Int(record, hook_cell::CONTAINER);
    const int cell = Int(record, hook_cell::INDEX);
    if (container == CONTAINER_ATTR_MERGE) {
        if (cell == MERGE_CELL_NEW || cell == MERGE_CELL_OLD) {
            ReleaseCell(cell);
            ReleaseCell(MERGE_CELL_PREVIEW);
            UpdateButtons();
        }
        return 0;
    }
    if (container != CONTAINER_BAG) return 0;
    Place(-1, cell);
    return 1;
}

void CEquipAttrMerge::ReleaseCell(int cell) {
    if (!IsDialogCell(cell)) return;
    m_cells[cell].Release();
    m_bagIndex[cell] = -1;
}

IHostItem* CEquipAttrMerge::BagItemOf(int cell) const {
    return IsDialogCell(cell) ? RefSource(m_items, m_cells[cell].Item()) : nullptr;
}

int CEquipAttrMerge::DefinitionIdOf(IHostItem* item) const {
    return item_data::EquipRecord(item).I32(equip_record::ITEM_ID);
}

// A piece's grade: its instance's step, or where that is 0 the grade table's.
int CEquipAttrMerge::Grade(int cell) const {
    IHostItem* item = BagItemOf(cell);
    if (!item) return 0;
    const int step = item_data::EquipData(item).U8(equip_data::STEP);
    if (step != 0) return step;
    int grade = 0;
    const int id = item->GetId();
    table_rows::Any(m_gradeTable, [&](const bytes::View& row) {
        if (row.I32(merge_grade_row::ID) != id) return false;
        grade = row.I8(merge_grade_row::GRADE);
        return true;
    });
    return grade;
}

// The cell a bag item may go into: the new piece of a pair row into cell 0,
// the old piece into cell 1. A wanted cell of -1 (a right click) takes the
// cell the pair table names, the new piece's first. -2 after a message of
// its own, -1 when nothing fits.
int CEquipAttrMerge::ChooseCell(int bagCell, int wanted) {
    if (!m_items) return -1;
    IHostItem* item = m_items->GetItem(CONTAINER_BAG, bagCell);
    if (!item || item->GetCategory() != ITEM_CATEGORY_EQUIP) {
        ShowMessage(TEXT_MERGE_NOT_EQUIPMENT);
        return -2;
    }
    if (m_items->GetLockState(item) != 0) {
        ShowMessage(TEXT_MERGE_LOCKED);
        return -2;
    }
    if (!item_data::EquipRecord(item).Data()) return -1;
    const int id = DefinitionIdOf(item);
    IDataTable* pairs = m_tables ? m_tables->GetTable(MERGE_PAIR_TABLE) : nullptr;
    auto isNew = [&](const bytes::View& row) { return row.I32(merge_pair_row::NEW_ID) == id; };
    auto isOld = [&](const bytes::View& row) { return row.I32(merge_pair_row::OLD_ID) == id; };
    if ((wanted == MERGE_CELL_NEW || wanted == -1) && table_rows::Any(pairs, isNew)) return MERGE_CELL_NEW;
    if ((wanted == MERGE_CELL_OLD || wanted == -1) && table_rows::Any(pairs, isOld)) return MERGE_CELL_OLD;
    ShowFreeText("请放入正确的装备进行装备属性转移");
    return -1;
}

// With both pieces in, a pair row must name the old piece and the new one.
bool CEquipAttrMerge::IsPairAllowed() const {
    if (!BothFilled()) return true;
    IHostItem* oldItem = BagItemOf(MERGE_CELL_OLD);
    IHostItem* newItem = BagItemOf(MERGE_CELL_NEW);
    if (!oldItem || !newItem) return false;
    const int oldId = DefinitionIdOf(oldItem);
    const int newId = DefinitionIdOf(newItem);
    if (oldId == 0 || newId == 0) return false;
    IDataTable* pairs = m_tables ? m_tables->GetTable(MERGE_PAIR_TABLE) : nullptr;
    return table_rows::Any(pairs, [&](const bytes::View& row) {
        return row.I32(merge_pair_row::OLD_ID) == oldId && row.I32(merge_pair_row::NEW_ID) == newId;
    });
}

void CEquipAttrMerge::Place(int wanted, int bagCell) {
    if (!m_items || !m_goods || !m_items->GetItem(CONTAINER_BAG, bagCell)) return;
    const int cell = ChooseCell(bagCell, wanted);
    if (cell < 0 || (wanted != -1 && cell != wanted)) return;
    ReleaseCell(cell);
    ReleaseCell(MERGE_CELL_PREVIEW);
    if (!m_cells[cell].Reference(m_items, CONTAINER_BAG, bagCell)) return;
    m_bagIndex[cell] = bagCell;
    if (!IsPairAllowed()) {
        ReleaseCell(cell);
        ShowFreeText("请放入对应的装备进行属性转移");
        return;
    }
    if (BothFilled() && Grade(MERGE_CELL_OLD) < Grade(MERGE_CELL_NEW)) {
        ReleaseCell(cell);
        ShowFreeText("新装备的品质要低于旧装备品质才可进行转移");
        return;
    }
    UpdateButtons();
    SendPreviewRequest();
    ShowNeededScrolls();
}

void CEquipAttrMerge::UpdateButtons() {
    if (!m_ui) return;
    m_ui->FireScriptEvent(UI_EVENT_ENABLE_EQUIP_MERGE_BUTTON, STORED("%d"), BothFilled() ? 1 : 0);
    if (!BothFilled()) m_ui->FireScriptEvent(UI_EVENT_UPDATE_NEED_CHARM, "'%s'", "");
}
