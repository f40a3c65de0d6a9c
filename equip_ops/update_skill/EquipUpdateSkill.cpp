// The equipment-skill upgrade's tables, events, dialog, Lua functions and
// request.
#include "EquipUpdateSkill.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "TableRows.h"
#include "WorkshopRequests.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IItemContainer.h"
#include "host/ILedgerin.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/ISkillData.h"
#include "host/ITidings.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Opens the skill upgrade dialog, watches for changes that affect it and sends the upgrade.
// Placing equipment fills m_row with its skill's table row and m_ready with the state of the
// materials; Request relies on both and names the equipment by its stored bag cell. Package
// messages and a successful answer refresh the dialog from that same cell. Empty takes the
// equipment out and clears the row, after which Request does nothing. The skill table is opened in
// OnStarted and closed in OnStopped, and m_row is cleared at both points.
EXPORT_MODULE_FACTORY(CreateEquipUpdateSkill, CEquipUpdateSkill)

BEGIN_EVENT_MAP(CEquipUpdateSkill)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_SERVER, MSG_PACKAGE, OnPackageMsg)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
END_EVENT_MAP()

namespace {
// One function serves opening and closing, so both name the same table.
const char* SkillTableName() { return "resbin\\mfx\\core_godskilldesc.bin"; }
}  // namespace

std::span<const CEquipUpdateSkill::PeerTable::Row> CEquipUpdateSkill::PeerRows() {
    using P = PeerTable;
    // One report for the dialog's own peers, then one each for six more.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipUpdateSkill::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipUpdateSkill::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipUpdateSkill::m_craftmind>(PLAIN_NAME(HOSTKEY_CRAFTMIND)).InGroup(1),
        P::GroupReport(1),
        P::Peer<&CEquipUpdateSkill::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .Own(),
        P::Peer<&CEquipUpdateSkill::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)).Own(),
        P::Peer<&CEquipUpdateSkill::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).Own(),
        P::Peer<&CEquipUpdateSkill::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).Own(),
        P::Peer<&CEquipUpdateSkill::m_ledger>(PLAIN_NAME(HOSTKEY_LEDGERIN)).Own(),
        P::Peer<&CEquipUpdateSkill::m_lock>(PLAIN_NAME(HOSTKEY_VAULTKEY)).Own(),
    };
    return kRows;
}

// Two names lead to a function that does nothing; a script that calls them still finds them
// registered.
std::span<const LuaRow> CEquipUpdateSkill::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("UpdateSkillEquipRequest"), LuaTo<&CEquipUpdateSkill::Request>},
        {PLAIN_NAME("UpdateSkillClearEquip"), LuaTo<&CEquipUpdateSkill::ClearEquip>},
        {PLAIN_NAME("UpdateSkillGetMaterialCost"), NoOpLua},
        {PLAIN_NAME("UpdateSkillStopDoing"), NoOpLua},
        {PLAIN_NAME("UpdateSkillClearUI"), LuaTo<&CEquipUpdateSkill::ClearUi>},
    };
    return kRows;
}

// The drop, tooltip and right-click hooks pass 0 and test the container themselves. The right
// click depends on that, because it acts on bag cells and not on the dialog's own.
std::span<const HookRow> CEquipUpdateSkill::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_QUERY_CELL, &CEquipUpdateSkill::OnQueryCell>(CONTAINER_SKILL_UPGRADE),
        Hook<UIHOOK_CELL_TOOLTIP, &CEquipUpdateSkill::OnCellTooltip>(0),
        Hook<UIHOOK_CELL_DRAW, &CEquipUpdateSkill::OnCellDraw>(CONTAINER_SKILL_UPGRADE),
        Hook<UIHOOK_CELL_DROP, &CEquipUpdateSkill::OnCellDrop>(0),
        NoOpHook(UIHOOK_DRAG_BEGIN, 0),
        NoOpHook(UIHOOK_DRAG_END, 0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipUpdateSkill::OnCellRightClick>(0),
        NoOpHook(UIHOOK_DIALOG_ANSWER, 0),
    };
    return kRows;
}

// Request sends this same operation code, and the answer to it comes back through this row.
std::span<const ResultRow<CEquipUpdateSkill>> CEquipUpdateSkill::ResultRows() {
    static constexpr ResultRow<CEquipUpdateSkill> kRows[] = {
        {EQUIP_OP_UPDATE_SKILL, &CEquipUpdateSkill::OnUpgradeResult},
    };
    return kRows;
}

// A second start without a stop closes the table already held, so no open is left without its
// close. The row is cleared because it was found in the former table.
void CEquipUpdateSkill::OnStarted() {
    if (m_ledger && m_skillTable) m_ledger->CloseTable(SkillTableName());
    m_skillTable = m_ledger ? m_ledger->OpenTable(SkillTableName()) : nullptr;
    m_row = bytes::View();
}

void CEquipUpdateSkill::OnStopped() {
    if (m_ledger && m_skillTable) m_ledger->CloseTable(SkillTableName());
    m_skillTable = nullptr;
    m_row = bytes::View();
}

void CEquipUpdateSkill::ShowMessage(int number) const {
    if (m_messages) m_messages->ShowMessage(number, 0);
}

IItemContainer* CEquipUpdateSkill::DialogCellsOwn() const { return DialogCells(m_items, CONTAINER_SKILL_UPGRADE); }

bool CEquipUpdateSkill::IsDialogOpen() { return m_state != -1; }

// The player's state is entered first: if that is refused, the cells and m_state stay untouched
// and only a notice appears. The cells are emptied before the script event, so the dialog opens
// without old contents.
void CEquipUpdateSkill::OpenDialog() {
    if (!EnterDialogState(m_actors, UPDATE_SKILL_ASK_STATE, UPDATE_SKILL_DIALOG_STATE)) {
        if (m_tidings) m_tidings->ShowNotice("当前状态无法执行技能升级操作！");
        return;
    }
    if (IItemContainer* cells = DialogCellsOwn()) cells->Clear();
    m_state = 0;
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_UPDATE_SKILL, STORED("%d"), 1);
}

// Answers 1 only for the skill upgrade's function number; other services get 0 and change nothing.
int CEquipUpdateSkill::OnServiceOpen(const Event* e) {
    if (!e || e->param2 != FUNC_UPDATE_SKILL) return 0;
    m_state = 0;
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_UPDATE_SKILL, STORED("%d"), 1);
    return 1;
}

// A change in the bag can alter which materials are at hand, so an open dialog counts them anew.
int CEquipUpdateSkill::OnPackageMsg(const Event*) {
    if (IsDialogOpen()) RefreshPlaced();
    return 0;
}

// Both fields must report success. The refresh reads the skill from the equipment again, so the
// row and the materials follow the skill it carries now.
int CEquipUpdateSkill::OnUpgradeResult(const EquipResult& result) {
    if (result.body.I8(update_skill_result::DONE) == 1 && result.body.I32(update_skill_result::CODE) == 0) RefreshPlaced();
    return 0;
}

// Stops at the first failure, so the player sees one message at a time: money, then materials,
// then the missing next skill. The caller must have made sure that m_row holds a row.
bool CEquipUpdateSkill::CheckUpgrade() const {
    // Widened before the addition: 1,500,000,000 in each of the two amounts makes 3,000,000,000,
    // more than a 32-bit int holds.
    const long long money = m_items ? static_cast<long long>(m_items->GetSilver2()) + m_items->GetSilver1() : 0;
    if (money < m_row.I32(skill_upgrade_row::MONEY)) {
        ShowMessage(TEXT_UPDATE_SKILL_MONEY);
        return false;
    }
    // This is the outcome of the last refresh, not a new count.
    if (!m_ready) {
        ShowMessage(TEXT_UPDATE_SKILL_MATERIALS);
        return false;
    }
    // A next skill without a row of its own means the present one is the highest.
    if (!table_rows::FirstKeyed(m_skillTable, m_row.I32(skill_upgrade_row::NEXT_SKILL_ID)).Data()) {
        ShowMessage(TEXT_UPDATE_SKILL_TOP);
        return false;
    }
    return true;
}

// Without a row this ends silently, and that test must come first because CheckUpgrade reads the
// row. The checks run before n is looked at, so their messages can appear for other values too,
// while only 0 sends.
void CEquipUpdateSkill::Request(int n) {
    if (!m_row.Data() || !CheckUpgrade() || n != 0) return;
    if (!m_items || !IsDialogOpen()) return;
    EquipOpRequest request(EQUIP_OP_UPDATE_SKILL);
    bytes::Writer out = request.Writer();
    out.U8(update_skill_request::COUNT, 1);
    out.U8(update_skill_request::FIRST, 1);
    // This and the index name the bag cell where the equipment really lies; the dialog's cell
    // holds only a reference to it.
    out.U8(update_skill_request::CONTAINER, static_cast<uint8_t>(m_cellContainer));
    out.U8(update_skill_request::INDEX, static_cast<uint8_t>(m_cellIndex));
    out.U8(update_skill_request::UNITS, 1);
    SendFunctionRequest(this, FUNC_UPDATE_SKILL, request);
}

// Undoes a placement: the six dialog cells are emptied, the greyed bag cells are given back and
// the row is dropped. The dialog itself stays open.
void CEquipUpdateSkill::Empty() {
    if (IItemContainer* cells = DialogCellsOwn()) {
        for (int cell = 0; cell < UPDATE_SKILL_CELLS; ++cell) cells->RemoveItem(cell);
        m_cellContainer = m_cellIndex = -1;
    }
    m_reserved.Release(m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr);
    // Nothing is placed any more: no request can name it.
    m_row = bytes::View();
    m_ready = false;
}

// The argument is ignored.
void CEquipUpdateSkill::ClearEquip(double) { Empty(); }

// m_state is set last because IsDialogOpen reads it: set earlier, it would keep the player in the
// dialog state. A call while the dialog is closed only empties.
void CEquipUpdateSkill::ClearUi() {
    Empty();
    if (IsDialogOpen()) LeaveDialog(UPDATE_SKILL_DIALOG_STATE);
    m_state = -1;
}
