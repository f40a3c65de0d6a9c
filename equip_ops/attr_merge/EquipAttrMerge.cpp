// The attribute merge's tables (peers, Lua functions, hooks, results), its
// event rows and the dialog's opening and closing.
#include "EquipAttrMerge.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "host/HostKeys.h"
#include "host/IAssetry.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateEquipAttrMerge, CEquipAttrMerge)

BEGIN_EVENT_MAP(CEquipAttrMerge)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_ITEM, ITEM_BEFORE_DROP, OnItemBeforeDrop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_CLIENT, CLIENT_DIALOG_BUTTON, OnDialogButton)
EVENT_ROW(EVT_MSGBOX, MSGBOX_ANSWER, OnMessageBoxAnswer)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_CONFIRM, OnChoiceConfirm)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_SELECT, OnChoiceSelect)
END_EVENT_MAP()

// The own-cell workshops' peers with the effects and notices; a miss is
// not reported, and what needs the peer does nothing.
std::span<const CEquipAttrMerge::PeerTable::Row> CEquipAttrMerge::PeerRows() {
    return OwnCellPeerRows(OwnCellPeers::WithEffects);
}

std::span<const LuaRow> CEquipAttrMerge::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("lua_EquipAttrMerge_OpenUI"), LuaTo<&CEquipAttrMerge::OpenUi>},
        {PLAIN_NAME("lua_EquipAttrMerge_CloseUI"), LuaTo<&CEquipAttrMerge::CloseUi>},
    };
    return kRows;
}

std::span<const HookRow> CEquipAttrMerge::HookRows() {
    static constexpr auto kRows =
        OwnCellHookRows<CEquipAttrMerge>(std::array<int, 1>{CONTAINER_ATTR_MERGE}, CellHookOrder::ByContainer);
    return kRows;
}

std::span<const ResultRow<CEquipAttrMerge>> CEquipAttrMerge::ResultRows() {
    static constexpr ResultRow<CEquipAttrMerge> kRows[] = {
        {EQUIP_OP_ATTR_MERGE, &CEquipAttrMerge::OnMergeResult},
        {EQUIP_OP_ATTR_MERGE_PREVIEW, &CEquipAttrMerge::OnPreviewResult},
    };
    return kRows;
}

void CEquipAttrMerge::OnStarted() {
    if (m_tables) m_gradeTable = m_tables->GetTable(MERGE_GRADE_TABLE);
}

// A playing effect stops with the module; the cells' items go back.
void CEquipAttrMerge::OnStopped() {
    m_effect.Stop(m_glintry);
    for (int cell = 0; cell < MERGE_CELLS; ++cell) ReleaseCell(cell);
}

void CEquipAttrMerge::OpenUi() {
    m_dialogOpen = true;
    UpdateButtons();
}

void CEquipAttrMerge::CloseUi() {
    m_dialogOpen = false;
    for (int cell = 0; cell < MERGE_CELLS; ++cell) ReleaseCell(cell);
}

int CEquipAttrMerge::OnServiceOpen(const Event* e) {
    if (e && e->param2 == FUNC_ATTR_MERGE && m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_MERGE, STORED("%d"), 1);
    return 0;
}

// A bag item dropped onto a cell goes there when it fits it; a cell dragged
// out of the dialog is emptied, and with a piece the preview goes too.
int CEquipAttrMerge::OnItemBeforeDrop(const Event* e) {
    if (!e || !m_dialogOpen) return 0;
    if (e->param1 == CONTAINER_BAG && e->param3 == CONTAINER_ATTR_MERGE) {
        Place(static_cast<int>(e->param4), static_cast<int>(e->param2));
        return 1;
    }
    const int cell = static_cast<int>(e->param2);
    if (e->param1 == CONTAINER_ATTR_MERGE && IsDialogCell(cell)) {
        ReleaseCell(cell);
        if (cell != MERGE_CELL_PREVIEW) ReleaseCell(MERGE_CELL_PREVIEW);
        UpdateButtons();
        if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_MERGE, STORED("'%s', '%s', '%s', '%s'"), "", "", "", "");
    }
    return 0;
}

int CEquipAttrMerge::OnDialogButton(const Event* e) {
    if (!e || e->param1 != MERGE_BUTTON_START || !m_messages) return 0;
    StartMerge();
    return 1;
}

int CEquipAttrMerge::OnMessageBoxAnswer(const Event* e) {
    bool ok = false;
    if (!ReadConfirmAnswer(e, MERGE_BOX_CONFIRM, &ok)) return 0;
    if (ok) SendMergeRequest();
    return 1;
}

int CEquipAttrMerge::OnChoiceConfirm(const Event* e) {
    if (!ReadChoice(e, MERGE_CHOICE_TAG, nullptr)) return 0;
    SendMergeRequest();
    return 1;
}

// The player's choice of scrolls: the request is built for it and the
// dialog is told whether the bag holds enough of them.
int CEquipAttrMerge::OnChoiceSelect(const Event* e) {
    int option = 0;
    if (!ReadChoice(e, MERGE_CHOICE_TAG, &option) || !m_items) return 0;
    m_boundFirst = option == 1;
    bool shortOfScrolls = false;
    ReplyChoice(this, BuildMergeRequest(&shortOfScrolls) ? 1 : 0);
    return 1;
}
