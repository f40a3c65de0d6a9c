/*
 * Keeps the state of a tool cursor from the pick of a tool to its use on a target. OnPicked arms
 * it and stores the tool's cell and kind; while armed, the cursor query and mouse moves show the
 * tool, and a press or drag over an item restores the normal cursor without disarming. BeginApply
 * hands out the target but leaves the tool armed, so the module must call Disarm once the
 * application succeeds.
 */
#include "WorkshopTargeting.h"

#include "Bytes.h"
#include "IEventListener.h"
#include "IWareloft.h"
#include "Saturating.h"
#include "host/IHostItem.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

namespace {

// A cell {int container; int index} that an item event points at.
constexpr size_t CELL_CONTAINER = 0;
constexpr size_t CELL_INDEX = 4;
constexpr size_t CELL_SIZE = 8;

bytes::View CellOf(intptr_t pointer) { return bytes::View(reinterpret_cast<const void*>(pointer), CELL_SIZE); }

constexpr int TOOL_CURSOR_THRESHOLD = 5;  // pixels

}  // namespace

bool ReadEventCell(intptr_t pointer, int* container, int* index) {
    if (!pointer) return false;
    bytes::View cell = CellOf(pointer);
    if (container) *container = cell.I32(CELL_CONTAINER);
    if (index) *index = cell.I32(CELL_INDEX);
    return true;
}

const char* ToolTargeting::CursorName() const {
    // Each constructor sets one of the two functions and leaves the other null, so this test tells
    // which kind of module it is.
    if (m_cursorOfKind) return m_cursorOfKind(m_kind);
    return m_cursorName ? m_cursorName() : "";
}

int ToolTargeting::OnPicked(IVistapane* ui, const Event* e, bool allowed, int kind) {
    if (!e) return 0;
    if (m_armed) {
        // Disarmed before any check, so a second pick that is refused below also leaves the tool
        // unarmed.
        m_armed = false;
        if (m_rules.repick == PickRules::Repick::Disarms) return 0;
    }
    IHostItem* item = reinterpret_cast<IHostItem*>(e->param1);
    if (!allowed || !item) return 0;
    // With a count of 3, a stack with 3 units referenced is refused and one with 2 is taken.
    if (m_rules.needsFreeUnit && item->GetAttr(ITEM_ATTR_REFERENCED) == item->GetAttr(ITEM_ATTR_COUNT)) return 0;
    bytes::View cell = CellOf(e->param2);
    m_sourceContainer = cell.I32(CELL_CONTAINER);
    m_sourceIndex = cell.I32(CELL_INDEX);
    // Set before CursorName() is called below, which picks the cursor by this kind.
    m_kind = kind;
    m_armed = true;
    if (ui) ui->SetCursor(CursorName());
    return 1;
}

int ToolTargeting::OnQueryCursor(IVistapane* ui, const HookRecord& record) const {
    if (!m_armed || !record.Data()) return 0;
    record.U8(hook_cursor::ANSWERED, 1);
    if (ui) ui->SetQueryCursor(CursorName());
    return 1;
}

// True when the normal cursor came back over an item while armed.
int ToolTargeting::Reset(IVistapane* ui, IWareloft* items, const HookRecord& record) const {
    if (!m_armed || !record.Data() || !items) return 0;
    bytes::View cell(record.Data(), record.Size());
    if (!items->GetItem(cell.I32(hook_cell::CONTAINER), cell.I32(hook_cell::INDEX))) return 0;
    if (ui) ui->ResetCursor();
    return 1;
}

int ToolTargeting::OnPress(IVistapane* ui, IWareloft* items, const HookRecord& record) const {
    // The result is dropped on purpose: the press answers 0 even when the cursor was restored,
    // while a drag passes the result on.
    Reset(ui, items, record);
    return 0;
}

int ToolTargeting::OnDragBegin(IVistapane* ui, IWareloft* items, const HookRecord& record) const {
    return Reset(ui, items, record);
}

int ToolTargeting::OnMouseMove(IVistapane* ui, const Event* e) {
    if (!e) return 0;
    uint32_t position = static_cast<uint32_t>(e->param2);
    // For example, 0x00C80064 gives x = 100 and y = 200.
    int x = static_cast<int>(position & 0xFFFF);
    int y = static_cast<int>(position >> 16 & 0xFFFF);
    // Done ahead of the armed test, so the origin is taken from the first move even when no tool
    // is armed.
    if (!m_hasOrigin) {
        m_hasOrigin = true;
        m_originX = x;
        m_originY = y;
    }
    if (!m_armed) return 0;
    int distance = sat::Distance(m_originX, m_originY, x, y);
    // A distance of exactly 5 still counts as near; 6 shows the tool.
    if (distance <= TOOL_CURSOR_THRESHOLD) return 0;
    if (ui) ui->SetCursor(CursorName());
    return 1;
}

bool ToolTargeting::BeginApply(IVistapane* ui, const Event* e, bool cursorIsTool, ApplyTarget* target,
                               ApplyCursor cursor) {
    // All conditions come before the cursor reset, so a refused application changes neither the
    // cursor nor *target.
    if (!e || !cursorIsTool || !e->param3 || !m_armed) return false;
    if (ui && cursor == ApplyCursor::Reset) ui->ResetCursor();
    if (target) {
        bytes::View cell = CellOf(e->param4);
        target->item = reinterpret_cast<IHostItem*>(e->param3);
        target->container = cell.I32(CELL_CONTAINER);
        target->index = cell.I32(CELL_INDEX);
    }
    return true;
}
