// The equipment split's tables (peers, Lua functions, hooks, results), its
// event rows, the tabs with their buttons and the split requests.
#include "EquipSplit.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "WorkshopRequests.h"
#include "host/HostKeys.h"
#include "host/IAssetry.h"
#include "host/IGoodsbase.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateEquipSplit, CEquipSplit)

BEGIN_EVENT_MAP(CEquipSplit)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_ITEM, ITEM_BEFORE_DROP, OnItemBeforeDrop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_CLIENT, CLIENT_DIALOG_BUTTON, OnDialogButton)
END_EVENT_MAP()

namespace {

// The tabs' controls and their confirm buttons.
const char* const kTabControls[SPLIT_TABS] = {"UI.vistapane.SplitDlg_Refine", "UI.vistapane.SplitDlg_Material"};
const char* const kConfirmButtons[SPLIT_TABS] = {"UI.vistapane.SplitDlg_Refine.ConfirmButton",
                                                 "UI.vistapane.SplitDlg_Material.ConfirmButton"};
// The property that shows a tab.
constexpr int UIVALUE_SHOW_TAB = UIVALUE_PLAY_EFFECT;

}  // namespace

// The own-cell workshops' peers; a miss is not reported, and what needs
// the peer does nothing.
std::span<const CEquipSplit::PeerTable::Row> CEquipSplit::PeerRows() {
    return OwnCellPeerRows(OwnCellPeers::Basic);
}

std::span<const LuaRow> CEquipSplit::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("lua_EquipSplit_OpenUI"), LuaTo<&CEquipSplit::OpenUi>},
        {PLAIN_NAME("lua_EquipSplit_CloseUI"), LuaTo<&CEquipSplit::CloseUi>},
        {PLAIN_NAME("lua_EquipSplit_GetEquipCardNum"), LuaTo<&CEquipSplit::CardCount>},
    };
    return kRows;
}

std::span<const HookRow> CEquipSplit::HookRows() {
    static constexpr auto kRows =
        OwnCellHookRows<CEquipSplit>(std::array<int, 4>{CONTAINER_SPLIT_REFINE, CONTAINER_SPLIT_REFINE_RESULTS,
                                                        CONTAINER_SPLIT_MATERIAL, CONTAINER_SPLIT_MATERIAL_RESULTS},
                                     CellHookOrder::ByKind);
    return kRows;
}

std::span<const ResultRow<CEquipSplit>> CEquipSplit::ResultRows() {
    static constexpr ResultRow<CEquipSplit> kRows[] = {
        {EQUIP_OP_SPLIT_MATERIAL, &CEquipSplit::OnMaterialSplitResult},
        {EQUIP_OP_SPLIT_REFINE, &CEquipSplit::OnRefineSplitResult},
    };
    return kRows;
}

void CEquipSplit::OnStarted() { ReleaseAll(); }

void CEquipSplit::OnStopped() { ReleaseAll(); }

void CEquipSplit::ShowTab(int tab) {
    if (IsTab(tab)) SetControlProperty(m_ui, kTabControls[tab], UIVALUE_SHOW_TAB, 1.0);
}

void CEquipSplit::EnableConfirm(int tab, bool enabled) {
    if (IsTab(tab)) SetControlProperty(m_ui, kConfirmButtons[tab], UIVALUE_ENABLE, enabled ? 1.0 : 0.0);
}

void CEquipSplit::OpenUi(double number) {
    const int tab = TabOf(number);
    if (!IsTab(tab)) return;
    m_dialogOpen = true;
    m_tab = tab;
    EnableConfirm(tab, false);
}

void CEquipSplit::CloseUi(double number) {
    const int tab = TabOf(number);
    if (!IsTab(tab)) return;
    m_dialogOpen = false;
    ReleaseAll();
    EnableConfirm(tab, false);
}

// The cards inlaid in the tab's piece (cut to the holes that take cards), 0 without one.
int CEquipSplit::CardCount(double number) {
    const int tab = TabOf(number);
    if (!IsTab(tab)) return 0;
    CellEquipment piece = EquipmentOf(m_items, m_cells[tab][0].Item());
    if (!piece.data) return 0;
    return static_cast<int>(item_data::ClampCount(bytes::View(piece.data, equip_data::SIZE).I8(equip_data::HOLES_FILLED),
                                                  equip_data::INLAY_ROOM));
}

int CEquipSplit::OnServiceOpen(const Event* e) {
    if (!e) return 0;
    if (e->param2 == FUNC_SPLIT_REFINE) ShowTab(SPLIT_TAB_REFINE);
    if (e->param2 == FUNC_SPLIT_MATERIAL) ShowTab(SPLIT_TAB_MATERIAL);
    return 0;
}

// A bag item dropped onto a tab's piece cell is placed on that tab, one onto
// a result cell is swallowed; a cell dragged out of the dialog is emptied.
int CEquipSplit::OnItemBeforeDrop(const Event* e) {
    if (!e || !m_messages || !m_items) return 0;
    const int source = GroupOf(static_cast<int>(e->param1));
    const int target = GroupOf(static_cast<int>(e->param3));
    if (e->param1 == CONTAINER_BAG) {
        if (target >= 0 && !IsPieceGroup(target)) return 1;
        if (!IsPieceGroup(target) || !m_dialogOpen) return 0;
        IHostItem* item = m_items->GetItem(CONTAINER_BAG, static_cast<int>(e->param2));
        if (item && m_items->GetLockState(item) != 0)
            ShowMessage(TEXT_SPLIT_LOCKED);
        else
            Place(target, static_cast<int>(e->param2));
        return 1;
    }
    if (source < 0) return 0;
    if (IsPieceGroup(source))
        TakeOutPiece(source, static_cast<int>(e->param2));
    else if (OwnedCell* cell = CellAt(static_cast<int>(e->param1), static_cast<int>(e->param2)))
        cell->Release();
    return 1;
}

int CEquipSplit::OnDialogButton(const Event* e) {
    if (!e || e->param1 < SPLIT_BUTTONS_FIRST || e->param1 > SPLIT_BUTTONS_LAST) return 0;
    if (e->param1 == SPLIT_BUTTON_REFINE) SendSplit(SPLIT_TAB_REFINE);
    if (e->param1 == SPLIT_BUTTON_MATERIAL) SendSplit(SPLIT_TAB_MATERIAL);
    return 1;
}

// The split of the tab's piece; nothing goes without one.
void CEquipSplit::SendSplit(int tab) {
    const uint32_t piece = PackItemLocation(m_cells[tab][0].Item());
    if (piece == 0) return;
    EquipOpRequest request(tab == SPLIT_TAB_REFINE ? EQUIP_OP_SPLIT_REFINE : EQUIP_OP_SPLIT_MATERIAL);
    request.Writer().U32(1, piece);
    SendFunctionRequest(this, tab == SPLIT_TAB_REFINE ? FUNC_SPLIT_REFINE : FUNC_SPLIT_MATERIAL, request);
}

// A split's success: the tab's piece is gone, the button off, the results cleared.
int CEquipSplit::OnSplitResult(int tab, const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    ReleaseGroup(tab);
    EnableConfirm(tab, false);
    ShowPreview(tab);
    return 1;
}
