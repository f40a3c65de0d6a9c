// The blessing cast's tables (peers, Lua functions, hooks, results), its
// event rows and the dialog's opening and closing.
#include "EquipGodBlessCast.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ModuleKeys.h"
#include "host/HostKeys.h"
#include "host/IAssetry.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateEquipGodBlessCast, CEquipGodBlessCast)

BEGIN_EVENT_MAP(CEquipGodBlessCast)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_ITEM, ITEM_BEFORE_DROP, OnItemBeforeDrop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_CLIENT, CLIENT_DIALOG_BUTTON, OnDialogButton)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_SELECT, OnChoiceSelect)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_CANCEL, OnChoiceCancel)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_CONFIRM, OnChoiceConfirm)
END_EVENT_MAP()

// The own-cell workshops' peers with the effects and notices; a miss is
// not reported, and what needs the peer does nothing.
std::span<const CEquipGodBlessCast::PeerTable::Row> CEquipGodBlessCast::PeerRows() {
    return OwnCellPeerRows(OwnCellPeers::WithEffects);
}

std::span<const LuaRow> CEquipGodBlessCast::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("lua_EquipGodBlessCast_OpenUI"), LuaTo<&CEquipGodBlessCast::OpenUi>},
        {PLAIN_NAME("lua_EquipGodBlessCast_CloseUI"), LuaTo<&CEquipGodBlessCast::CloseUi>},
    };
    return kRows;
}

std::span<const HookRow> CEquipGodBlessCast::HookRows() {
    static constexpr auto kRows =
        OwnCellHookRows<CEquipGodBlessCast>(std::array<int, 1>{CONTAINER_GODBLESS}, CellHookOrder::ByContainer);
    return kRows;
}

std::span<const ResultRow<CEquipGodBlessCast>> CEquipGodBlessCast::ResultRows() {
    static constexpr ResultRow<CEquipGodBlessCast> kRows[] = {
        {EQUIP_OP_GODBLESS_CAST, &CEquipGodBlessCast::OnCastResult},
        {EQUIP_OP_GODBLESS_APPLY, &CEquipGodBlessCast::OnApplyResult},
    };
    return kRows;
}

// A playing effect stops with the module; the cell's reference goes back.
void CEquipGodBlessCast::OnStopped() {
    m_effect.Stop(m_glintry);
    m_cell.Release();
}

void CEquipGodBlessCast::CloseUi() {
    m_dialogOpen = false;
    m_charmChoice = CharmChoice::NotChosen;
    m_cell.Release();
}

int CEquipGodBlessCast::OnServiceOpen(const Event* e) {
    if (e->param2 == FUNC_GODBLESS_CAST && m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_GODBLESS, STORED("%d"), 1);
    return 0;
}

// An item dropped between cells: one from the bag onto the dialog's cell is
// placed (when the checks let it), one dragged out of the cell leaves it.
int CEquipGodBlessCast::OnItemBeforeDrop(const Event* e) {
    if (!m_messages || !m_items || !m_dialogOpen) return 0;
    const intptr_t source = e->param1;
    const intptr_t target = e->param3;
    if (source == CONTAINER_BAG && target == CONTAINER_GODBLESS) {
        PlaceChecked(static_cast<int>(e->param2));
        return 1;
    }
    if (source == CONTAINER_GODBLESS) {
        Clear();
        return 1;
    }
    return 0;
}

int CEquipGodBlessCast::OnDialogButton(const Event* e) {
    if (e->param1 == GODBLESS_BUTTON_CAST) {
        SendCast();
        return 1;
    }
    if (e->param1 == GODBLESS_BUTTON_APPLY) {
        SendApply();
        return 1;
    }
    return 0;
}

int CEquipGodBlessCast::OnChoiceSelect(const Event* e) {
    if (!ReadChoice(e, GODBLESS_CHOICE_TAG, nullptr)) return 0;
    ReplyChoice(this, 1);
    return 1;
}

int CEquipGodBlessCast::OnChoiceCancel(const Event* e) {
    if (!ReadChoice(e, GODBLESS_CHOICE_TAG, nullptr)) return 0;
    m_charmChoice = CharmChoice::NotChosen;
    ShowMaterialText();
    return 1;
}

int CEquipGodBlessCast::OnChoiceConfirm(const Event* e) {
    int option = 0;
    if (!ReadChoice(e, GODBLESS_CHOICE_TAG, &option)) return 0;
    m_charmChoice = option == 1 ? CharmChoice::BoundFirst : CharmChoice::Unbound;
    ShowMaterialText();
    return 1;
}
