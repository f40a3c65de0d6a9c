// The wash and raise module's tables (peers, Lua functions, hooks, results),
// its event rows, the dialogs' opening and closing and the costs the UI
// script reads.
#include "EquipRaise.h"

#include <lua.hpp>

#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "host/HostKeys.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IGoodsbase.h"
#include "host/ILuaTableHelper.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateEquipRaise, CEquipRaise)

BEGIN_EVENT_MAP(CEquipRaise)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_ITEM, ITEM_BEFORE_DROP, OnItemBeforeDrop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_SERVER, MSG_PACKAGE, OnPackageMsg)
EVENT_ROW(EVT_CLIENT, CLIENT_DIALOG_BUTTON, OnDialogButton)
EVENT_ROW(EVT_MSGBOX, MSGBOX_ANSWER, OnMessageBoxAnswer)
END_EVENT_MAP()

// The own-cell workshops' peers; one soft assert when any is missing.
std::span<const CEquipRaise::PeerTable::Row> CEquipRaise::PeerRows() {
    return OwnCellPeerRows(OwnCellPeers::BasicReported);
}

std::span<const LuaRow> CEquipRaise::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("lua_OpenEquipWashUI"), LuaTo<&CEquipRaise::OpenWashUi>},
        {PLAIN_NAME("lua_OpenEquipRaiseUI"), LuaTo<&CEquipRaise::OpenRaiseUi>},
        {PLAIN_NAME("lua_GetEquipRaiseInfo"), LuaTo<&CEquipRaise::PushRaiseInfo>},
    };
    return kRows;
}

std::span<const HookRow> CEquipRaise::HookRows() {
    static constexpr auto kRows =
        OwnCellHookRows<CEquipRaise>(std::array<int, 2>{CONTAINER_EQUIP_WASH, CONTAINER_EQUIP_RAISE}, CellHookOrder::ByContainer);
    return kRows;
}

std::span<const ResultRow<CEquipRaise>> CEquipRaise::ResultRows() {
    static constexpr ResultRow<CEquipRaise> kRows[] = {
        {EQUIP_OP_WASH, &CEquipRaise::OnWashResult},
        {EQUIP_OP_RAISE, &CEquipRaise::OnRaiseResult},
    };
    return kRows;
}

void CEquipRaise::OnStarted() {
    if (m_tables) m_costTable = m_tables->GetTable(RAISE_COST_TABLE);
}

// The cells' references go back with the module.
void CEquipRaise::OnStopped() {
    for (OwnedCell& cell : m_cells) cell.Release();
    for (int& index : m_bagIndex) index = -1;
}

void CEquipRaise::OpenWashUi(double open) {
    m_washMode = open != 0;
    Opened(m_washMode);
}

void CEquipRaise::OpenRaiseUi(double open) {
    m_raiseMode = open != 0;
    Opened(m_raiseMode);
}

// Opening shows the button and the success rate; closing empties the cells.
void CEquipRaise::Opened(bool open) {
    m_dialogOpen = open;
    if (!open) {
        ReleaseAll();
        return;
    }
    UpdateButton();
    ShowSuccessRate();
}

// The costs and rates as a table of the UI script, nil without them.
int CEquipRaise::PushRaiseInfo(lua_State* L) {
    bytes::View row = CostRow();
    ILuaTableHelper* table = m_ui ? m_ui->GetLuaHelper() : nullptr;
    if (!row.Data() || !table) {
        lua_pushnil(L);
        return 1;
    }
    const struct {
        const char* name;
        size_t offset;
    } fields[] = {
        {"WashMoney", raise_cost_row::WASH_MONEY},
        {"RaiseMoney", raise_cost_row::RAISE_MONEY},
        {"WashItemNum", raise_cost_row::WASH_ITEM_NUM},
        {"RaiseItemNum", raise_cost_row::RAISE_ITEM_NUM},
        {"WashLV1Rate", raise_cost_row::WASH_RATES},
        {"WashLV2Rate", raise_cost_row::WASH_RATES + 4},
        {"WashLV3Rate", raise_cost_row::WASH_RATES + 8},
        {"WashAddRate", raise_cost_row::WASH_ADD_RATE},
    };
    lua_createtable(L, 0, 0);
    for (const auto& field : fields) table->SetNumberField(L, field.name, row.I32(field.offset), -1);
    return 1;
}

int CEquipRaise::OnServiceOpen(const Event* e) {
    if (!e || (e->param2 != FUNC_EQUIP_WASH && e->param2 != FUNC_EQUIP_RAISE)) return 0;
    if (m_ui)
        m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_RAISE, STORED("%d"),
                              e->param2 == FUNC_EQUIP_WASH ? RAISE_OPEN_WASH : RAISE_OPEN_RAISE);
    ShowStoneCount();
    return 0;
}

// A bag item dropped onto a cell goes there when the checks let it; a cell
// dragged out of the dialog is emptied (and with the piece, every cell).
int CEquipRaise::OnItemBeforeDrop(const Event* e) {
    if (!e || !m_dialogOpen) return 0;
    if (e->param1 == CONTAINER_BAG && IsDialogContainer(static_cast<int>(e->param3))) {
        Place(static_cast<int>(e->param4), static_cast<int>(e->param2));
        return 1;
    }
    if (IsDialogContainer(static_cast<int>(e->param1)) && IsCell(static_cast<int>(e->param2)))
        ReleaseCell(static_cast<int>(e->param2));
    return 0;
}

int CEquipRaise::OnPackageMsg(const Event*) {
    if (m_dialogOpen) ShowStoneCount();
    return 0;
}

int CEquipRaise::OnDialogButton(const Event* e) {
    if (!e || (e->param1 != RAISE_BUTTON_WASH && e->param1 != RAISE_BUTTON_RAISE)) return 0;
    Press(static_cast<int>(e->param1));
    return 1;
}

int CEquipRaise::OnMessageBoxAnswer(const Event* e) {
    bool ok = false;
    if (ReadConfirmAnswer(e, RAISE_BOX_WASH, &ok)) {
        if (ok) SendWash();
        return 1;
    }
    if (ReadConfirmAnswer(e, RAISE_BOX_RAISE, &ok)) {
        if (ok) SendRaise();
        return 1;
    }
    return 0;
}
