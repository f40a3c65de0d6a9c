// The attribute repair's tables, events, hooks, Lua functions and request.
#include "EquipAttrRepair.h"

#include <lua.hpp>

#include "Events.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "WorkshopDialog.h"
#include "WorkshopRequests.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/ITickClock.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

EXPORT_MODULE_FACTORY(CreateEquipAttrRepair, CEquipAttrRepair)

BEGIN_EVENT_MAP(CEquipAttrRepair)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
END_EVENT_MAP()

namespace {
// Reads one 32-bit field of a hook record at a byte offset. It makes no null check, so the
// handlers below test record.Data() before they call it.
int Int(const HookRecord& record, size_t offset) { return bytes::View(record.Data(), record.Size()).I32(offset); }
}  // namespace

// A peer that was not found does not stop the module, so the handlers below test the members they
// need before using them.
std::span<const CEquipAttrRepair::PeerTable::Row> CEquipAttrRepair::PeerRows() {
    using P = PeerTable;
    // Stored keys; one soft assert when any of them is missing.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipAttrRepair::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipAttrRepair::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        P::Peer<&CEquipAttrRepair::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipAttrRepair::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipAttrRepair::m_clock>(STORED_NAME(HOSTKEY_TICK_CLOCK)).Back4().InGroup(1),
        P::Peer<&CEquipAttrRepair::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::GroupReport(1),
    };
    return kRows;
}

std::span<const LuaRow> CEquipAttrRepair::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_EquipAttrRepair_SetOpen"), LuaTo<&CEquipAttrRepair::SetOpen>},
        {STORED_NAME("lua_EquipAttrRepair_Clear"), LuaTo<&CEquipAttrRepair::Clear>},
        {STORED_NAME("lua_EquipAttrRepair_Confirm"), LuaTo<&CEquipAttrRepair::Confirm>},
    };
    return kRows;
}

// Every row passes 0, and the handlers pick out the containers they care about from the record.
std::span<const HookRow> CEquipAttrRepair::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_CELL_DROP, &CEquipAttrRepair::OnCellDrop>(0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipAttrRepair::OnCellRightClick>(0),
        Hook<UIHOOK_CELL_CLICK, &CEquipAttrRepair::OnCellClick>(0),
    };
    return kRows;
}

std::span<const ResultRow<CEquipAttrRepair>> CEquipAttrRepair::ResultRows() {
    static constexpr ResultRow<CEquipAttrRepair> kRows[] = {
        {EQUIP_OP_ATTR_REPAIR, &CEquipAttrRepair::OnRepairResult},
    };
    return kRows;
}

bool CEquipAttrRepair::IsEquipment(IHostItem* item) const {
    return item && item->GetCategory() == ITEM_CATEGORY_EQUIP;
}

// This only asks the UI script to open the dialog. m_dialogOpen changes when SetOpen is called,
// and until then the hooks leave all cells to the host.
int CEquipAttrRepair::OnServiceOpen(const Event* e) {
    if (!e || e->param2 != FUNC_ATTR_REPAIR || !m_ui) return 0;
    m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_REPAIR, STORED("%d"), 1);
    return 1;
}

// A drop from the bag onto cell 0 of the dialog places equipment; one from
// the worn equipment is refused with a message and left to the host.
int CEquipAttrRepair::OnCellDrop(HookRecord record) {
    if (!record.Data() || !m_dialogOpen || !m_items || !m_messages) return 0;
    const int source = Int(record, hook_drop::SRC_CONTAINER);
    const int index = Int(record, hook_drop::SRC_INDEX);
    const int target = Int(record, hook_drop::DST_CONTAINER);
    if (!m_items->GetContainer(CONTAINER_BAG) || !Cells() || !m_items->GetItem(source, index)) return 0;
    // Anything dropped here from the bag counts as handled, even when PlaceOrRefuse turns it down
    // with a message.
    if (source == CONTAINER_BAG && target == CONTAINER_OPERATION && Int(record, hook_drop::DST_INDEX) == 0) {
        PlaceOrRefuse(index);
        return 1;
    }
    // The target index is not looked at, so the message comes for any cell of the operation
    // container.
    if (source == CONTAINER_EQUIPPED && target == CONTAINER_OPERATION) ShowMessage(TEXT_REPAIR_WORN);
    return 0;
}

// While the dialog is open a right click on a bag item places it, and the
// shortcut bar takes no clicks.
int CEquipAttrRepair::OnCellRightClick(HookRecord record) {
    if (!record.Data() || !m_dialogOpen) return 0;
    const int container = Int(record, hook_cell::CONTAINER);
    if (container == CONTAINER_SHORTCUT_BAR) return 1;
    // An empty bag cell is left to the host, without the message that a non-equipment item gets.
    if (container != CONTAINER_BAG || !m_items || !m_items->GetItem(container, Int(record, hook_cell::INDEX))) return 0;
    PlaceOrRefuse(Int(record, hook_cell::INDEX));
    return 1;
}

int CEquipAttrRepair::OnCellClick(HookRecord record) {
    if (!record.Data() || !m_dialogOpen) return 0;
    return Int(record, hook_cell::CONTAINER) == CONTAINER_SHORTCUT_BAR ? 1 : 0;
}

// Uses m_items without a null check; both hooks that call it have tested it and found an item in
// the bag cell.
void CEquipAttrRepair::PlaceOrRefuse(int bagCell) {
    if (IsEquipment(m_items->GetItem(CONTAINER_BAG, bagCell)))
        Place(bagCell);
    else
        ShowMessage(TEXT_REPAIR_NOT_EQUIPMENT);
}

// The piece's reference in cell 0 replaces what was there; the bag cell of
// the piece before is unlocked, the new one shows its stack as locked.
void CEquipAttrRepair::Place(int bagCell) {
    IItemContainer* cells = Cells();
    IItemContainer* bag = m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr;
    IHostItem* item = m_items ? m_items->GetItem(CONTAINER_BAG, bagCell) : nullptr;
    if (!cells || !bag || !IsEquipment(item)) return;
    // Cell 0 is emptied before the new reference goes in, so the dialog holds one piece at a time.
    cells->RemoveItem(0);
    Reference(cells, 0, CONTAINER_BAG, bagCell);
    // The old lock must go before the new one is set. If bag cell 5 is placed again while
    // m_bagCell is 5, the reverse order would leave the piece in the dialog with its bag cell
    // unlocked. The call also resets m_bagCell to -1, so the new index is stored last.
    ReleaseBagCell();
    bag->SetLock(bagCell, item->GetAttr(ITEM_ATTR_COUNT));
    m_bagCell = bagCell;
}

// Unlocks the bag cell of the placed piece, if that cell still holds equipment. m_bagCell becomes
// -1 (no piece) in either case, so a second call changes nothing.
void CEquipAttrRepair::ReleaseBagCell() {
    IItemContainer* bag = m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr;
    if (bag && m_bagCell >= 0 && IsEquipment(bag->GetItem(m_bagCell))) bag->SetLock(m_bagCell, 0);
    m_bagCell = -1;
}

// Empties only the dialog's cell. The lock in the bag is separate, so callers pair this with
// ReleaseBagCell.
void CEquipAttrRepair::RemovePiece() {
    if (IItemContainer* cells = Cells()) cells->RemoveItem(0);
}

// Takes exactly one argument, nonzero to open and 0 to close; with another count the state stays
// as it was. Closing does not itself call ReleaseBagCell or RemovePiece.
int CEquipAttrRepair::SetOpen(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    m_dialogOpen = trampoline::ReadInt(L, 1) != 0;
    if (m_dialogOpen)
        EnterDialog(REPAIR_DIALOG_STATE);
    else
        LeaveDialog(REPAIR_DIALOG_STATE);
    return 0;
}

// Works only while the dialog is open and a piece is placed, so a script that wants the bag cell
// unlocked has to call this before SetOpen with 0.
int CEquipAttrRepair::Clear(lua_State* L) {
    if (lua_gettop(L) != 1 || !m_dialogOpen || m_bagCell < 0) return 0;
    ReleaseBagCell();
    RemovePiece();
    return 0;
}

// The request goes at most once every three seconds, and only for a piece
// the dialog's cell points at.
void CEquipAttrRepair::Confirm() {
    if (!m_items || !m_messages || !m_clock) return;
    IItemContainer* cells = Cells();
    IHostItem* piece = cells ? cells->GetItem(0) : nullptr;
    if (!piece) {
        ShowMessage(TEXT_REPAIR_NOTHING);
        return;
    }
    // The dialog's cell holds a reference, not the piece itself; the reference gives the bag index
    // that the request needs.
    IRefItem* ref = RefItemOf(piece);
    if (!ref || !m_net) return;
    const uint32_t now = m_clock->GetTimeMs();
    // m_sentBefore lets the first request through whatever the clock reads. After a request at
    // 10000 ms, a press at 12500 is 2500 ms later and is refused. A refusal does not move
    // m_lastRequestMs, so repeated presses do not lengthen the wait.
    if (m_sentBefore && now - m_lastRequestMs < REPAIR_INTERVAL_MS) {
        ShowMessage(TEXT_REPAIR_TOO_SOON);
        return;
    }
    bytes::Writer out = SendBufferWriter(m_net);
    // Without a buffer nothing is sent, and returning before the time is stored means the failed
    // try does not start the waiting interval.
    if (!out.Data()) return;
    m_sentBefore = true;
    m_lastRequestMs = now;
    out.U8(0, EQUIP_OP_ATTR_REPAIR);
    // The location names the bag and the referenced index, not cell 0 of the dialog. SendDirect is
    // given no data, so the whole request must be written before it is called.
    WriteItemLocation(out, repair_request::PIECE, CONTAINER_BAG, ref->GetRefIndex(), piece->GetAttr(ITEM_ATTR_COUNT));
    SendDirect(m_net, MSG_EQUIP);
}

int CEquipAttrRepair::OnRepairResult(const EquipResult& result) {
    if (!m_messages || !m_items) return 0;
    // On an error the result code serves as the message number. The piece stays in the dialog and
    // its bag cell stays locked, so the player can confirm again without placing it anew.
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    ShowMessage(TEXT_REPAIR_DONE);
    RemovePiece();
    ReleaseBagCell();
    return 1;
}
