// The card inlay's tool cursor: arming it with a card picked in the bag,
// applying it to equipment, the checks of the pair, the confirm box of
// equipment that cannot be repaired, and placing the pair in the dialog.
#include "EquipBeset.h"
#include "EquipCardCompose.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "WorkshopTargeting.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

// The box of equipment that cannot be repaired: OK and Cancel.
constexpr int BOX_STYLE_CONFIRM = 4;

const char* ToolCursor() { return STORED("EquipBesetTool"); }

// The tool cursor lives as long as the library, with its mouse origin.
ToolTargeting& Targeting() {
    static ToolTargeting targeting(&ToolCursor);
    return targeting;
}

bool IsCard(IHostItem* item) { return item && item->GetCategory() == ITEM_CATEGORY_CARD; }

// Some card inlaid in the equipment is of the card's series.
bool HoldsSeries(const bytes::View& data, int cardId) {
    for (size_t i = 0, n = InlayCount(data); i < n; ++i) {
        const int inlaid = InlayCardId(data, i);
        if (inlaid != 0 && inlaid / CARD_SERIES_DIVISOR == cardId / CARD_SERIES_DIVISOR) return true;
    }
    return false;
}

// The card fits the equipment's position.
bool FitsPosition(const bytes::View& equipRecord, const bytes::View& cardRecord) {
    const int position = equipRecord.U8(equip_record::POSITION);
    if (position > EQUIP_POSITION_LAST) return false;
    for (size_t i = 0; i < card_record::POSITION_COUNT; ++i)
        if (cardRecord.U8(card_record::POSITIONS + i) == position) return true;
    return false;
}

}  // namespace

bool CEquipBeset::ComposeDialogOpen() const {
    CEquipCardCompose* compose = CSingleton<CEquipCardCompose>::m_pSingleton;
    return compose && compose->IsDialogOpen();
}

int CEquipBeset::OnPicked(const Event* e) {
    if (!e) return 0;
    int container = -1;
    int index = -1;
    ReadEventCell(e->param2, &container, &index);
    IHostItem* item = reinterpret_cast<IHostItem*>(e->param1);
    const bool allowed = !m_dialogOpen && !ComposeDialogOpen() && container == CONTAINER_BAG && IsCard(item);
    const int answer = Targeting().OnPicked(m_ui, e, allowed);
    if (answer) m_cardSource.Set(CONTAINER_BAG, index);
    return answer;
}

int CEquipBeset::OnApply(const Event* e) {
    ApplyTarget target;
    IHostItem* card = e ? reinterpret_cast<IHostItem*>(e->param1) : nullptr;
    if (!e || !Targeting().BeginApply(m_ui, e, IsCard(card) && e->param4 != 0, &target)) return 0;
    if (target.container == CONTAINER_BAG)
        CheckAndPlace(target.item, target.container, target.index, card, PairStep::Apply);
    else if (target.container == CONTAINER_EQUIPPED)
        ShowMessage(TEXT_BESET_WORN);
    return 1;
}

int CEquipBeset::OnPickCancel(const Event*) {
    Targeting().Disarm();
    return 0;
}

void CEquipBeset::CancelTool() { Targeting().Disarm(); }

int CEquipBeset::OnMouseMove(const Event* e) { return Targeting().OnMouseMove(m_ui, e); }

int CEquipBeset::OnQueryCursor(HookRecord record) { return Targeting().OnQueryCursor(m_ui, record); }

int CEquipBeset::OnCellPress(HookRecord record) { return Targeting().OnPress(m_ui, m_items, record); }

int CEquipBeset::OnDragBegin(HookRecord record) { return Targeting().OnDragBegin(m_ui, m_items, record); }

void CEquipBeset::CheckAndPlace(IHostItem* target, int container, int index, IHostItem* card, PairStep step) {
    if (!m_items || !target || !card) return;
    if (m_items->GetLockState(target) == 1 || m_items->GetLockState(card) == 1) {
        ShowMessage(TEXT_BESET_LOCKED);
        return;
    }
    if (m_items->IsItemExpired(card, false) || m_items->IsItemExpired(target, false)) {
        if (m_messages) m_messages->ShowMessageText(0, MESSAGE_FREE_TEXT, "物品已经过期，不能进行宝石镶嵌");
        return;
    }
    IEquipItem* equip = EquipItemOf(target);
    if (!equip) {
        ShowMessage(ComposeDialogOpen() ? TEXT_BESET_NOT_EQUIPMENT_COMPOSING : TEXT_BESET_NOT_EQUIPMENT);
        return;
    }
    // The card still lies where the tool was armed.
    const Card source = CardOf(m_items->GetItem(m_cardSource.Container(), m_cardSource.Index()));
    if (!Cells() || !source) return;
    const bytes::View record(equip->GetEquipRecord(), equip_record::SIZE);
    if (!equip->HasFreeHole()) {
        ShowMessage(!record.Data() || record.U8(equip_record::TAKES_GEMS) != 0 ? TEXT_BESET_NO_FREE_HOLE
                                                                               : TEXT_BESET_TAKES_NO_CARDS);
        return;
    }
    if (HoldsSeries(item_data::EquipData(target), source.Id())) {
        if (m_tidings) m_tidings->ShowNotice(STORED("装备上已镶嵌同系列的宝石"));
        return;
    }
    if (!FitsPosition(record, source.record)) {
        ShowMessage(TEXT_BESET_WRONG_POSITION);
        return;
    }
    if (step == PairStep::Apply && record.U8(equip_record::REPAIRABLE) == 0) {
        ShowWorkshopBox(m_ui, "此装备为不可修理装备，要进行精炼请确认。", BOX_STYLE_CONFIRM, BESET_BOX_UNREPAIRABLE);
        m_pending.Set(container, index);
        return;
    }
    PlacePair(container, index);
}

int CEquipBeset::OnDialogAnswer(HookRecord record) {
    BoxAnswer answer;
    if (!ReadBoxAnswer(record, &answer) || answer.boxId != BESET_BOX_UNREPAIRABLE) return 0;
    // Only an OK places the equipment, and only after the checks hold for
    // the cells as they are now: the items may have moved, been locked or
    // run out while the box was open.
    if (answer.answer == 1 && m_pending.Has() && m_items)
        CheckAndPlace(m_items->GetItem(m_pending.Container(), m_pending.Index()), m_pending.Container(), m_pending.Index(),
                      m_items->GetItem(m_cardSource.Container(), m_cardSource.Index()), PairStep::Confirmed);
    m_pending.Clear();
    return 0;
}

void CEquipBeset::PlacePair(int container, int index) {
    IItemContainer* cells = Cells();
    if (!cells || container == -1 || index == -1 || !m_cardSource.Has()) return;
    Targeting().Disarm();
    m_dialogOpen = true;
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_BESET, STORED("%d"), 1);
    Reference(cells, BESET_EQUIP_CELL, container, index);
    Reference(cells, BESET_CARD_CELL, m_cardSource.Container(), m_cardSource.Index());
    Refresh();
}
