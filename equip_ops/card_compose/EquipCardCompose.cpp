// The card compose module's tables (peers, Lua functions, hooks, images,
// results), its event rows, its dialog and its Lua functions.
#include "EquipCardCompose.h"

#include "Events.h"
#include "IEquipBeset.h"
#include "IEquipCardDecompose.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "WorkshopTables.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IFamilyResource.h"
#include "host/IFamilySkill.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ILuaTableHelper.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ISkillRecords.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

// Connects the card compose dialog to its peers, the UI script, hooks, images and server results
// through constant tables, and holds the code that opens, closes and starts it. OpenDialog takes
// the player state, empties the cells and sets the open flag that the cell hooks and event
// handlers test. Placing or removing a card goes through Refresh, which works out m_state for the
// drawing code. Start only moves the phase out of Idle; the paint calls of control 57 then advance
// it and send the request, so nothing is sent while that control is not painted.
EXPORT_MODULE_FACTORY(CreateEquipCardCompose, CEquipCardCompose)

BEGIN_EVENT_MAP(CEquipCardCompose)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_LOCK, LOCK_QUERY, OnCardLockQuery)
END_EVENT_MAP()

std::span<const CEquipCardCompose::PeerTable::Row> CEquipCardCompose::PeerRows() {
    using P = PeerTable;
    // The frame's peers are one group (the renderer makes the images); the
    // family skill's peers and the Lua table helper are reported each on
    // its own.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipCardCompose::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipCardCompose::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipCardCompose::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)).InGroup(1),
        P::Peer<&CEquipCardCompose::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::Peer<&CEquipCardCompose::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipCardCompose::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)).InGroup(1),
        P::Peer<&CEquipCardCompose::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)).InGroup(1),
        P::GroupReport(1),
        P::Peer<&CEquipCardCompose::m_skillRecords>(STORED_NAME(HOSTKEY_SKILL_RECORDS)).Back4().Own(),
        P::Peer<&CEquipCardCompose::m_family>(STORED_NAME(HOSTKEY_FAMILY_SKILL)).Own(),
        P::Peer<&CEquipCardCompose::m_resource>(STORED_NAME(HOSTKEY_FAMILY_RESOURCE)).Own(),
        P::Peer<&CEquipCardCompose::m_luaHelper>(STORED_NAME(HOSTKEY_LUA_HELPER)).Own(),
    };
    return kRows;
}

// The stored names are what the UI script calls, and some differ from their method: GetLevelValue
// runs LevelValue, IsIdle runs IdleFlag, Check runs SendCheck and GetSkillInfo runs PushSkillInfo.
// A method can be renamed freely, but a changed string breaks the script.
std::span<const LuaRow> CEquipCardCompose::LuaRows() {
    // The returned span only points at this array, so it has to be static; a plain local would be
    // gone when the caller reads it.
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_EquipCardCompose_SetOpen"), LuaTo<&CEquipCardCompose::SetOpen>},
        {STORED_NAME("lua_EquipCardCompose_Start"), LuaTo<&CEquipCardCompose::Start>},
        {STORED_NAME("lua_EquipCardCompose_RemoveCard"), LuaTo<&CEquipCardCompose::RemoveCard>},
        {STORED_NAME("lua_EquipCardCompose_GetLevelValue"), LuaTo<&CEquipCardCompose::LevelValue>},
        {STORED_NAME("lua_EquipCardCompose_IsIdle"), LuaTo<&CEquipCardCompose::IdleFlag>},
        {STORED_NAME("lua_EquipCardCompose_Check"), LuaTo<&CEquipCardCompose::SendCheck>},
        {STORED_NAME("lua_EquipCardCompose_ResetAnimation"), LuaTo<&CEquipCardCompose::ResetAnimation>},
        {STORED_NAME("lua_EquipCardCompose_GetSkillInfo"), LuaTo<&CEquipCardCompose::PushSkillInfo>},
    };
    return kRows;
}

// OnControlDraw is registered once for each of its two controls and tells them apart by the id in
// the record. The handlers registered with 0 test the container themselves.
std::span<const HookRow> CEquipCardCompose::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_CELL_DROP, &CEquipCardCompose::OnCellDrop>(0),
        Hook<UIHOOK_CELL_DRAW, &CEquipCardCompose::OnCellDraw>(CONTAINER_OPERATION),
        Hook<UIHOOK_QUERY_CELL, &CEquipCardCompose::OnQueryCell>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_TOOLTIP, &CEquipCardCompose::OnCellTooltip>(0),
        Hook<UIHOOK_CELL_RCLICK, &CEquipCardCompose::OnCellRightClick>(0),
        Hook<UIHOOK_CONTROL_DRAW, &CEquipCardCompose::OnControlDraw>(CARD_COMPOSE_CONTROL_MAIN),
        Hook<UIHOOK_CONTROL_DRAW, &CEquipCardCompose::OnControlDraw>(CARD_COMPOSE_CONTROL_SPARK),
    };
    return kRows;
}

// Each row carries its own slot, the number ImageAt is later asked for, so a new image needs a new
// CardComposeImage value as well as a row.
std::span<const ImageRow> CEquipCardCompose::ImageRows() {
    // The marks of the result cell first, then the animation's images by slot.
    static constexpr ImageRow kRows[] = {
        Image(COMPOSE_IMAGE_NOT_FIXED, STORED_NAME("Res\\UIRes\\ExEquipDlg\\composeunknown.gsa")),
        Image(COMPOSE_IMAGE_INCOMPLETE, STORED_NAME("Res\\UIRes\\ExEquipDlg\\composeempty.gsa")),
        Image(COMPOSE_IMAGE_SPARK, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposespark.gsa")),
        Image(COMPOSE_IMAGE_START, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposestart.gsa")),
        Image(COMPOSE_IMAGE_SHINE_LAYER, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposeglow.gsa")),
        Image(COMPOSE_IMAGE_RESULT, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposeresult.gsa")),
        Image(COMPOSE_IMAGE_FORGE, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposeforge.gsa")),
        Image(COMPOSE_IMAGE_SUCCESS, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposesuccess.gsa")),
        Image(COMPOSE_IMAGE_FAIL, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposefail.gsa")),
        Image(COMPOSE_IMAGE_SHINE, STORED_NAME("Res\\UIRes\\ExEquipDlg\\effectcomposeshine.gsa")),
    };
    return kRows;
}

// Results reach their handler by opcode. Painting never leaves the Wait phase by itself, so the
// compose row is needed for the animation to go on to its result.
std::span<const ResultRow<CEquipCardCompose>> CEquipCardCompose::ResultRows() {
    static constexpr ResultRow<CEquipCardCompose> kRows[] = {
        {EQUIP_OP_CARD_COMPOSE, &CEquipCardCompose::OnComposeResult},
        {EQUIP_OP_CARD_COMPOSE_CHECK, &CEquipCardCompose::OnCheckResult},
    };
    return kRows;
}

// The module owns the preview item, and passing null releases it; with no preview held, nothing
// happens.
void CEquipCardCompose::OnStopped() { SetPreview(nullptr); }

void CEquipCardCompose::OpenDialog(int mode) {
    // Without a main player the call ends silently, before any notice or change of state.
    if (!HasMainPlayer(m_actors)) return;
    // The dialogs that work on the same cards of the operation container.
    if (DialogOpenUnder<IEquipCardDecompose>(Host(), STORED(KEY_EQUIP_CARD_DECOMPOSE)) ||
        DialogOpenUnder<IEquipBeset>(Host(), STORED(KEY_EQUIP_BESET))) {
        if (m_tidings) m_tidings->ShowNotice(STORED("请先关闭其他宝石操作界面"));
        return;
    }
    // The state is taken before anything is changed, so a refusal leaves the cells, the phase and
    // the open flag as they were. SetOpen hands the same state number to LeaveDialog on closing.
    if (EnterPlayerState(m_actors, CARD_COMPOSE_DIALOG_STATE, StateTest::Full)) {
        // In this state the result cell draws neither a preview nor a mark, until the first
        // Refresh evaluates the cards.
        m_state = ComposeState::NotEvaluated;
        // The operation container is shared with the other card dialogs, so whatever lies in it is
        // cleared before this one uses it.
        if (IItemContainer* cells = CellsNoted()) cells->Clear();
        if (m_ui) {
            m_phase = ComposePhase::Idle;
            m_dialogOpen = true;
            // Fired after the phase and the open flag are set, so a script call made in answer,
            // such as Start, meets an open and idle dialog.
            m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_COMPOSE, STORED("%d"), 1);
        }
    } else if (m_tidings) {
        m_tidings->ShowNotice(STORED("当前状态无法进行宝石合成"));
    }
    // Stored even when the player state was refused; only the two early returns keep the earlier
    // mode.
    m_familyMode = static_cast<uint8_t>(mode);
}

// A bag change can add or use up charms, so the charm cell is worked out anew. Passing true skips
// the count of bound cards, and the script gets 0 for it.
int CEquipCardCompose::OnBagChanged(const Event*) {
    if (m_dialogOpen) Refresh(true);
    return 0;
}

int CEquipCardCompose::OnCardLockQuery(const Event* e) {
    // The question closes the open card dialog; the first module that takes
    // it ends the question, so a closed dialog leaves it to the others.
    if (!e || e->param1 != CARD_LOCK_TYPE || e->param2 != CARD_LOCK_CLOSE || !m_dialogOpen) return 0;
    // Idle also stops a running animation: if it had not yet reached Send, no request goes out.
    m_phase = ComposePhase::Idle;
    m_dialogOpen = false;
    // One event serves both ways: its argument is 1 when the dialog opens and 0 here.
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_COMPOSE, STORED("%d"), 0);
    return 1;
}

// Called by the script with a number, any nonzero value meaning open. The cells are emptied both
// ways, but the player state is only left on closing; entering it is the work of OpenDialog.
void CEquipCardCompose::SetOpen(double open) {
    m_dialogOpen = open != 0;
    if (IItemContainer* cells = CellsNoted()) cells->Clear();
    if (!m_dialogOpen) LeaveDialog(CARD_COMPOSE_DIALOG_STATE);
}

void CEquipCardCompose::Start(bool, double) {
    // The Idle test keeps a second click from restarting a running animation. FourCardsLevel gives
    // -1 for an empty cell or mixed levels, so cards of levels 3, 3, 3 and 4 do not start.
    if (!m_dialogOpen || m_phase != ComposePhase::Idle || FourCardsLevel() < 0) return;
    m_phase = ComposePhase::Start;
    PlaySoundCue(this, SOUND_WORKSHOP_START);
}

void CEquipCardCompose::RemoveCard(int cell) {
    IItemContainer* cells = CellsNoted();
    if (!ItemInCell(cells, cell)) return;
    cells->RemoveItem(cell);
    // With one of the four cards gone the state becomes Incomplete, so this also empties the charm
    // cell and sends the script zeros.
    Refresh(false);
}

int CEquipCardCompose::LevelValue() {
    const int level = FourCardsLevel();
    // The -1 of an incomplete set becomes 0 for the script. Four cards of level 3 read the int32
    // at offset 4 of the level table's record 3.
    return level < 0 ? 0 : FindTableRecord(m_tables, CARD_LEVEL_TABLE, level).I32(CARD_LEVEL_COMPOSE_VALUE);
}
