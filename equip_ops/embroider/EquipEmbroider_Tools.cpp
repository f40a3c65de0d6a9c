// The embroidery's tool cursor: a clear, cut or rubbing tool picked in the
// bag arms the cursor with its own cursor name, and applied to a fashion in
// the bag while the dialog is closed opens that tool's tab. Unlike the
// other tool modules, a second pick arms the tool picked (any other pick
// ends the cursor), the pick asks neither the dialogs nor how much of the
// stack dialog cells hold, mouse moves do not bring the cursor back, the
// cursor stays through the application, and a refused application answers
// 0 and leaves the tool armed.
#include "EquipEmbroider.h"

#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "WorkshopDialog.h"
#include "WorkshopTargeting.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IVistapane.h"

namespace {

const char* ToolCursor(int tool) {
    switch (tool) {
    case EMBROID_TOOL_CLEAR: return STORED("EmbroidClearTool");
    case EMBROID_TOOL_CUT: return STORED("EmbroidCutTool");
    default: return STORED("EmbroidRubTool");
    }
}

// The cursor lives as long as the library.
ToolTargeting& Targeting() {
    static ToolTargeting targeting(&ToolCursor, PickRules{PickRules::Repick::StartsOver, false});
    return targeting;
}

// The subclass of each tool, and the tool of a subclass (none: -1).
constexpr int kToolSubclass[] = {EMBROID_SUBCLASS_CLEAR_TOOL, EMBROID_SUBCLASS_CUT_TOOL, EMBROID_SUBCLASS_RUB_TOOL};
int ToolOfSubclass(intptr_t subclass) {
    for (int tool = 0; tool < static_cast<int>(std::size(kToolSubclass)); ++tool)
        if (kToolSubclass[tool] == subclass) return tool;
    return -1;
}

}  // namespace

int CEquipEmbroider::OnItemPicked(const Event* e) {
    if (!e) return 0;
    int container = -1;
    ReadEventCell(e->param2, &container, nullptr);
    const int tool = e->param3 == EMBROID_CLASS ? ToolOfSubclass(e->param4) : -1;
    const bool allowed = m_ui && e->param1 && container == CONTAINER_BAG && tool >= 0;
    return Targeting().OnPicked(m_ui, e, allowed, tool);
}

int CEquipEmbroider::OnItemPickCancel(const Event*) {
    Targeting().Disarm();
    return 0;
}

int CEquipEmbroider::OnCursorQuery(HookRecord record) { return Targeting().OnQueryCursor(m_ui, record); }

int CEquipEmbroider::OnItemApply(const Event* e) {
    if (!e || !m_messages || !m_items) return 0;
    IHostItem* tool = reinterpret_cast<IHostItem*>(e->param1);
    IHostItem* target = reinterpret_cast<IHostItem*>(e->param3);
    int targetContainer = -1;
    ReadEventCell(e->param4, &targetContainer, nullptr);
    ToolTargeting& cursor = Targeting();
    const int mode = cursor.Armed() ? cursor.Kind() : EMBROID_TOOL_NONE;
    const bool ours = tool && target && tool->GetInstance() && target->GetInstance() && targetContainer == CONTAINER_BAG &&
                      mode != EMBROID_TOOL_NONE && m_tab == EMBROID_TAB_CLOSED &&
                      MaterialSubclass(tool) == kToolSubclass[mode];
    ApplyTarget where;
    if (!cursor.BeginApply(m_ui, e, ours, &where, ApplyCursor::Keep)) return 0;

    // The cells are the items' own, as their instances say (or, should an
    // instance name a cell that holds another item, the event's).
    int toolIndex = -1;
    ReadEventCell(e->param2, nullptr, &toolIndex);
    const int fashionCell = CellOfBagItem(target, where.index);
    const int toolCell = CellOfBagItem(tool, toolIndex);
    static constexpr int kNotFashion[] = {TEXT_EMBROID_CLEAR_NOT_FASHION, TEXT_EMBROID_CUT_NOT_FASHION,
                                          TEXT_EMBROID_RUB_NOT_FASHION};
    if (!IsFashion(target)) {
        ShowMessage(kNotFashion[mode]);
        return 0;
    }
    const FashionState state = StateOf(target);
    if (mode != EMBROID_TOOL_CUT) {
        if (state == FashionState::Unreadable) return 0;
        if (state == FashionState::Expired) {
            ShowMessage(mode == EMBROID_TOOL_CLEAR ? TEXT_EMBROID_CLEAR_EXPIRED : TEXT_EMBROID_RUB_EXPIRED);
            return 0;
        }
    }
    int attr = -1;
    int value = -1;
    if (mode == EMBROID_TOOL_RUB) {
        const bytes::View carried = item_data::Instance(tool);
        FashionHole holes[EMBROID_HOLES];
        HolesOf(target, holes);
        for (const FashionHole& hole : holes)
            if (hole.state == FASHION_HOLE_EMBROIDERED && hole.attr == carried.U8(RUB_TOOL_ATTR)) {
                ShowMessage(TEXT_EMBROID_RUB_ATTR_THERE);
                return 0;
            }
        if (HoleMaterialOf(carried.U8(RUB_TOOL_ATTR)) != 0) {
            attr = carried.U8(RUB_TOOL_ATTR);
            value = carried.I32(RUB_TOOL_VALUE);
        }
    }

    static constexpr int kTab[] = {EMBROID_TAB_CLEAR, EMBROID_TAB_CUT, EMBROID_TAB_RUB_TOOL};
    m_tab = kTab[mode];
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_EMBROID, STORED("%d,%d"), m_tab, 1);
    PutFashion(target, fashionCell);
    LockTool(tool, toolCell);
    if (mode == EMBROID_TOOL_RUB) Reference(Cells(), EMBROID_CELL_MATERIAL, CONTAINER_BAG, toolCell);
    RefreshHoles();
    if (m_ui) {
        if (mode == EMBROID_TOOL_CLEAR) m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_CLEAR, STORED(""));
        if (mode == EMBROID_TOOL_CUT) m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_CUT, STORED(""));
        if (mode == EMBROID_TOOL_RUB)
            m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_RUBBING, STORED("%d,%d"), attr, value);
    }
    m_items->CancelTargetUse();
    cursor.Disarm();
    return 1;
}
