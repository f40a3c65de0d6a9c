// The embroidery module's tables (peers, Lua functions, hooks, the image,
// results), its event rows, the tabs and the Lua functions of its state.
#include "EquipEmbroider.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ModuleKeys.h"
#include "WorkshopDialog.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ILuaTableHelper.h"
#include "host/INetSender.h"
#include "host/IRenderer.h"
#include "host/ITickClock.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Registers the embroidery dialog with the workshop frame and keeps the state that its tabs share.
// An NPC service event picks a tab and tells the UI script, the script calls back through the Lua
// table to place, query and send, and the server's answers return through the result table. m_tab
// is both the current tab and the open flag. m_fashionCell and m_toolCell hold the bag cells of
// the placed items, with -1 for none, and the three m_rolled values hold a rub result until it is
// cleared. Code that adds a step has to respect these -1 markers.
EXPORT_MODULE_FACTORY(CreateEquipEmbroider, CEquipEmbroider)

BEGIN_EVENT_MAP(CEquipEmbroider)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_ITEM, ITEM_PICKED, OnItemPicked)
EVENT_ROW(EVT_ITEM, ITEM_APPLY, OnItemApply)
EVENT_ROW(EVT_ITEM, ITEM_PICK_CANCEL, OnItemPickCancel)
END_EVENT_MAP()

CEquipEmbroider::CEquipEmbroider() : m_openHole(EQUIP_OP_EMBROID_OPEN) {}

// There is no separate open flag, so storing EMBROID_TAB_CLOSED through SetTab is what closes the
// dialog for this module.
bool CEquipEmbroider::IsDialogOpen() { return m_tab != EMBROID_TAB_CLOSED; }

// One report for every peer but the account lock.
std::span<const CEquipEmbroider::PeerTable::Row> CEquipEmbroider::PeerRows() {
    using P = PeerTable;
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipEmbroider::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipEmbroider::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        P::Peer<&CEquipEmbroider::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipEmbroider::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipEmbroider::m_clock>(STORED_NAME(HOSTKEY_TICK_CLOCK)).Back4().InGroup(1),
        P::Peer<&CEquipEmbroider::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::Peer<&CEquipEmbroider::m_lock>(STORED_NAME(HOSTKEY_VAULTKEY)),
        P::Peer<&CEquipEmbroider::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)).InGroup(1),
        P::GroupReport(1),
    };
    return kRows;
}

std::span<const LuaRow> CEquipEmbroider::LuaRows() {
    // GetHoleInfo and GetShuttleCost are bound with LuaTo and count their arguments themselves,
    // because a wrong count has to answer nil. A method that takes lua_State pushes its own
    // results; one that returns a plain int leaves that to the binding.
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_Embroid_SetBusyState"), LuaToExactly<&CEquipEmbroider::SetBusyState>},
        {STORED_NAME("lua_Embroid_ClearCell"), LuaToExactly<&CEquipEmbroider::ClearCell>},
        {STORED_NAME("lua_Embroid_ReleaseFashion"), LuaTo<&CEquipEmbroider::ReleaseFashion>},
        {STORED_NAME("lua_Embroid_GetHoleInfo"), LuaTo<&CEquipEmbroider::GetHoleInfo>},
        {STORED_NAME("lua_Embroid_SetTab"), LuaToExactly<&CEquipEmbroider::SetTab>},
        {STORED_NAME("lua_Embroid_Split"), LuaTo<&CEquipEmbroider::SendSplitRequest>},
        {STORED_NAME("lua_Embroid_GetShuttleCost"), LuaTo<&CEquipEmbroider::GetShuttleCost>},
        {STORED_NAME("lua_Embroid_OpenHole"), LuaToExactly<&CEquipEmbroider::SendOpenHoleRequest>},
        {STORED_NAME("lua_Embroid_Embroider"), LuaToExactly<&CEquipEmbroider::SendEmbroidRequest>},
        {STORED_NAME("lua_Embroid_ReleaseTool"), LuaTo<&CEquipEmbroider::ReleaseTool>},
        {STORED_NAME("lua_Embroid_ClearHole"), LuaToExactly<&CEquipEmbroider::SendClearRequest>},
        {STORED_NAME("lua_Embroid_CutHole"), LuaToExactly<&CEquipEmbroider::SendCutRequest>},
        {STORED_NAME("lua_Embroid_ApplyTool"), LuaToExactly<&CEquipEmbroider::SendToolRequest>},
        {STORED_NAME("lua_Embroid_HasFashion"), LuaTo<&CEquipEmbroider::HasFashion>},
        {STORED_NAME("lua_Embroid_Rub"), LuaToExactly<&CEquipEmbroider::SendRubRequest>},
        {STORED_NAME("lua_Embroid_ClearRubResult"), LuaTo<&CEquipEmbroider::ClearRubResult>},
        {STORED_NAME("lua_Embroid_GetRubResult"), LuaTo<&CEquipEmbroider::GetRubResult>},
        {STORED_NAME("lua_Embroid_ApplyRub"), LuaToExactly<&CEquipEmbroider::SendRubApplyRequest>},
        {STORED_NAME("lua_Embroid_SetAnimation"), LuaToExactly<&CEquipEmbroider::SetAnimation>},
        {STORED_NAME("lua_Embroid_IsToolBound"), LuaTo<&CEquipEmbroider::IsToolBound>},
        {STORED_NAME("lua_Embroid_IsFashionBound"), LuaTo<&CEquipEmbroider::IsFashionBound>},
        {PLAIN_NAME("lua_SendAttrChangeReqToSvr"), LuaTo<&CEquipEmbroider::SendTransferRequest>},
    };
    return kRows;
}

std::span<const HookRow> CEquipEmbroider::HookRows() {
    // Cell query and cell draw have two rows each, since the dialog shows cells of two containers:
    // the operation container and the one of the transfer tab. The tooltip handler serves the
    // transfer container alone. A further container would need its own rows here.
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_CELL_DROP, &CEquipEmbroider::OnCellDrop>(0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipEmbroider::OnCellRightClick>(0),
        NoOpHook(UIHOOK_CELL_CLICK, 0),
        Hook<UIHOOK_QUERY_CELL, &CEquipEmbroider::OnCellQuery>(CONTAINER_OPERATION),
        Hook<UIHOOK_QUERY_CELL, &CEquipEmbroider::OnCellQuery>(CONTAINER_EMBROID_TRANSFER),
        Hook<UIHOOK_CELL_DRAW, &CEquipEmbroider::OnCellDraw>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_DRAW, &CEquipEmbroider::OnCellDraw>(CONTAINER_EMBROID_TRANSFER),
        Hook<UIHOOK_QUERY_CURSOR, &CEquipEmbroider::OnCursorQuery>(0),
        Hook<UIHOOK_DIALOG_ANSWER, &CEquipEmbroider::OnConfirmOpenHole>(0),
        Hook<UIHOOK_CELL_TOOLTIP, &CEquipEmbroider::OnCellTooltip>(CONTAINER_EMBROID_TRANSFER),
    };
    return kRows;
}

std::span<const ImageRow> CEquipEmbroider::ImageRows() {
    static constexpr ImageRow kRows[] = {
        Image(0, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectembroid.gsa")),
    };
    return kRows;
}

std::span<const ResultRow<CEquipEmbroider>> CEquipEmbroider::ResultRows() {
    // The rub takes two requests and so has two rows: one result for the roll and another for
    // applying it to the fashion.
    static constexpr ResultRow<CEquipEmbroider> kRows[] = {
        {EQUIP_OP_EMBROID_SPLIT, &CEquipEmbroider::OnSplitResult},
        {EQUIP_OP_EMBROID_OPEN, &CEquipEmbroider::OnOpenHoleResult},
        {EQUIP_OP_EMBROID, &CEquipEmbroider::OnEmbroidResult},
        {EQUIP_OP_EMBROID_CLEAR, &CEquipEmbroider::OnClearResult},
        {EQUIP_OP_EMBROID_CUT, &CEquipEmbroider::OnCutResult},
        {EQUIP_OP_EMBROID_TOOL, &CEquipEmbroider::OnToolResult},
        {EQUIP_OP_EMBROID_RUB, &CEquipEmbroider::OnRubResult},
        {EQUIP_OP_EMBROID_RUB_APPLY, &CEquipEmbroider::OnRubApplyResult},
        {EQUIP_OP_EMBROID_TRANSFER, &CEquipEmbroider::OnTransferResult},
    };
    return kRows;
}

// The NPC services of the four tabs that open from one.
int CEquipEmbroider::OnServiceOpen(const Event* e) {
    int tab = EMBROID_TAB_CLOSED;
    switch (e->param2) {
    case FUNC_EMBROID_SPLIT: tab = EMBROID_TAB_SPLIT; break;
    case FUNC_EMBROID_OPEN: tab = EMBROID_TAB_OPEN_HOLE; break;
    case FUNC_EMBROID: tab = EMBROID_TAB_EMBROID; break;
    case FUNC_EMBROID_TRANSFER: tab = EMBROID_TAB_TRANSFER; break;
    // Other services leave before m_tab is written, so they cannot switch or close a tab that is
    // open.
    default: return 0;
    }
    // Set before the script event, so that a Lua function the script calls in answer already works
    // on the new tab.
    m_tab = tab;
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_EMBROID, STORED("%d,%d"), tab, 1);
    if (tab == EMBROID_TAB_TRANSFER && m_items) {
        // What an earlier transfer panel staged and made goes back before
        // the slots start afresh: a new start of the slots unlocks nothing.
        m_items->ClearPutSlots();
        m_items->SetPutResultItem(nullptr);
        // Only the transfer tab uses the put slots; opening one of the other three leaves them
        // alone.
        m_items->InitPutSlots(EMBROID_TRANSFER_SLOTS, CONTAINER_EMBROID_TRANSFER);
    }
    return 1;
}

// The material count matters only on the embroider tab and with a fashion placed, so other bag
// changes cost nothing. The event is not claimed.
int CEquipEmbroider::OnBagChanged(const Event*) {
    if (m_tab == EMBROID_TAB_EMBROID && m_fashionCell != -1) RecountMaterials();
    return 0;
}

// Only 1 enters the busy state; every other number leaves it, so the script has to pair its calls.
// Whether the state could be entered is not reported back.
void CEquipEmbroider::SetBusyState(int on) {
    if (on == 1)
        EnterPlayerState(m_actors, EMBROID_BUSY_STATE, StateTest::Simple);
    else
        LeaveDialogState(m_actors, EMBROID_BUSY_STATE);
}

void CEquipEmbroider::ClearCell(int cell) {
    IItemContainer* cells = Cells();
    // The container has no test of its own here; the removal relies on ItemInCell finding nothing
    // when there is no container.
    if (ItemInCell(cells, cell)) cells->RemoveItem(cell);
}

// Unlock receives the address of the member and not its value, so it can change the stored cell as
// well as release the item.
void CEquipEmbroider::ReleaseFashion() { Unlock(&m_fashionCell); }

void CEquipEmbroider::ReleaseTool() { Unlock(&m_toolCell); }

void CEquipEmbroider::SetTab(int tab) {
    // A number outside the range is ignored and the current tab stays. EMBROID_TAB_CLOSED is
    // inside the range, which is how the script reports a closed dialog. Nothing else happens
    // here: the transfer slots are started only by OnServiceOpen.
    if (tab >= EMBROID_TAB_CLOSED && tab <= EMBROID_TAB_TRANSFER) m_tab = tab;
}

// Pushes one value in every case: a table for the asked hole, or nil when the helper, the fashion
// or a valid hole number is missing.
int CEquipEmbroider::GetHoleInfo(lua_State* L) {
    ILuaTableHelper* table = m_ui ? m_ui->GetLuaHelper() : nullptr;
    IHostItem* fashion = PlacedFashion();
    // A call without exactly one argument becomes hole -1, which then fails the range test like
    // any other bad number.
    const int hole = lua_gettop(L) == 1 ? trampoline::ReadInt(L, 1) : -1;
    if (!table || !fashion || !IsEmbroidHole(hole)) {
        lua_pushnil(L);
        return 1;
    }
    FashionHole holes[EMBROID_HOLES];
    // All holes are read at once and one is picked. The index needs no further test, because
    // IsEmbroidHole was checked above.
    HolesOf(fashion, holes);
    lua_newtable(L);
    table->SetNumberField(L, STORED("nHoleStat"), holes[hole].state, -1);
    table->SetNumberField(L, STORED("nAttr"), holes[hole].attr, -1);
    table->SetNumberField(L, STORED("nValue"), holes[hole].value, -1);
    return 1;
}

int CEquipEmbroider::GetShuttleCost(lua_State* L) {
    const int hole = lua_gettop(L) == 1 ? trampoline::ReadInt(L, 1) : -1;
    // The test has to come before the table is indexed, as the number comes straight from the
    // script. The cost depends on the hole alone, so no fashion has to be placed.
    if (IsEmbroidHole(hole))
        lua_pushinteger(L, EMBROID_SHUTTLE_COST[hole]);
    else
        lua_pushnil(L);
    return 1;
}

// All three are reset together, though a single -1 is enough for GetRubResult to report nothing.
void CEquipEmbroider::ClearRubResult() { m_rolledHole = m_rolledAttr = m_rolledValue = -1; }

int CEquipEmbroider::GetRubResult(lua_State* L) {
    ILuaTableHelper* table = m_ui ? m_ui->GetLuaHelper() : nullptr;
    // Since -1 marks an empty field, a roll is shown only when hole, attribute and value are all
    // set. It is also hidden once no fashion is placed, even if the rolled numbers are still
    // there.
    if (!table || m_fashionCell == -1 || m_rolledHole == -1 || m_rolledAttr == -1 || m_rolledValue == -1) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    table->SetNumberField(L, STORED("nHoleIndex"), m_rolledHole, -1);
    table->SetNumberField(L, STORED("nAttr"), m_rolledAttr, -1);
    table->SetNumberField(L, STORED("nValue"), m_rolledValue, -1);
    return 1;
}

// A frame counter below 0 is a stopped animation.
void CEquipEmbroider::SetAnimation(int first, int second) {
    // Every negative number is stored as -1, so -5 becomes -1, while 0 is kept and counts as
    // running. The two counters are independent: one can be stopped while the other runs.
    m_animation[0] = first < 0 ? -1 : first;
    m_animation[1] = second < 0 ? -1 : second;
}

// The cell is tested first so that BagItem is never asked for cell -1. The answer is the number 1
// or 0, and Lua treats 0 as true, so a script has to compare it with 1.
int CEquipEmbroider::IsToolBound() { return m_toolCell != -1 && item_data::IsBound(BagItem(m_toolCell)) ? 1 : 0; }

// Goes through PlacedFashion, as GetHoleInfo does, instead of reading the bag cell directly. The
// answer is a number here too.
int CEquipEmbroider::IsFashionBound() { return item_data::IsBound(PlacedFashion()) ? 1 : 0; }
