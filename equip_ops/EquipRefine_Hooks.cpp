// The refine dialog's UI hooks: its cells in the operation container (query,
// tooltip, drawing), placing equipment by drag and right click, the drag
// highlight, the animation painter and the confirm box's answer.
#include <cstdio>

#include "EquipRefine.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "WorkshopUi.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ITickClock.h"
#include "host/UiHooks.h"

namespace {

constexpr uint32_t COUNT_RED = 0xFFFF0000u;
constexpr uint32_t COUNT_WHITE = 0xFFFFFFFFu;
constexpr int HIGHLIGHT_FRAME_MS = 50;
// Bounds the test in OnCellDraw; the hooks shown here only ever set the highlight to cell 0 or to
// -1, which means no highlight.
constexpr int HIGHLIGHT_CELLS = 4;  // cells 0 to 3 can be highlighted

// Null while no module instance exists; the callbacks below then answer 0 without touching the
// record.
CEquipRefine* Module() { return CSingleton<CEquipRefine>::m_pSingleton; }

// The hook table takes plain functions, so these adapters pass the record on to the singleton's
// member function. They look the module up on each call and keep no pointer that could outlive it.
int QueryCell(unsigned char* record, IUiControl*) { return Module() ? Module()->OnQueryCell(record) : 0; }
int CellTooltip(unsigned char* record, IUiControl*) { return Module() ? Module()->OnCellTooltip(record) : 0; }
int CellDraw(unsigned char* record, IUiControl*) { return Module() ? Module()->OnCellDraw(record) : 0; }
int CellDrop(unsigned char* record, IUiControl*) { return Module() ? Module()->OnCellDrop(record) : 0; }
int DragBegin(unsigned char* record, IUiControl*) { return Module() ? Module()->OnDragBegin(record) : 0; }
int DragEnd(unsigned char* record, IUiControl*) { return Module() ? Module()->OnDragEnd(record) : 0; }
int CellRightClick(unsigned char* record, IUiControl*) { return Module() ? Module()->OnCellRightClick(record) : 0; }
// Unlike the other adapters this one hands the control on, because the animation needs its
// rectangle to place the images.
int ControlDraw(unsigned char* record, IUiControl* control) {
    return Module() ? Module()->OnControlDraw(record, control) : 0;
}
int DialogAnswer(unsigned char* record, IUiControl*) { return Module() ? Module()->OnDialogAnswer(record) : 0; }

}  // namespace

void RegisterRefineHooks(IVistapane* ui, int moduleId) {
    // ControlDraw stands in two rows, one for each painted control; OnControlDraw tells them apart
    // by the id in the record. The drop and right-click rows name no container, so those handlers
    // check the containers themselves.
    const HookRow rows[] = {
        {UIHOOK_QUERY_CELL, QueryCell, CONTAINER_OPERATION, 0},
        {UIHOOK_CELL_TOOLTIP, CellTooltip, CONTAINER_OPERATION, 0},
        {UIHOOK_CELL_DRAW, CellDraw, CONTAINER_OPERATION, 0},
        {UIHOOK_CELL_DROP, CellDrop, 0, 0},
        {UIHOOK_DRAG_BEGIN, DragBegin, 0, 0},
        {UIHOOK_DRAG_END, DragEnd, 0, 0},
        {UIHOOK_CELL_RCLICK, CellRightClick, 0, 0},
        {UIHOOK_CONTROL_DRAW, ControlDraw, REFINE_CONTROL_MAIN, 0},
        {UIHOOK_CONTROL_DRAW, ControlDraw, REFINE_CONTROL_SPARK, 0},
        {UIHOOK_DIALOG_ANSWER, DialogAnswer, 0, 0},
    };
    RegisterHooks(ui, moduleId, rows);
}

// Sets switches 1, 2 and 4 of the record and leaves the ones between them as the host filled them
// in.
int CEquipRefine::OnQueryCell(unsigned char* record) {
    if (!g_refine.dialogOpen || !record) return 0;
    record[hook_query_cell::SWITCHES + 1] = 1;
    record[hook_query_cell::SWITCHES + 2] = 1;
    record[hook_query_cell::SWITCHES + 4] = 1;
    return 1;
}

int CEquipRefine::OnCellTooltip(unsigned char* record) {
    if (!g_refine.dialogOpen || !record) return 0;
    int index = bytes::I32(record, hook_tooltip::SIZE, hook_tooltip::INDEX);
    IItemContainer* cells = Cells();
    IHostItem* item = cells ? cells->GetItem(index) : nullptr;
    IItem* object = item ? item->GetItem() : nullptr;
    const char* text = nullptr;
    // An item in the cell supplies its own text. Without one, only cell 0 gets the hint to put
    // equipment there; for an empty stone cell the text stays null and the record's text is left
    // alone.
    if (object)
        text = object->GetTooltip(record, false, 0);
    else if (index == 0)
        text = STORED("请将需要精炼的装备放入此处");
    // The copy is cut to TEXT_SIZE and still terminated. Passing the text through "%s" keeps a
    // percent sign inside it from being read as a format.
    if (text) std::snprintf(reinterpret_cast<char*>(record + hook_tooltip::TEXT), hook_tooltip::TEXT_SIZE, "%s", text);
    return 1;
}

// Paints in layers: the drag highlight first, then the item over it, then the stack count on top.
// Changing the order would hide one behind another.
int CEquipRefine::OnCellDraw(unsigned char* record) {
    if (!g_refine.dialogOpen || !record) return 0;
    bytes::View cell(record, hook_draw::SIZE);
    if (cell.I32(hook_draw::CONTAINER) != CONTAINER_OPERATION) return 0;
    int index = cell.I32(hook_draw::INDEX);
    int highlighted = g_refine.dragHighlight;
    if (highlighted >= 0 && highlighted < HIGHLIGHT_CELLS && index == highlighted && g_refine.highlight) {
        int frames = g_refine.highlight->GetFrameCount();
        uint32_t now = g_refine.clock ? g_refine.clock->GetTimeMs() : 0;
        // The picture follows the clock, not the number of paint calls. With 4 frames at 1330 ms,
        // 1330 / 50 = 26 and 26 % 4 = 2, so frame 2 is drawn. Zero frames would divide by zero,
        // hence the test; the unsigned arithmetic keeps the index from going negative at high
        // clock values.
        int frame = frames > 0 ? static_cast<int>(now / HIGHLIGHT_FRAME_MS % static_cast<uint32_t>(frames)) : 0;
        g_refine.highlight->Draw(cell.I32(hook_draw::X) - 4, cell.I32(hook_draw::Y) - 4, frame);
    }
    IItemContainer* cells = Cells();
    IHostItem* item = cells ? cells->GetItem(index) : nullptr;
    const ItemCellArgs* args = reinterpret_cast<const ItemCellArgs*>(record);
    if (item && item->GetItem())
        item->GetItem()->Draw(args, 0, cell.I32(hook_draw::FLAGS), CONTAINER_OPERATION, 0, 0, 0, 0);
    // The equipment in cell 0 and empty cells carry no count, so drawing ends here for them.
    if (index == 0 || !item || !g_refine.items) return 1;
    if (item->GetCategory() != ITEM_CATEGORY_REFERENCE) {
        g_refine.items->DrawStackCount(args, 0, COUNT_RED, false);
    } else {
        // The number is the total of stones on hand, not what this cell holds. With 5 unbound and
        // 3 bound stones it shows 8 when bound ones are allowed and 5 otherwise. The colour comes
        // from the shortfall attribute of the cell's own reference.
        int onHand = m_stoneCount + (m_boundAllowed ? m_boundStoneCount : 0);
        g_refine.items->DrawStackCount(args, onHand, item->GetAttr(ITEM_ATTR_SHORTFALL) ? COUNT_RED : COUNT_WHITE, false);
    }
    return 1;
}

// Accepts a single move, from the bag to cell 0 of the dialog, and leaves the further checks and
// the return value to PlaceChecked.
int CEquipRefine::OnCellDrop(unsigned char* record) {
    if (!record) return 1;
    if (!g_refine.dialogOpen || !g_refine.items || !g_refine.messages) return 0;
    bytes::View drop(record, hook_drop::SIZE);
    int source = drop.I32(hook_drop::SRC_CONTAINER);
    int index = drop.I32(hook_drop::SRC_INDEX);
    int target = drop.I32(hook_drop::DST_CONTAINER);
    IHostItem* item = g_refine.items->GetItem(source, index);
    if (!item || !item->GetItem()) return 0;
    if (source != CONTAINER_BAG || target != CONTAINER_OPERATION || drop.I32(hook_drop::DST_INDEX) != 0) {
        // Worn equipment dropped on any dialog cell is answered with a message; other unsuitable
        // moves are turned down silently.
        if (source == CONTAINER_EQUIPPED && target == CONTAINER_OPERATION)
            g_refine.messages->ShowMessage(TEXT_FROM_WORN_EQUIPMENT, 0);
        return 0;
    }
    return PlaceChecked(source, index);
}

// Shortcut for the drop: a bag item goes through the same PlaceChecked, so both ways of placing
// obey the same rules. Clicks in other containers are ignored without a message.
int CEquipRefine::OnCellRightClick(unsigned char* record) {
    if (!record || !IsDialogOpen() || !g_refine.items || !g_refine.messages) return 0;
    bytes::View click(record, hook_cell::SIZE);
    int container = click.I32(hook_cell::CONTAINER);
    int index = click.I32(hook_cell::INDEX);
    if (container != CONTAINER_BAG) return 0;
    IHostItem* item = g_refine.items->GetItem(container, index);
    if (!item || !item->GetItem()) return 0;
    return PlaceChecked(container, index);
}

int CEquipRefine::OnDragBegin(unsigned char* record) {
    if (!g_refine.dialogOpen || !record) return 0;
    bytes::View cell(record, hook_cell::SIZE);
    IHostItem* item =
        g_refine.items ? g_refine.items->GetItem(cell.I32(hook_cell::CONTAINER), cell.I32(hook_cell::INDEX)) : nullptr;
    // The conditional applies to the whole test: equipment gives 0, the cell it can be dropped on,
    // while a missing item or another category gives -1.
    g_refine.dragHighlight = item && item->GetCategory() == ITEM_CATEGORY_EQUIP ? 0 : -1;
    return 0;
}

int CEquipRefine::OnDragEnd(unsigned char*) {
    if (g_refine.dialogOpen) g_refine.dragHighlight = -1;
    return 0;
}

int CEquipRefine::OnDialogAnswer(unsigned char* record) {
    BoxAnswer answer;
    // An answer to some other box returns before the pending cell is touched, so this module's
    // question stays open.
    if (!ReadBoxAnswer(record, &answer) || answer.boxId != REFINE_BOX_UNREPAIRABLE) return 0;
    // Only an OK places the equipment, and only after the checks of a drop
    // hold for the cell as it is now: it may have been locked or run out
    // while the box was open.
    if (answer.answer == 1 && m_pending.Has()) PlaceUnlessLockedOrExpired(m_pending.Container(), m_pending.Index());
    // Cleared after a refusal as well as an OK, so a later answer cannot place the same remembered
    // cell again.
    m_pending.Clear();
    return 0;
}
