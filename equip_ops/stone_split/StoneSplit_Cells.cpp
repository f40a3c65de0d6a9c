// The gem removal dialog's cells: cell queries, drawing with the selection,
// tooltips, selecting a card, the removal request and its answer.
#include "Events.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "Saturating.h"
#include "StoneSplit.h"
#include "WorkshopRequests.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

namespace {

// Serves the cells of the open gem removal dialog and carries the selection to the server. The
// query, draw and tooltip hooks act only for the operation container while the dialog is open.
// SelectGem sets m_gemSlot, from which drawing, the card lookup and Confirm all work. Confirm
// joins that slot with the equipment's and the tool's locations in one guarded request, and
// OnSplitResult shows the outcome and resets the dialog.
constexpr int SELECTION_SHIFT = 1;  // the selection is drawn a pixel left of the cell's centre

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

}  // namespace

int CStoneSplit::OnQueryCell(HookRecord record) {
    return m_dialogOpen && SetQuerySwitchesFor(record, CONTAINER_OPERATION, true, false, true) ? 1 : 0;
}

// The item is drawn first so that the selection lies over it.
int CStoneSplit::OnCellDraw(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    const bytes::View cell = Read(record);
    if (cell.I32(hook_draw::CONTAINER) != CONTAINER_OPERATION) return 0;
    const int index = cell.I32(hook_draw::INDEX);
    DrawCellItem(record, ItemInCell(Cells(), index));
    IImage* selection = ImageAt(0);
    // Only x is shifted: a centred x of 98 becomes 97, while y stays centred. Without the image
    // the cell is drawn unmarked.
    if (index == m_gemSlot && selection)
        selection->Draw(sat::Sum(sat::Centred(cell.I32(hook_draw::X), cell.I32(hook_draw::W), selection->GetWidth()),
                                 -SELECTION_SHIFT),
                        sat::Centred(cell.I32(hook_draw::Y), cell.I32(hook_draw::H), selection->GetHeight()), 0);
    return 1;
}

int CStoneSplit::OnCellTooltip(HookRecord record) {
    if (!m_dialogOpen || !record.Data() || Read(record).I32(hook_tooltip::CONTAINER) != CONTAINER_OPERATION) return 0;
    PutItemTooltip(record, ItemInCell(Cells(), Read(record).I32(hook_tooltip::INDEX)), CELL_TOOLTIP_CHARS);
    return 1;
}

// A slot outside 0 to 2 or an empty cell is ignored: the former selection stays and the script
// hears nothing.
void CStoneSplit::SelectGem(int slot) {
    if (slot < 0 || slot >= STONE_SPLIT_CELLS || !ItemInCell(Cells(), slot)) return;
    m_gemSlot = slot;
    RefreshSelection();
}

// The script receives 1 when the selected cell holds an item, otherwise 0.
void CStoneSplit::RefreshSelection() {
    if (!m_dialogOpen || !m_ui) return;
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_STONE_SPLIT, STORED("%d"), ItemInCell(Cells(), m_gemSlot) ? 1 : 0);
}

// The range test keeps the unselected value -1 away from the cell lookup.
Card CStoneSplit::SelectedCard() const {
    return m_gemSlot >= 0 && m_gemSlot < STONE_SPLIT_CELLS ? CardInCell(m_items, Cells(), m_gemSlot) : Card();
}

// The bag may have changed since the pick, so the remembered cell counts only if a removal tool
// still lies there. Otherwise the lowest bag cell with one is taken and remembered: with tools in
// cells 4 and 9 it is 4.
bool CStoneSplit::FindTool() {
    if (m_items && IsRemovalTool(m_items->GetItem(m_toolContainer, m_toolIndex))) return true;
    IItemContainer* bag = m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr;
    for (int index = 0, n = bag ? bag->GetCapacity() : 0; index < n; ++index) {
        if (!IsRemovalTool(bag->GetItem(index))) continue;
        m_toolContainer = CONTAINER_BAG;
        m_toolIndex = index;
        return true;
    }
    Notice(STORED("背包中没有宝石拆除工具"));
    return false;
}

// Fills the 11-byte request: opcode at 0, equipment at 1 to 4, tool at 5 to 8, slot at 9 and a
// zero at 10. All checks come before the first write to the host's send buffer.
void CStoneSplit::Confirm() {
    // A card must be selected: the request names the cell it is taken from.
    if (m_gemSlot < 0) {
        SoftAssert(Host(), kSource, __LINE__);
        return;
    }
    if (!SelectedCard() || m_equipmentContainer == -1) {
        Notice(STORED("请先选择要拆除的宝石"));
        return;
    }
    // FindTool may change the stored tool location, so it must run before that location is written
    // below.
    if (!m_items || !FindTool()) return;
    bytes::Writer out = SendBufferWriter(m_net);
    if (!out.Data()) return;
    // No line below writes byte 10, so its zero comes from here.
    out.Zero(0, stone_split_request::SIZE);
    out.U8(stone_split_request::OPCODE, EQUIP_OP_STONE_SPLIT);
    WriteItemLocation(out, stone_split_request::EQUIPMENT, m_items->ToServerBag(m_equipmentContainer), m_equipmentIndex, 1);
    WriteItemLocation(out, stone_split_request::TOOL, m_items->ToServerBag(m_toolContainer), m_toolIndex, 1);
    out.U8(stone_split_request::SLOT, static_cast<uint8_t>(m_gemSlot));
    // The request already lies in the host's send buffer, so nothing else may be written there
    // before this call.
    SendGuarded(m_lock, m_net, LOCK_TYPE_STONE_SPLIT, MSG_EQUIP, stone_split_request::GUARD_VALUE);
}

// A nonzero result is itself the message number; zero shows the message for success. The dialog is
// reset in both cases, so another attempt starts with the tool again.
int CStoneSplit::OnSplitResult(const EquipResult& result) {
    if (m_messages) m_messages->ShowMessage(result.result != 0 ? result.result : TEXT_STONE_SPLIT_DONE, 0);
    ResetDialog();
    return 1;
}
