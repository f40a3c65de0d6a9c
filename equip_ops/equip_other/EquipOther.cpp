// The equipment tools' tables, events, start and stop, the binding question
// and the small hooks.
#include "EquipOther.h"

#include <cstring>

#include "Events.h"
#include "IEquipItem.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemEvents.h"
#include "ModuleKeys.h"
#include "TooltipLines.h"
#include "WorkshopTables.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemAttrPeer.h"
#include "host/ILedgerin.h"
#include "host/IModuleRegistry.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/ISkillUse.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Keeps two cursor modes and the small checks around them. The use mode lives in m_useMode and can
// be held back by m_cursorHold; the skill cursor lives in m_skill, which exists from start to
// stop. OnMouseMove and OnQueryCursor choose the cursor from this state, while OnDialogAnswer and
// OnCancel end the use mode through SetMode. OnStarted also reads the dismantling skill's cursor
// name and opens the tooltip table, which OnStopped closes again.
EXPORT_MODULE_FACTORY(CreateEquipOther, CEquipOther)

BEGIN_EVENT_MAP(CEquipOther)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_INPUT, INPUT_MOUSE_MOVE, OnMouseMove)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN_SUB, OnServiceOpenSub)
EVENT_ROW(EVT_CLIENT, CLIENT_SKILL_USED, OnActorUsedItem)
EVENT_ROW(EVT_ITEM, ITEM_PICKED, OnItemPicked)
EVENT_ROW(EVT_ITEM, ITEM_APPLY, OnItemApply)
EVENT_ROW(EVT_ITEM, ITEM_PICK_CANCEL, OnItemPickCancel)
EVENT_ROW(EVT_MSGBOX, MSGBOX_ANSWER, OnMessageBoxAnswer)
END_EVENT_MAP()

namespace {

// The record of CLIENT_SKILL_USED (param1): who used which skill.
namespace skill_used {
// The actor id fills bytes 4 to 7 and the skill id bytes 12 to 15, so the 16 bytes of SIZE end
// exactly after the last field read.
constexpr size_t ACTOR_ID = 4;   // int32
constexpr size_t SKILL_ID = 12;  // int32
constexpr size_t SIZE = 16;
}  // namespace skill_used

// A UI box of this style answered with OK ends the use mode.
constexpr int USE_MODE_BOX_STYLE = 18;

// UIHOOK_35: {1, value} raises CLIENT_TOOL_HOOK with the value; {0, not 0} is taken.
constexpr int TOOL_HOOK_RAISE = 1;
constexpr int TOOL_HOOK_TAKE = 0;

// The view can be empty, so the hooks test its Data() before they read fields from it.
bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

// The data file of the item ids that earn extra tooltip lines.
const char* TooltipTableName() { return STORED("ResBin\\Mfx\\core_equip_tooltip_line.bin"); }

}  // namespace

// A peer without Own() can be absent with nothing reported, so its users must cope with null, as
// OnStarted does for m_ledger.
std::span<const CEquipOther::PeerTable::Row> CEquipOther::PeerRows() {
    using P = PeerTable;
    // Four peers report their own miss; the others go without a report.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipOther::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).Own(),
        P::Peer<&CEquipOther::m_items>(STORED_NAME(KEY_WARELOFT)).Own(),
        P::Peer<&CEquipOther::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)),
        P::Peer<&CEquipOther::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .Own(),
        P::Peer<&CEquipOther::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).Own(),
        P::Peer<&CEquipOther::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)),
        P::Peer<&CEquipOther::m_lock>(STORED_NAME(HOSTKEY_VAULTKEY)),
        P::Peer<&CEquipOther::m_ledger>(STORED_NAME(HOSTKEY_LEDGERIN)),
        P::Peer<&CEquipOther::m_skillUse>(STORED_NAME(HOSTKEY_SKILL_USE)),
        P::Peer<&CEquipOther::m_attrs>(STORED_NAME(HOSTKEY_ITEM_ATTRS)),
    };
    return kRows;
}

std::span<const LuaRow> CEquipOther::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_EquipOther_SetMode"), LuaTo<&CEquipOther::SetModeFromLua>},
        {STORED_NAME("lua_EquipOther_UseOnTarget"), LuaTo<&CEquipOther::UseOnTarget>},
        {STORED_NAME("lua_EquipOther_CheckCost"), LuaTo<&CEquipOther::CheckCost>},
        {STORED_NAME("lua_EquipOther_OpenSubDialog"), LuaTo<&CEquipOther::OpenSubDialog>},
        {STORED_NAME("lua_EquipOther_GetStrengthenFloor"), LuaTo<&CEquipOther::PushStrengthenFloor>},
        {STORED_NAME("lua_EquipOther_SetCursorHold"), LuaTo<&CEquipOther::SetCursorHold>},
    };
    return kRows;
}

std::span<const HookRow> CEquipOther::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_DIALOG_ANSWER, &CEquipOther::OnDialogAnswer>(0),
        Hook<UIHOOK_CELL_CLICK, &CEquipOther::OnCellClick>(0),
        Hook<UIHOOK_QUERY_CURSOR, &CEquipOther::OnQueryCursor>(0),
        Hook<UIHOOK_35, &CEquipOther::OnToolHook>(0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipOther::OnCellRightClick>(0),
        Hook<UIHOOK_CANCEL, &CEquipOther::OnCancel>(0),
    };
    return kRows;
}

void CEquipOther::OnStarted() {
    // The dismantling skill's record names the use mode's cursor.
    m_skillCursor[0] = '\0';
    // The buffer was emptied just before, so if no text is copied the name is empty and not the
    // one from an earlier start.
    FindTableRecord(m_tables, SKILL_RECORD_TABLE, DISMANTLE_SKILL)
        .Text(skill_record::USE_CURSOR, skill_record::USE_CURSOR_SIZE, m_skillCursor, sizeof m_skillCursor);
    // A start that follows another without a stop between them closes the old table first, so each
    // open keeps its one close.
    if (m_ledger && m_tooltipTable) m_ledger->CloseTable(TooltipTableName());
    m_tooltipTable = m_ledger ? m_ledger->OpenTable(TooltipTableName()) : nullptr;
    // The skill cursor of this start (one of an earlier start goes first, so
    // its singleton is this one's).
    m_skill.reset();
    // The reset above cannot be folded into this assignment: make_unique would build the new
    // object while the old one still lived, and the old destructor would run after the new
    // constructor.
    m_skill = std::make_unique<CEquipSkill>();
}

void CEquipOther::OnStopped() {
    m_skill.reset();
    if (m_ledger && m_tooltipTable) m_ledger->CloseTable(TooltipTableName());
    // Cleared so that a second stop, or the next start, does not close the same table again.
    m_tooltipTable = nullptr;
}

void CEquipOther::ShowMessage(int number) const {
    if (m_messages) m_messages->ShowMessage(number, 0);
}

// Without the actor manager the player counts as not under attack.
bool CEquipOther::UnderAttack() const { return m_actors && m_actors->IsPlayerUnderAttack(); }

// Returns true when placing the item would bind it, after putting the question to the player. The
// first argument is not used. Anything that is not equipment, or has no bind pending, returns
// false at once.
bool CEquipOther::CheckItemBound(int, int container, int index) {
    IHostItem* item = ItemAt(container, index);
    IEquipItem* equip = EquipItemOf(item);
    if (!equip || equip->HasNoPendingBind()) return false;
    // Only an item the placing would bind asks: not one that is bound
    // already, nor one without an instance.
    if (!item->GetInstance() || item_data::IsBound(item)) return false;
    // The item's id goes along as the text's %d argument, on the channel of binding questions.
    if (m_messages) m_messages->ShowMessageText(CHANNEL_BINDING, TEXT_TOOLS_WOULD_BIND, STORED("%d"), item->GetId());
    return true;
}

int CEquipOther::OnActorUsedItem(const Event* e) {
    if (!e || !e->param1 || !m_actors) return 0;
    // The event carries only a pointer, so the length comes from skill_used::SIZE, and the sender
    // must supply at least 16 bytes.
    const bytes::View record(reinterpret_cast<const void*>(e->param1), skill_used::SIZE);
    IActor* player = m_actors->GetMainPlayer();
    // Both ids must match: other players' dismantling and the player's other skills show nothing.
    if (player && player->GetId() == record.I32(skill_used::ACTOR_ID) && record.I32(skill_used::SKILL_ID) == DISMANTLE_SKILL)
        ShowMessage(TEXT_TOOLS_SKILL_USED);
    return 0;
}

// Returns 1 when a mode claims the cursor and 0 when neither does. The use mode comes first here,
// before the skill cursor.
int CEquipOther::OnMouseMove(const Event*) {
    // Out of the game the cursor is not the game's to keep.
    IModuleRegistry* registry = GetRegistry();
    const char* state = registry ? registry->GetStateName() : nullptr;
    // Only the login state stops here; with no registry or no state name the modes are still
    // tried.
    if (state && std::strcmp(state, STORED(HOST_STATE_LOGIN)) == 0) return 0;
    // A held use mode does not end the search: it falls through, and an armed skill can still set
    // its cursor.
    if (m_useMode && !m_cursorHold) {
        if (m_ui) m_ui->SetCursor(UseModeCursor());
        return 1;
    }
    if (IsSkillArmed()) {
        if (m_ui) m_ui->SetCursor(m_skill->CursorName());
        return 1;
    }
    return 0;
}

// Unlike in OnMouseMove, the skill cursor comes before the use mode. The record is marked as
// answered only when a mode supplies a cursor.
int CEquipOther::OnQueryCursor(HookRecord record) {
    if (!record.Data()) return 0;
    if (IsSkillArmed()) {
        record.U8(hook_cursor::ANSWERED, 1);
        if (m_ui) m_ui->SetQueryCursor(m_skill->CursorName());
        return 1;
    }
    if (!m_useMode) return 0;
    // While held, the use mode still claims the query with 1, but leaves ANSWERED untouched and
    // names no cursor.
    if (m_cursorHold) return 1;
    record.U8(hook_cursor::ANSWERED, 1);
    if (m_ui) m_ui->SetQueryCursor(UseModeCursor());
    return 1;
}

// Style and answer must both fit: style 18 with answer 1 ends the use mode, while style 18 with
// answer 0, or any other style, changes nothing. The return is 0 even when the mode ends.
int CEquipOther::OnDialogAnswer(HookRecord record) {
    const bytes::View answer = Read(record);
    if (answer.Data() && answer.I32(hook_answer::STYLE) == USE_MODE_BOX_STYLE && answer.I32(hook_answer::ANSWER) == 1)
        SetMode(false);
    return 0;
}

// The pair {1, 7} raises the event with 7 and returns 0; {0, 7} returns 1 and raises nothing; {0,
// 0} and {2, 7} just return 0.
int CEquipOther::OnToolHook(HookRecord record) {
    const bytes::View pair = Read(record);
    if (!pair.Data()) return 0;
    const int first = pair.I32(hook_pair::FIRST);
    const int second = pair.I32(hook_pair::SECOND);
    if (first == TOOL_HOOK_RAISE) {
        SendEvent4(EVT_CLIENT, CLIENT_TOOL_HOOK, second, 0, 0, 0);
        return 0;
    }
    return first == TOOL_HOOK_TAKE && second != 0 ? 1 : 0;
}

// Takes the cancel only while the use mode is on. Otherwise the record stays unwritten and the
// return is 0.
int CEquipOther::OnCancel(HookRecord record) {
    if (!m_useMode) return 0;
    record.U8(hook_cancel::ANSWER, 1);
    SetMode(false);
    return 1;
}
