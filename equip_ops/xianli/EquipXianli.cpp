// The xianli module's tables, events, dialogs, tool cursor and answers.
#include "EquipXianli.h"

#include "Events.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "TableRows.h"
#include "WorkshopTargeting.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/ICellHighlight.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ILedgerin.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ITidings.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Registers the module with its event, Lua, hook and answer tables, and handles the dialogs'
// opening, the tool cursor and the server's answers. Opening a dialog sets m_mode, which then
// decides which cell, checks and script events apply. Without a dialog, an embryo or the tool
// picked in the bag arms the shared targeting object; applying it to an item runs the checks and
// sends a request. The server's answer either refreshes the embryo in the dialog or ends the
// targeting. The data tables must be open before an embryo is placed, because its material row is
// looked up then.
EXPORT_MODULE_FACTORY(CreateEquipXianli, CEquipXianli)

BEGIN_EVENT_MAP(CEquipXianli)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_SERVER, MSG_PACKAGE, OnPackageMsg)
EVENT_ROW(EVT_ITEM, ITEM_PICKED, OnItemPicked)
EVENT_ROW(EVT_ITEM, ITEM_PICK_CANCEL, OnItemPickCancel)
EVENT_ROW(EVT_ITEM, ITEM_APPLY, OnItemApply)
EVENT_ROW(EVT_INPUT, INPUT_MOUSE_MOVE, OnMouseMove)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
END_EVENT_MAP()

namespace {

const char* ToolCursor() { return STORED("XianliTool"); }

// The tool cursor lives as long as the library, with its mouse origin.
ToolTargeting& Targeting() {
    // Built at the first call and shared by the whole library, so the source that OnItemPicked
    // records is still known when OnItemApply sends the request.
    static ToolTargeting targeting(&ToolCursor);
    return targeting;
}

const char* AttrTableName() { return "resbin\\mfx\\core_arm_xianli_attr.bin"; }
const char* MainTableName() { return "resbin\\mfx\\core_arm_xianli.bin"; }
const char* DescTableName() { return "resbin\\mfx\\core_arm_xianli_desc.bin"; }

// The message of an embryo applied to equipment it does not fit.
int EmbryoMismatchText(int embryo) {
    switch (embryo) {
    case XIANLI_EMBRYO_A: return 25105;
    case XIANLI_EMBRYO_B: return 25103;
    case XIANLI_EMBRYO_C: return 25104;
    // OnItemApply asks only after IsXianliEmbryo has accepted the tool, so it gets one of the
    // three numbers above.
    default: return 0;
    }
}

// Null is tested first because the pointer comes straight out of an event parameter.
bool IsXianliTool(IHostItem* item) { return item && (IsXianliEmbryo(item->GetId()) || item->GetId() == XIANLI_TOOL); }

}  // namespace

// Decides both what the dialog cells accept and how an applied item is treated. Another embryo id
// would also need its own line in EmbryoMismatchText.
bool IsXianliEmbryo(int id) { return id == XIANLI_EMBRYO_A || id == XIANLI_EMBRYO_B || id == XIANLI_EMBRYO_C; }

std::span<const CEquipXianli::PeerTable::Row> CEquipXianli::PeerRows() {
    using P = PeerTable;
    // One report for the peers of the dialogs, then one each for the
    // request peers, which the dialogs do without.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipXianli::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipXianli::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipXianli::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::Peer<&CEquipXianli::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)).InGroup(1),
        P::Peer<&CEquipXianli::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipXianli::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)).InGroup(1),
        P::Peer<&CEquipXianli::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)).InGroup(1),
        P::Peer<&CEquipXianli::m_highlight>(STORED_NAME(HOSTKEY_CELL_HIGHLIGHT)).InGroup(1),
        P::Peer<&CEquipXianli::m_ledger>(PLAIN_NAME(HOSTKEY_LEDGERIN)).InGroup(1),
        P::GroupReport(1),
        P::Peer<&CEquipXianli::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).Own(),
        P::Peer<&CEquipXianli::m_lock>(PLAIN_NAME(HOSTKEY_VAULTKEY)).Own(),
    };
    return kRows;
}

// XianliEquipRequest takes 0 for the wash and 1 to 3 for the stacking operations; Request adds 1
// to get the sub-operation, so 3 is sent as 4.
std::span<const LuaRow> CEquipXianli::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("XianliEquipRequest"), LuaTo<&CEquipXianli::Request>},
        {PLAIN_NAME("XianliClearEquip"), LuaTo<&CEquipXianli::ClearEquip>},
        {PLAIN_NAME("XianliGetMaterialCost"), LuaTo<&CEquipXianli::MaterialCost>},
        {PLAIN_NAME("XianliStopDoing"), NoOpLua},
        {PLAIN_NAME("XianliGetPropertyBySN"), LuaTo<&CEquipXianli::PushProperty>},
        {PLAIN_NAME("XianliGetPeiziInfo"), LuaTo<&CEquipXianli::PushDescription>},
        {PLAIN_NAME("XianliClearUI"), LuaTo<&CEquipXianli::ClearUi>},
        {PLAIN_NAME("XianliGetProcessCount"), LuaTo<&CEquipXianli::PushProgress>},
    };
    return kRows;
}

// The drop and right-click hooks are registered with 0 because their embryo comes from the bag;
// those handlers read the container from the record and test it themselves.
std::span<const HookRow> CEquipXianli::HookRows() {
    // The dialog's cells are those of the xianli container: its cell hooks
    // are registered for it.
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_QUERY_CELL, &CEquipXianli::OnQueryCell>(CONTAINER_XIANLI),
        Hook<UIHOOK_CELL_TOOLTIP, &CEquipXianli::OnCellTooltip>(CONTAINER_XIANLI),
        Hook<UIHOOK_CELL_DRAW, &CEquipXianli::OnCellDraw>(CONTAINER_XIANLI),
        Hook<UIHOOK_CELL_DROP, &CEquipXianli::OnCellDrop>(0),
        Hook<UIHOOK_DRAG_BEGIN, &CEquipXianli::OnDragBegin>(0),
        Hook<UIHOOK_DRAG_END, &CEquipXianli::OnDragEnd>(0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipXianli::OnCellRightClick>(0),
        NoOpHook(UIHOOK_DIALOG_ANSWER, 0),
        Hook<UIHOOK_QUERY_CURSOR, &CEquipXianli::OnQueryCursor>(0),
    };
    return kRows;
}

// One row serves all sub-operations of this opcode; OnXianliResult tells them apart by the byte in
// the body.
std::span<const ResultRow<CEquipXianli>> CEquipXianli::ResultRows() {
    static constexpr ResultRow<CEquipXianli> kRows[] = {
        {EQUIP_OP_XIANLI, &CEquipXianli::OnXianliResult},
    };
    return kRows;
}

void CEquipXianli::OnStarted() {
    // The data files stay open while the module lives; a repeated start
    // keeps the ones it has.
    if (!m_ledger) return;
    // Converted reads its multiplier and divisor from this table for the description text.
    if (!m_attrTable) m_attrTable = m_ledger->OpenTable(AttrTableName());
    if (!m_mainTable) m_mainTable = m_ledger->OpenTable(MainTableName());
    // PlaceEmbryo takes the embryo's material row from this table; without that row Request sends
    // nothing and MaterialCost gives 0.
    if (!m_descTable) m_descTable = m_ledger->OpenTable(DescTableName());
}

void CEquipXianli::OnStopped() {
    m_attrTable = m_mainTable = m_descTable = nullptr;
    // The recipe is a view of a row in the description table, so it must go together with the
    // table. Request and MaterialCost test it for data before reading.
    m_recipe = bytes::View();
}

void CEquipXianli::ShowMessage(int number) const {
    if (m_messages) m_messages->ShowMessage(number, 0);
}

IItemContainer* CEquipXianli::XianliCells() const { return DialogCells(m_items, CONTAINER_XIANLI); }

// The mode doubles as the open flag: Open and OnServiceOpen set 0 or 1, and ClearUi puts it back
// to -1.
bool CEquipXianli::IsDialogOpen() { return m_mode != -1; }

void CEquipXianli::OpenWashDialog() { Open(0); }

void CEquipXianli::OpenStackDialog() { Open(1); }

void CEquipXianli::Open(int mode) {
    // Entering the state comes first, so a refusal leaves the cells and the mode as they were and
    // only shows the notice.
    if (!EnterDialogState(m_actors, XIANLI_ASK_STATE, XIANLI_DIALOG_STATE)) {
        if (m_tidings) m_tidings->ShowNotice(mode == 0 ? "当前状态无法执行仙力洗胚操作！" : "当前状态无法执行仙力叠加操作！");
        return;
    }
    // Whatever an earlier dialog left in the cells goes before the new mode takes effect.
    if (IItemContainer* cells = XianliCells()) cells->Clear();
    m_mode = mode;
    if (m_ui) m_ui->FireScriptEvent(mode == 0 ? UI_EVENT_OPEN_XIANLI_WASH : UI_EVENT_OPEN_XIANLI_STACK, STORED("%d"), 1);
}

int CEquipXianli::OnServiceOpen(const Event* e) {
    // Other services are left alone with 0. For the two xianli functions the mode is set before
    // the script event, so Lua calls made in response already see the right dialog.
    if (!e || (e->param2 != FUNC_XIANLI_WASH && e->param2 != FUNC_XIANLI_STACK)) return 0;
    m_mode = e->param2 == FUNC_XIANLI_WASH ? 0 : 1;
    if (m_ui) m_ui->FireScriptEvent(m_mode == 0 ? UI_EVENT_OPEN_XIANLI_WASH : UI_EVENT_OPEN_XIANLI_STACK, STORED("%d"), 1);
    return 1;
}

int CEquipXianli::OnPackageMsg(const Event*) {
    // A package message may mean that the embryo's data has changed, so its attributes are read
    // again from the place it really lies in.
    if (IsDialogOpen()) RefreshPlaced();
    return 0;
}

int CEquipXianli::OnXianliResult(const EquipResult& result) {
    // Sub-operations 1 to 4 (the wash and the three stackings) changed the embryo in the dialog,
    // so it is read again; 5 and 6 came from the cursor and end the targeting. A 3 refreshes, a 5
    // disarms, and a 0 or 7 is ignored.
    const int sub = result.body.I8(xianli_result::SUB);
    if (sub < XIANLI_SUB_WASH || sub > XIANLI_SUB_LAST) return 0;
    if (sub >= XIANLI_SUB_EMBRYO) {
        // The targeting is over: the cursor goes, whether or not the item
        // module still had a use on a target to end.
        Targeting().Disarm();
        if (m_items) m_items->CancelTargetUse();
    } else {
        RefreshPlaced();
    }
    return 0;
}

int CEquipXianli::OnMouseMove(const Event* e) { return Targeting().OnMouseMove(m_ui, e); }

int CEquipXianli::OnQueryCursor(HookRecord record) { return Targeting().OnQueryCursor(m_ui, record); }

int CEquipXianli::OnItemPicked(const Event* e) {
    if (!e) return 0;
    // Stays -1, which matches no bag, unless the event names a container; the cell index is not
    // needed here.
    int container = -1;
    ReadEventCell(e->param2, &container, nullptr);
    IHostItem* item = reinterpret_cast<IHostItem*>(e->param1);
    // The pick is passed on in either case, with a flag saying whether it is ours: no dialog open,
    // taken from the bag, and an embryo or the tool.
    return Targeting().OnPicked(m_ui, e, !IsDialogOpen() && container == CONTAINER_BAG && IsXianliTool(item));
}

int CEquipXianli::OnItemPickCancel(const Event*) {
    Targeting().Disarm();
    return 0;
}

int CEquipXianli::OnItemApply(const Event* e) {
    ApplyTarget target;
    IHostItem* tool = e ? reinterpret_cast<IHostItem*>(e->param1) : nullptr;
    // The target may be read only after BeginApply has succeeded. The cursor is kept here and goes
    // with the server's answer in OnXianliResult or with a cancelled pick.
    if (!e || !Targeting().BeginApply(m_ui, e, IsXianliTool(tool), &target, ApplyCursor::Keep)) return 0;
    const bool equipment = target.item->GetCategory() == ITEM_CATEGORY_EQUIP;
    // Stays null for a target that is not equipment; both branches below test it before they use
    // it.
    IEquipItem* equip = equipment ? EquipItemOf(target.item) : nullptr;
    const bool targetIsEmbryo = IsXianliEmbryo(target.item->GetId());
    if (IsXianliEmbryo(tool->GetId())) {
        IEquipItem* embryo = EquipItemOf(tool);
        // The embryo fits only equipment of its own position, and never another embryo, even
        // though embryos are equipment too. Each of these refusals shows the same message, chosen
        // by the embryo applied.
        if (!equip || !embryo || targetIsEmbryo || equip->GetPosition() != embryo->GetPosition()) {
            ShowMessage(EmbryoMismatchText(tool->GetId()));
            return 0;
        }
        // Source is the embryo in the bag, target the equipment. Since 5 is not the wash, Send
        // files it under FUNC_XIANLI_STACK.
        Send(XIANLI_SUB_EMBRYO, Targeting().SourceContainer(), Targeting().SourceIndex(), &target);
        return 0;
    }
    // The order matters: the last test reads the equipment data through equip, so a target without
    // it must be turned away first.
    if (!equip) {
        ShowMessage(TEXT_XIANLI_TOOL_NOT_EQUIPMENT);
    } else if (targetIsEmbryo) {
        // An embryo can have xianli entries of its own and would pass the count below, so it is
        // refused by its id beforehand.
        ShowMessage(TEXT_XIANLI_TOOL_ON_EMBRYO);
    } else if (item_data::equip::XianliCount(bytes::View(equip->GetEquipData(), equip_data::SIZE)) == 0) {
        ShowMessage(TEXT_XIANLI_TOOL_NO_ENTRIES);
    } else {
        // Reached only with worn or carried equipment that is no embryo and has at least one
        // xianli entry.
        Send(XIANLI_SUB_TOOL, Targeting().SourceContainer(), Targeting().SourceIndex(), &target);
    }
    return 0;
}
