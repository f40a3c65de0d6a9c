// The refine dialog's UI hooks: its cells in the operation container (query,
// tooltip, drawing), placing equipment by drag and right click, the drag
// highlight and the confirm box's answer. Every write into a hook's record
// goes through the record's bounded writer.
#include "EquipRefine.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "Saturating.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ITickClock.h"
#include "host/UiHooks.h"

namespace {

constexpr uint32_t COUNT_RED = 0xFFFF0000u;
constexpr uint32_t COUNT_WHITE = 0xFFFFFFFFu;
// Each frame of the highlight stays for 50 ms.
constexpr int HIGHLIGHT_FRAME_MS = 50;
constexpr int HIGHLIGHT_CELLS = 4;  // cells 0 to 3 can be highlighted
constexpr int HIGHLIGHT_MARGIN = 4;
// The switches a dialog cell answers to a cell query.
constexpr size_t QUERY_SWITCHES_ON[] = {1, 2, 4};

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

}  // namespace

// Answers 1 when it has handled the query. Switches 0 and 3 are left as the caller set them.
int CEquipRefine::OnQueryCell(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    for (size_t which : QUERY_SWITCHES_ON) record.U8(hook_query_cell::SWITCHES + which, 1);
    return 1;
}

int CEquipRefine::OnCellTooltip(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    // An item in the cell supplies its own tooltip. The hint is for an empty cell 0 alone; other
    // empty cells leave the text unwritten, yet the hook still answers 1.
    int index = Read(record).I32(hook_tooltip::INDEX);
    IItemContainer* cells = Cells();
    IHostItem* item = cells ? cells->GetItem(index) : nullptr;
    IItem* object = item ? item->GetItem() : nullptr;
    const char* text = nullptr;
    if (object)
        text = object->GetTooltip(record.Data(), false, 0);
    else if (index == 0)
        text = STORED("请将需要精炼的装备放入此处");
    if (text) record.Text(hook_tooltip::TEXT, text);
    return 1;
}

// Draws in layers: the highlight, then the item, then the count, so each lies over the one before.
// Cells of other containers are left to others by answering 0.
int CEquipRefine::OnCellDraw(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    bytes::View cell = Read(record);
    if (cell.I32(hook_draw::CONTAINER) != CONTAINER_OPERATION) return 0;
    int index = cell.I32(hook_draw::INDEX);
    IImage* highlight = ImageAt(IMAGE_HIGHLIGHT);
    if (m_dragHighlight >= 0 && m_dragHighlight < HIGHLIGHT_CELLS && index == m_dragHighlight && highlight) {
        int frames = highlight->GetFrameCount();
        uint32_t now = m_clock ? m_clock->GetTimeMs() : 0;
        // At 1030 ms with 8 frames, 1030 / 50 is 20 and 20 % 8 is frame 4. The test for frames
        // keeps the remainder from dividing by zero.
        int frame = frames > 0 ? static_cast<int>(now / HIGHLIGHT_FRAME_MS % static_cast<uint32_t>(frames)) : 0;
        // The image starts 4 units left of and above the cell. The sum saturates, so an extreme
        // coordinate does not wrap round.
        highlight->Draw(sat::Sum(cell.I32(hook_draw::X), -HIGHLIGHT_MARGIN),
                        sat::Sum(cell.I32(hook_draw::Y), -HIGHLIGHT_MARGIN), frame);
    }
    IItemContainer* cells = Cells();
    IHostItem* item = cells ? cells->GetItem(index) : nullptr;
    const ItemCellArgs* args = reinterpret_cast<const ItemCellArgs*>(record.Data());
    if (item && item->GetItem())
        item->GetItem()->Draw(args, 0, cell.I32(hook_draw::FLAGS), CONTAINER_OPERATION, 0, 0, 0, 0);
    // The equipment in cell 0 and empty cells have no count to draw.
    if (index == 0 || !item || !m_items) return 1;
    if (item->GetCategory() != ITEM_CATEGORY_REFERENCE) {
        // An item that is not a reference is the picture FillStones puts in when the bag has no
        // stone, so a red 0 is shown.
        m_items->DrawStackCount(args, 0, COUNT_RED, false);
    } else {
        // With 5 plain and 2 bound stones this shows 7 when bound ones are allowed, otherwise 5.
        // FillStones sets the bound count to 0 where both kinds are one item, so nothing is added
        // twice.
        int onHand = m_stoneCount + (m_boundAllowed ? m_boundStoneCount : 0);
        m_items->DrawStackCount(args, onHand, item->GetAttr(ITEM_ATTR_SHORTFALL) ? COUNT_RED : COUNT_WHITE, false);
    }
    return 1;
}

// Lets through only a drop from the bag onto cell 0 and hands it to PlaceChecked, which answers 1
// whether or not the item was placed. Other drops answer 0.
int CEquipRefine::OnCellDrop(HookRecord record) {
    if (!record.Data()) return 1;
    if (!m_dialogOpen || !m_items || !m_messages) return 0;
    bytes::View drop = Read(record);
    int source = drop.I32(hook_drop::SRC_CONTAINER);
    int index = drop.I32(hook_drop::SRC_INDEX);
    int target = drop.I32(hook_drop::DST_CONTAINER);
    IHostItem* item = m_items->GetItem(source, index);
    if (!item || !item->GetItem()) return 0;
    if (source != CONTAINER_BAG || target != CONTAINER_OPERATION || drop.I32(hook_drop::DST_INDEX) != 0) {
        // Worn equipment gets an explanation; other wrong sources or targets are passed over in
        // silence.
        if (source == CONTAINER_EQUIPPED && target == CONTAINER_OPERATION) ShowMessage(TEXT_FROM_WORN_EQUIPMENT);
        return 0;
    }
    return PlaceChecked(source, index);
}

// A right click names no target cell, so bag items go through the same checks as a drop on cell 0.
int CEquipRefine::OnCellRightClick(HookRecord record) {
    if (!record.Data() || !IsDialogOpen() || !m_items || !m_messages) return 0;
    bytes::View click = Read(record);
    int container = click.I32(hook_cell::CONTAINER);
    int index = click.I32(hook_cell::INDEX);
    if (container != CONTAINER_BAG) return 0;
    IHostItem* item = m_items->GetItem(container, index);
    if (!item || !item->GetItem()) return 0;
    return PlaceChecked(container, index);
}

int CEquipRefine::OnDragBegin(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    bytes::View cell = Read(record);
    IHostItem* item = m_items ? m_items->GetItem(cell.I32(hook_cell::CONTAINER), cell.I32(hook_cell::INDEX)) : nullptr;
    // Only the category is looked at, so cell 0 also lights up for equipment that PlaceChecked
    // will refuse. Any other item switches the highlight off.
    m_dragHighlight = item && item->GetCategory() == ITEM_CATEGORY_EQUIP ? 0 : -1;
    return 0;
}

int CEquipRefine::OnDragEnd(HookRecord) {
    if (m_dialogOpen) m_dragHighlight = -1;
    return 0;
}

int CEquipRefine::OnDialogAnswer(HookRecord record) {
    BoxAnswer answer;
    // Answers for other boxes leave m_pending alone, so the question still open keeps its item.
    if (!ReadBoxAnswer(record, &answer) || answer.boxId != REFINE_BOX_UNREPAIRABLE) return 0;
    // Only an OK places the equipment, and only after the checks of a drop
    // hold for the cell as it is now: it may have been locked or run out
    // while the box was open.
    if (answer.answer == 1 && m_pending.Has()) PlaceUnlessLockedOrExpired(m_pending.Container(), m_pending.Index());
    // Cleared after Cancel as well, so that a later OK cannot place an item left from this box.
    m_pending.Clear();
    return 0;
}
