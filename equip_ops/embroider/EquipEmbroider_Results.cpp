// The embroidery's results: each success shows its message, brings the
// fashion's cell back to the fashion's bag cell and shows its holes anew;
// the re-roll keeps what it rolled, the transfer makes its result item.
#include "EquipEmbroider.h"

#include <cstring>

#include "IWareloft.h"
#include "ItemRecords.h"
#include "WorkshopDialog.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

// Handles the server's answers to the embroidery requests. Each handler first asks Succeeded,
// which needs both the message and UI peers, so the handlers use m_ui afterwards without a test of
// their own. A success then updates the staged cells, and most handlers fire a script event that
// has the dialog redraw. The rolled attribute and value outlive their handler: OnRubResult stores
// them and OnRubApplyResult drops them. Every handler returns 0, whether the request succeeded or
// not.
bool CEquipEmbroider::Succeeded(const EquipResult& result, bool showFailure) const {
    if (!m_messages || !m_ui) return false;
    if (result.result != 0) {
        // A nonzero result is itself the message number: a result of 7 shows message 7.
        if (showFailure) ShowMessage(result.result);
        return false;
    }
    return true;
}

// For results that leave the fashion staged. OnSplitResult does not come here, because it releases
// the fashion instead.
void CEquipEmbroider::AfterHoleChange() {
    RebindFashion();
    RefreshHoles();
}

int CEquipEmbroider::OnSplitResult(const EquipResult& result) {
    if (!Succeeded(result, true)) return 0;
    ShowMessage(TEXT_EMBROID_SPLIT_DONE);
    IItemContainer* cells = Cells();
    // Both the source fashion and the split result leave the dialog. The test skips a cell that is
    // already empty.
    for (int cell : {EMBROID_CELL_FASHION, EMBROID_CELL_SPLIT_RESULT})
        if (ItemInCell(cells, cell)) cells->RemoveItem(cell);
    ReleaseFashion();
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_SPLIT, STORED("%d,%d,'%s'"), -1, -1, "");
    return 0;
}

int CEquipEmbroider::OnOpenHoleResult(const EquipResult& result) {
    if (!Succeeded(result, true)) return 0;
    ShowMessage(TEXT_EMBROID_OPEN_DONE);
    AfterHoleChange();
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_OPEN, STORED("%d"), 1);
    return 0;
}

// The material's cell plays the animation once.
int CEquipEmbroider::OnEmbroidResult(const EquipResult& result) {
    if (!Succeeded(result, true)) return 0;
    ShowMessage(TEXT_EMBROID_EMBROID_DONE);
    AfterHoleChange();
    // Index 0 set to 0 plays its cell, and -1 at index 1 keeps the other still; OnRubResult sets
    // both to 0.
    m_animation[0] = 0;
    m_animation[1] = -1;
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID, STORED("%d"), 1);
    return 0;
}

int CEquipEmbroider::OnClearResult(const EquipResult& result) {
    if (!Succeeded(result, true)) return 0;
    ShowMessage(TEXT_EMBROID_CLEAR_DONE);
    ReleaseTool();
    AfterHoleChange();
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_CLEAR, STORED(""));
    ShowMessage(TEXT_EMBROID_DONE);
    return 0;
}

int CEquipEmbroider::OnCutResult(const EquipResult& result) {
    if (!Succeeded(result, true)) return 0;
    ShowMessage(TEXT_EMBROID_CUT_DONE);
    ReleaseTool();
    AfterHoleChange();
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_CUT, STORED(""));
    return 0;
}

int CEquipEmbroider::OnToolResult(const EquipResult& result) {
    // A refusal is passed over without a message here, unlike in the clear, cut and rub handlers.
    if (!Succeeded(result, false)) return 0;
    ShowMessage(TEXT_EMBROID_TOOL_DONE);
    // The second argument is 0 here; OnItemApply passes 1 when it opens a tab with a fashion
    // already picked.
    m_ui->FireScriptEvent(UI_EVENT_OPEN_EMBROID, STORED("%d,%d"), EMBROID_TAB_RUB_TOOL, 0);
    return 0;
}

// Both cells play the animation once.
int CEquipEmbroider::OnRubResult(const EquipResult& result) {
    if (!Succeeded(result, true)) return 0;
    AfterHoleChange();
    // The attribute is read as a signed byte, so 0xFF becomes -1, while the value is unsigned and
    // 0xFFFF stays 65535.
    m_rolledAttr = result.body.I8(embroid_result::ROLLED_ATTR);
    m_rolledValue = result.body.U16(embroid_result::ROLLED_VALUE);
    m_animation[0] = 0;
    m_animation[1] = 0;
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID, STORED("%d"), 1);
    return 0;
}

int CEquipEmbroider::OnRubApplyResult(const EquipResult& result) {
    if (!Succeeded(result, true)) return 0;
    ShowMessage(TEXT_EMBROID_RUB_KEPT);
    AfterHoleChange();
    // Reached only on success, so a refused apply keeps the roll.
    ClearRubResult();
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID, STORED("%d"), 1);
    return 0;
}

// The staged fashions go back to the bag; the transferred fashion as the
// server made it becomes the panel's result item, in place of the last one.
int CEquipEmbroider::OnTransferResult(const EquipResult& result) {
    if (!Succeeded(result, false) || !m_items) return 0;
    m_items->ClearPutSlots();
    ShowMessage(TEXT_EMBROID_DONE);
    unsigned char instance[item_instance::SIZE] = {};
    const bytes::View made = result.body.Sub(embroid_result::INSTANCE, item_instance::SIZE);
    if (made.Data()) std::memcpy(instance, made.Data(), made.Size());
    // The old result goes before the new item is created, so a failed creation leaves no result
    // item rather than the one from the last transfer.
    m_items->SetPutResultItem(nullptr);
    // The id comes from the local copy, which starts as zeros: if the reply held no instance, the
    // id is 0.
    const int id = bytes::I32(instance, sizeof instance, item_instance::ITEM_ID);
    IHostItem* item = m_items->CreateItem(ITEM_CATEGORY_EQUIP, id);
    if (!item) return 0;
    item->SetInstance(instance, item_instance::SIZE);
    m_items->SetPutResultItem(item);
    return 0;
}
