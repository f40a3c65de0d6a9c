// The xianli dialogs' cells: cell queries, tooltips and drawing, the drag
// state, placing an embryo by drag or right click with its checks, the
// refresh of its attribute list and emptying the cell.
#include <algorithm>

#include "EquipXianli.h"
#include "IEquipItem.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "TableRows.h"
#include "host/ICellHighlight.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

namespace {

// Takes an embryo from the bag into the dialog cell, by drag or right click, and keeps the
// attribute list the scripts read. Both ways run the same checks and then PlaceEmbryo, which notes
// where the embryo really lies, puts a reference into the cell, looks up its material row and
// refreshes the list. The cell used follows m_mode, so the mode must be set before placing and
// still hold when the cell is emptied. Later refreshes find the item again by its noted position.
constexpr int XIANLI_CELL_COUNT = 2;
constexpr uint32_t STACK_COUNT_COLOUR = 0xFFFF0000;

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

// An item without equipment data gives a view on null, which Refresh recognises by testing Data().
bytes::View EquipDataOf(IHostItem* item) {
    IEquipItem* equip = EquipItemOf(item);
    return bytes::View(equip ? equip->GetEquipData() : nullptr, equip_data::SIZE);
}

// Offset of entry i in the equipment data: entry 0 starts at XIANLI_ENTRIES, entry 2 two entry
// sizes further on.
size_t EntryAt(size_t i) { return equip_data::XIANLI_ENTRIES + i * xianli_entry::SIZE; }

}  // namespace

int CEquipXianli::OnQueryCell(HookRecord record) {
    return SetQuerySwitchesFor(record, CONTAINER_XIANLI, true, true, true) ? 1 : 0;
}

int CEquipXianli::OnCellTooltip(HookRecord record) {
    return PutDialogCellTooltip(record, XianliCells(), CONTAINER_XIANLI, "请将需要洗胚的胚子拖动到这里", CELL_TOOLTIP_CHARS) ? 1 : 0;
}

int CEquipXianli::OnCellDraw(HookRecord record) {
    const bytes::View cell = Read(record);
    if (!cell.Data() || cell.I32(hook_draw::CONTAINER) != CONTAINER_XIANLI) return 0;
    const int index = cell.I32(hook_draw::INDEX);
    bool drew = false;
    // Cell 0 lights up while equipment is dragged.
    if (m_dragState >= 0 && m_dragState < XIANLI_CELL_COUNT && m_dragState == index && m_highlight) {
        m_highlight->Show(reinterpret_cast<const ItemCellArgs*>(record.Data()));
        drew = true;
    }
    IHostItem* item = ItemInCell(XianliCells(), index);
    if (DrawCellItem(record, item)) {
        drew = true;
        // Only cell 1, the stacking dialog's, gets a count drawn over the item.
        if (index == 1 && item->GetCategory() != ITEM_CATEGORY_REFERENCE && m_items)
            m_items->DrawStackCount(reinterpret_cast<const ItemCellArgs*>(record.Data()), 0, STACK_COUNT_COLOUR, false);
    }
    return drew ? 1 : 0;
}

int CEquipXianli::OnDragBegin(HookRecord record) {
    const bytes::View cell = Read(record);
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IHostItem* dragged =
        cell.Data() && goods ? goods->GetHostItemAt(cell.I32(hook_cell::CONTAINER), 0, cell.I32(hook_cell::INDEX)) : nullptr;
    // Anything but equipment sets -1, so a drag of another item also clears what an earlier one
    // left.
    m_dragState = dragged && dragged->GetCategory() == ITEM_CATEGORY_EQUIP ? 0 : -1;
    return 0;
}

int CEquipXianli::OnDragEnd(HookRecord) {
    m_dragState = -1;
    return 0;
}

bool CEquipXianli::CheckEmbryo(IHostItem* item) const {
    const bytes::View data = EquipDataOf(item);
    const size_t entries = item_data::equip::XianliCount(data);
    // Stacking raises attributes that are there already, so an embryo without entries is refused.
    if (m_mode == 1 && entries == 0) {
        ShowMessage(TEXT_XIANLI_STACK_NO_ENTRIES);
        return false;
    }
    if (m_mode == 0) {
        // The wash takes only entries whose first value is still 0. With values 0, 0, 35 the third
        // one stops it; an embryo without entries passes.
        for (size_t i = 0; i < entries; ++i) {
            if (data.U16(EntryAt(i) + xianli_entry::VALUE1) == 0) continue;
            ShowMessage(TEXT_XIANLI_WASH_HAS_VALUES);
            return false;
        }
    }
    return true;
}

int CEquipXianli::OnCellDrop(HookRecord record) {
    const bytes::View drop = Read(record);
    // The messages peer is required too, because CheckEmbryo explains a refusal through it.
    if (!drop.Data() || !m_items || !m_messages) return 0;
    const int source = drop.I32(hook_drop::SRC_CONTAINER);
    const int index = drop.I32(hook_drop::SRC_INDEX);
    IHostItem* item = m_items->GetItem(source, index);
    // Only the embryos are this module's to take.
    if (source != CONTAINER_BAG || !item || !item->GetItem() || !IsXianliEmbryo(item->GetId())) return 0;
    const int target = drop.I32(hook_drop::DST_CONTAINER);
    const int cell = drop.I32(hook_drop::DST_INDEX);
    // Either cell accepts the drop; PlaceEmbryo then uses the cell of the current mode, not the
    // one dropped on.
    if (target == CONTAINER_XIANLI && cell >= 0 && cell < XIANLI_CELL_COUNT) {
        if (CheckEmbryo(item)) PlaceEmbryo(CONTAINER_BAG, index);
        // The drop counts as handled even when the check refused the embryo, since the player has
        // had the message.
        return 1;
    }
    // An embryo is not worn.
    return target == CONTAINER_EQUIPPED ? 1 : 0;
}

int CEquipXianli::OnCellRightClick(HookRecord record) {
    const bytes::View cell = Read(record);
    // Unlike a drop, a right click names no target cell, so it means placing only while a dialog
    // is open.
    if (!cell.Data() || !IsDialogOpen() || !m_items || !m_messages || !XianliCells()) return 0;
    const int index = cell.I32(hook_cell::INDEX);
    IHostItem* item = cell.I32(hook_cell::CONTAINER) == CONTAINER_BAG ? m_items->GetItem(CONTAINER_BAG, index) : nullptr;
    if (!item || !IsXianliEmbryo(item->GetId())) return 0;
    if (CheckEmbryo(item)) PlaceEmbryo(CONTAINER_BAG, index);
    return 1;
}

void CEquipXianli::PlaceEmbryo(int container, int index) {
    if (container == -1 || index == -1) return;
    // The dialog cell holds just a reference; requests and refreshes need the container and index
    // of the item itself.
    m_cellContainer = container;
    m_cellIndex = index;
    IHostItem* item = m_items ? m_items->GetItem(container, index) : nullptr;
    IItemContainer* cells = XianliCells();
    if (!item || !cells || !IsXianliEmbryo(item->GetId())) return;
    PutReference(m_items, cells, ModeCell(), container, index);
    // The row is keyed by the embryo's id and names the materials that HasMaterial and
    // MaterialCost count in the bag.
    m_recipe = table_rows::FirstKeyedInBlock(m_descTable, item->GetId());
    Refresh(item);
}

void CEquipXianli::RefreshPlaced() { Refresh(m_items ? m_items->GetItem(m_cellContainer, m_cellIndex) : nullptr); }

void CEquipXianli::Refresh(IHostItem* item) {
    const bytes::View data = EquipDataOf(item);
    // Without an item or its data the previous list, progress and level stay, and no event is
    // fired.
    if (!item || !item->GetItem() || !data.Data()) return;
    m_progress = data.U16(equip_data::XIANLI_PROGRESS);
    m_level = data.U16(equip_data::XIANLI_LEVEL);
    // The list is this embryo's alone: what an earlier one left goes.
    std::fill(std::begin(m_list), std::end(m_list), XianliAttr());
    m_listCount = 0;
    for (size_t i = 0, n = item_data::equip::XianliCount(data); i < n && m_listCount < XIANLI_LIST_ROOM; ++i) {
        const int kind = data.U8(EntryAt(i) + xianli_entry::KIND);
        // Entries of kind 0 are skipped and the rest move up: kinds 5, 0, 7 give a count of 2,
        // with 7 at index 1. The scripts ask by this packed index.
        if (kind == 0) continue;
        m_list[m_listCount++] = XianliAttr{kind, data.U16(EntryAt(i) + xianli_entry::VALUE1),
                                           data.U16(EntryAt(i) + xianli_entry::VALUE2)};
    }
    // Fired last, since scripts that answer it read the list, level and progress just stored.
    if (m_ui)
        m_ui->FireScriptEvent(m_mode == 1 ? UI_EVENT_UPDATE_XIANLI_STACK : UI_EVENT_UPDATE_XIANLI_WASH, STORED("%d"),
                              m_listCount);
}

void CEquipXianli::Empty() {
    IItemContainer* cells = XianliCells();
    // An empty cell leaves the noted position and drag state untouched.
    if (!cells || !cells->GetItem(ModeCell())) return;
    cells->RemoveItem(ModeCell());
    m_dragState = -1;
    // -1 is the same "no position" that PlaceEmbryo turns away.
    m_cellContainer = m_cellIndex = -1;
}

// Empties the cell but leaves the mode alone, so the dialog stays open for another embryo.
void CEquipXianli::ClearEquip(double) { Empty(); }

void CEquipXianli::ClearUi() {
    // The mode is reset last: Empty needs it to choose the cell, and IsDialogOpen to decide
    // whether there is a state to leave.
    Empty();
    if (IsDialogOpen()) LeaveDialog(XIANLI_DIALOG_STATE);
    m_mode = -1;
}
