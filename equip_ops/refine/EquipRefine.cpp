// The refine module's tables (peers, Lua functions, hooks, images, results),
// its event rows and its dialog.
#include "EquipRefine.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IFamilyResource.h"
#include "host/IFamilySkill.h"
#include "host/IItemContainer.h"
#include "host/ILuaTableHelper.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ISkillData.h"
#include "host/ISkillRecords.h"
#include "host/ITickClock.h"
#include "host/ITidings.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Hooks the refine workshop into its module frame through static tables, and handles the events
// around its dialog. A refine starts in StartRefine, which asks the account lock; the grant comes
// back in OnLockGranted, which sets the phase to Start. From then on the paint calls routed
// through the hook table advance the phase, and server results come in through the result table.
// The answers to the bound-stone question and package messages refill the stone cells in between.
// m_phase ties these paths together: a new refine begins only while it is Idle.
EXPORT_MODULE_FACTORY(CreateEquipRefine, CEquipRefine)

BEGIN_EVENT_MAP(CEquipRefine)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_SERVER, MSG_PACKAGE, OnPackage)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_SELECT, OnChoiceSelect)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_CONFIRM, OnChoiceConfirm)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_CANCEL, OnChoiceCancel)
EVENT_ROW(EVT_LOCK, LOCK_QUERY, OnLockQuery)
EVENT_ROW(EVT_LOCK, LOCK_GRANTED, OnLockGranted)
EVENT_ROW(EVT_SERVICE, SERVICE_REFRESH, OnServiceRefresh)
END_EVENT_MAP()

std::span<const CEquipRefine::PeerTable::Row> CEquipRefine::PeerRows() {
    using P = PeerTable;
    // The frame's peers and the one needed for requests (the network
    // sender) are one group; the peers of family refining and the lock are
    // reported each on its own.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipRefine::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipRefine::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipRefine::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        P::Peer<&CEquipRefine::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)).InGroup(1),
        P::Peer<&CEquipRefine::m_clock>(STORED_NAME(HOSTKEY_TICK_CLOCK)).Back4().InGroup(1),
        P::Peer<&CEquipRefine::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)).InGroup(1),
        P::Peer<&CEquipRefine::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::Peer<&CEquipRefine::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipRefine::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)).InGroup(1),
        P::GroupReport(1),
        P::Peer<&CEquipRefine::m_skillRecords>(STORED_NAME(HOSTKEY_SKILL_RECORDS)).Back4().Own(),
        P::Peer<&CEquipRefine::m_skills>(STORED_NAME(HOSTKEY_SKILL_DATA)).Own(),
        P::Peer<&CEquipRefine::m_luaHelper>(STORED_NAME(HOSTKEY_LUA_HELPER)).Own(),
        P::Peer<&CEquipRefine::m_family>(STORED_NAME(HOSTKEY_FAMILY_SKILL)).Own(),
        P::Peer<&CEquipRefine::m_resource>(STORED_NAME(HOSTKEY_FAMILY_RESOURCE)).Own(),
        P::Peer<&CEquipRefine::m_lock>(PLAIN_NAME(HOSTKEY_VAULTKEY)).Own(),
    };
    // The span only points at kRows. The array is static and so outlives the call; a plain local
    // array would leave the caller with a dangling span. The other tables below rely on the same.
    return kRows;
}

std::span<const LuaRow> CEquipRefine::LuaRows() {
    // The strings are the contract with the UI script: changing one breaks its callers, while a
    // member can be renamed by editing its row alone. IdleFlag and CanDoFlag answer 1 or 0 as int,
    // and Lua counts the number 0 as true, so a script has to compare the value rather than just
    // test it.
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_Refine_Start"), LuaTo<&CEquipRefine::StartRefine>},
        {STORED_NAME("lua_Refine_SetOpen"), LuaTo<&CEquipRefine::SetOpen>},
        {STORED_NAME("lua_Refine_ClearIfIdle"), LuaTo<&CEquipRefine::ClearIfIdle>},
        {STORED_NAME("lua_Refine_IsIdle"), LuaTo<&CEquipRefine::IdleFlag>},
        {STORED_NAME("lua_Refine_GetCost"), LuaTo<&CEquipRefine::PushCost>},
        {STORED_NAME("lua_Refine_GetNextLevelValue"), LuaTo<&CEquipRefine::NextLevelValue>},
        {STORED_NAME("lua_Refine_GetBaseLevel"), LuaTo<&CEquipRefine::BaseLevel>},
        {STORED_NAME("lua_Refine_GetLevelValue"), LuaTo<&CEquipRefine::LevelValue>},
        {STORED_NAME("lua_Refine_ReleaseStones"), LuaTo<&CEquipRefine::ReleaseGreyedCells>},
        {STORED_NAME("lua_Refine_ResetAnimation"), LuaTo<&CEquipRefine::ResetAnimation>},
        {PLAIN_NAME("lua_Refine_GetSkillDiscountInfo"), LuaTo<&CEquipRefine::PushSkillDiscountInfo>},
        {PLAIN_NAME("lua_Refine_GetIsFamilyRefine"), LuaTo<&CEquipRefine::FamilyModeValue>},
        {PLAIN_NAME("lua_Refine_UpdateUIStatus"), LuaTo<&CEquipRefine::UpdateUiStatus>},
        {PLAIN_NAME("lua_AutoRefine_SetParam"), LuaTo<&CEquipRefine::SetAutoParam>},
        {PLAIN_NAME("lua_AutoRefine_ClearParam"), LuaTo<&CEquipRefine::ClearAutoParams>},
        {PLAIN_NAME("lua_AutoRefine_SetSwitch"), LuaTo<&CEquipRefine::SetAutoSwitch>},
        {PLAIN_NAME("lua_AutoRefine_OpenOneCycle"), LuaTo<&CEquipRefine::OpenOneCycle>},
        {PLAIN_NAME("lua_AutoRefine_CanDo"), LuaTo<&CEquipRefine::CanDoFlag>},
    };
    return kRows;
}

std::span<const HookRow> CEquipRefine::HookRows() {
    // OnControlDraw has two rows because one handler serves both controls and tells them apart by
    // the number in the record. The row for control 57 leads to PaintMain, which moves the phases
    // on; without it a granted refine would stay in Start. The row for 58 only draws the spark.
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_QUERY_CELL, &CEquipRefine::OnQueryCell>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_TOOLTIP, &CEquipRefine::OnCellTooltip>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_DRAW, &CEquipRefine::OnCellDraw>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_DROP, &CEquipRefine::OnCellDrop>(0),
        Hook<UIHOOK_DRAG_BEGIN, &CEquipRefine::OnDragBegin>(0),
        Hook<UIHOOK_DRAG_END, &CEquipRefine::OnDragEnd>(0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipRefine::OnCellRightClick>(0),
        Hook<UIHOOK_CONTROL_DRAW, &CEquipRefine::OnControlDraw>(REFINE_CONTROL_MAIN),
        Hook<UIHOOK_CONTROL_DRAW, &CEquipRefine::OnControlDraw>(REFINE_CONTROL_SPARK),
        Hook<UIHOOK_DIALOG_ANSWER, &CEquipRefine::OnDialogAnswer>(0),
    };
    return kRows;
}

std::span<const ImageRow> CEquipRefine::ImageRows() {
    // The highlight first, then the animation's images by slot; the last
    // three are plain paths.
    static constexpr ImageRow kRows[] = {
        Image(IMAGE_HIGHLIGHT, STORED_NAME("Res\\UIRes\\ExEquipDlg\\cellhighlight.gsa")),
        Image(IMAGE_SPARK, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefinespark.gsa")),
        Image(IMAGE_START, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefinestart.gsa")),
        Image(IMAGE_SHINE_LAYER, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefineglow.gsa")),
        Image(IMAGE_RESULT, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefineresult.gsa")),
        Image(IMAGE_FORGE, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefineforge.gsa")),
        Image(IMAGE_SUCCESS, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefinesuccess.gsa")),
        Image(IMAGE_FAIL, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefinefail.gsa")),
        Image(IMAGE_SHINE, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectrefineshine.gsa")),
        Image(IMAGE_BLESS_CIRCLE, PLAIN_NAME("Res\\UIRes\\ExEquipDlg\\effectblesscircle.gsa")),
        Image(IMAGE_BLESS_TEXT, PLAIN_NAME("Res\\UIRes\\ExEquipDlg\\effectblesstext.gsa")),
        Image(IMAGE_BLESS_SHOW, PLAIN_NAME("Res\\UIRes\\ExEquipDlg\\effectblessshow.gsa")),
    };
    return kRows;
}

// Pairs each opcode with its handler. The Wait phase merely redraws the last forge frame, so
// painting alone never gets the animation out of it; that is why the result of a sent request has
// to find its row here.
std::span<const ResultRow<CEquipRefine>> CEquipRefine::ResultRows() {
    static constexpr ResultRow<CEquipRefine> kRows[] = {
        {EQUIP_OP_REFINE, &CEquipRefine::OnRefineResult},
        {EQUIP_OP_REFINE_STATE, &CEquipRefine::OnRefineState},
    };
    return kRows;
}

// Needs m_tables to be bound already. The table pointer is fetched here once and kept; without the
// peer m_refineTable keeps its earlier value, which is null at first.
void CEquipRefine::OnStarted() {
    if (m_tables) m_refineTable = m_tables->GetTable(REFINE_TABLE);
}

void CEquipRefine::OpenDialog(int mode) {
    // Entering the behaviour state comes first, so a refusal leaves the mode, the cells and the
    // phase untouched and only shows the notice.
    if (!EnterDialog(REFINE_DIALOG_STATE)) {
        if (m_tidings) m_tidings->ShowNotice(STORED("当前状态下无法进行装备精炼"));
        return;
    }
    // Only the low 8 bits are kept: mode 1 stays 1, but 256 would be stored as 0.
    m_familyMode = static_cast<uint8_t>(mode);
    m_dialogOpen = true;
    if (IItemContainer* cells = Cells()) cells->Clear();
    // StartRefine and OnLockGranted both ignore calls outside Idle, so a phase left over from an
    // earlier refine would block the newly opened dialog.
    m_phase = RefinePhase::Idle;
    // Fired last, so that a script calling back into the module finds the open flag, the mode and
    // the idle phase already set.
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_REFINE, STORED("%d"), 1);
}

// Any non-zero number counts as open. Both directions clear the dialog, but only closing leaves
// the behaviour state; entering it is done by OpenDialog.
void CEquipRefine::SetOpen(double open) {
    m_dialogOpen = open != 0;
    Clear();
    if (!m_dialogOpen) LeaveDialog(REFINE_DIALOG_STATE);
}

// Holds off while an animation runs, since that still uses the cells: PaintShine, for one, draws
// its success images only if cell 0 holds an item.
void CEquipRefine::ClearIfIdle() {
    if (IsIdle()) Clear();
}

// Asking does not change the phase here. A second call before the grant can therefore ask again,
// and the idle test in OnLockGranted keeps a second grant from restarting the animation.
void CEquipRefine::StartRefine() {
    if (IsIdle()) AskPermission();
}

int CEquipRefine::OnPackage(const Event*) {
    if (!m_dialogOpen) return 0;
    // The old stones' bag cells are released before FillStones chooses again, so that no mark
    // outlives the choice it belonged to. Refresh follows last, to show the new filling.
    ReleaseGreyedCells();
    FillStones(m_boundAllowed);
    Refresh(m_boundAllowed);
    return 0;
}

int CEquipRefine::OnBagChanged(const Event*) { return 0; }

// A selection only records whether bound stones are allowed and replies; the cells are refilled on
// confirmation. Questions with another tag are ignored.
int CEquipRefine::OnChoiceSelect(const Event* e) {
    int option = 0;
    if (!ReadChoice(e, REFINE_CHOICE_TAG, &option)) return 0;
    m_boundAllowed = option == 1;
    ReplyChoice(this, 1);
    return 0;
}

int CEquipRefine::OnChoiceConfirm(const Event* e) {
    int option = 0;
    if (!ReadChoice(e, REFINE_CHOICE_TAG, &option)) return 0;
    // Option 1 means yes and any other number no: option 2 gives BoundChoice::No, so useBound is
    // false and the refill runs without bound stones. This refill goes by the confirmed option,
    // while OnPackage goes by m_boundAllowed, which OnChoiceSelect sets.
    m_boundChoice = option == 1 ? BoundChoice::Yes : BoundChoice::No;
    bool useBound = m_boundChoice == BoundChoice::Yes;
    ReleaseGreyedCells();
    FillStones(useBound);
    Refresh(useBound);
    return 0;
}

// The tag alone matters here, hence no place for the option; cancelling another question must not
// empty this dialog.
int CEquipRefine::OnChoiceCancel(const Event* e) {
    if (ReadChoice(e, REFINE_CHOICE_TAG, nullptr)) Clear();
    return 0;
}

int CEquipRefine::OnLockGranted(const Event* e) {
    // A grant starts the animation only for the permission this module asked
    // for, and only from idle: a stray or repeated grant starts nothing.
    bool asked = Granted(e);
    // Granted has already run by now, even in mid-animation; moving it behind the idle test in
    // this condition would skip the call whenever a refine is running.
    if (!asked || !IsIdle()) return 0;
    // Busy from here on; if SendRequest later sends nothing, PaintMain lifts it again.
    SetBusy(true);
    m_phase = RefinePhase::Start;
    // Played here because this point is passed once per accepted grant, whereas the Start phase is
    // painted over many frames and would repeat the sound.
    PlaySoundCue(this, SOUND_WORKSHOP_START);
    return 1;
}

int CEquipRefine::OnServiceRefresh(const Event*) { return 0; }
