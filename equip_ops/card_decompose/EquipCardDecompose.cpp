// The card decompose module's tables (peers, Lua functions, hooks,
// results), its event rows and its dialog.
#include "EquipCardDecompose.h"

#include "Events.h"
#include "IEquipBeset.h"
#include "IEquipCardCompose.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IFamilySkill.h"
#include "host/IItemContainer.h"
#include "host/ILuaTableHelper.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ISkillData.h"
#include "host/ISkillRecords.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

// Connects the card decompose dialog to the workshop frame and runs its life from opening to the
// server's result. The static tables name the peers to fetch and the methods behind the Lua
// functions, UI hooks and result opcode. An NPC service event leads to OpenDialog, the cell hooks
// then place a card, the script sends the request, and OnDecomposeResult clears the cells after a
// success. m_dialogOpen is shared by all of these steps: while it is false, drops, right clicks,
// requests and results have no effect. The operation container is shared with other dialogs, so it
// is emptied on opening.
EXPORT_MODULE_FACTORY(CreateEquipCardDecompose, CEquipCardDecompose)

BEGIN_EVENT_MAP(CEquipCardDecompose)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_LOCK, LOCK_QUERY, OnCardLockQuery)
END_EVENT_MAP()

std::span<const CEquipCardDecompose::PeerTable::Row> CEquipCardDecompose::PeerRows() {
    using P = PeerTable;
    // The frame's peers and the one needed for requests (the network
    // sender) are one group; the skill peers are reported each on its own.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipCardDecompose::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipCardDecompose::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        P::Peer<&CEquipCardDecompose::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipCardDecompose::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)).InGroup(1),
        P::Peer<&CEquipCardDecompose::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::Peer<&CEquipCardDecompose::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipCardDecompose::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)).InGroup(1),
        P::Peer<&CEquipCardDecompose::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)).InGroup(1),
        P::GroupReport(1),
        P::Peer<&CEquipCardDecompose::m_skillRecords>(STORED_NAME(HOSTKEY_SKILL_RECORDS)).Back4().Own(),
        P::Peer<&CEquipCardDecompose::m_skills>(STORED_NAME(HOSTKEY_SKILL_DATA)).Own(),
        P::Peer<&CEquipCardDecompose::m_luaHelper>(STORED_NAME(HOSTKEY_LUA_HELPER)).Own(),
        P::Peer<&CEquipCardDecompose::m_family>(STORED_NAME(HOSTKEY_FAMILY_SKILL)).Own(),
    };
    // The span only points at the rows, which therefore have to be static; a local array would be
    // gone once the method returns.
    return kRows;
}

// The UI script calls these functions by the names given here, so a name can change only together
// with the script. ToggleStatus and PushCharmCount take the Lua state and deal with the stack
// themselves; the others have plain parameters and results.
std::span<const LuaRow> CEquipCardDecompose::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("DecomposeClearEquip"), LuaTo<&CEquipCardDecompose::ClearCard>},
        {PLAIN_NAME("DecomposeToggleStatus"), LuaTo<&CEquipCardDecompose::ToggleStatus>},
        {PLAIN_NAME("DecomposeGetCost"), LuaTo<&CEquipCardDecompose::Cost>},
        {PLAIN_NAME("DecomposeCard"), LuaTo<&CEquipCardDecompose::SendDecompose>},
        {PLAIN_NAME("CountStoneDeComposeCharm"), LuaTo<&CEquipCardDecompose::PushCharmCount>},
    };
    return kRows;
}

// Drop and right click are registered with 0 instead of CONTAINER_OPERATION, and their handlers
// look at the containers in the record themselves.
std::span<const HookRow> CEquipCardDecompose::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_CELL_DROP, &CEquipCardDecompose::OnCellDrop>(0),
        Hook<UIHOOK_CELL_DRAW, &CEquipCardDecompose::OnCellDraw>(CONTAINER_OPERATION),
        Hook<UIHOOK_QUERY_CELL, &CEquipCardDecompose::OnQueryCell>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_RCLICK, &CEquipCardDecompose::OnCellRightClick>(0),
    };
    return kRows;
}

std::span<const ResultRow<CEquipCardDecompose>> CEquipCardDecompose::ResultRows() {
    static constexpr ResultRow<CEquipCardDecompose> kRows[] = {
        {EQUIP_OP_CARD_DECOMPOSE, &CEquipCardDecompose::OnDecomposeResult},
    };
    return kRows;
}

// Opens only for a main player who can enter the dialog's state while neither the compose nor the
// beset dialog is open.
void CEquipCardDecompose::OpenDialog() {
    if (!HasMainPlayer(m_actors)) return;
    // The dialogs that work on the same cards of the operation container.
    const bool othersOpen = DialogOpenUnder<IEquipCardCompose>(Host(), STORED(KEY_EQUIP_CARD_COMPOSE)) ||
                            DialogOpenUnder<IEquipBeset>(Host(), STORED(KEY_EQUIP_BESET));
    // The order matters: EnterPlayerState changes the player, and the short circuit keeps it from
    // running when another dialog already refuses the opening.
    if (othersOpen || !EnterPlayerState(m_actors, CARD_DECOMPOSE_DIALOG_STATE, StateTest::Simple)) {
        if (m_tidings) m_tidings->ShowNotice("当前状态无法执行宝石分解操作");
        return;
    }
    // Cards that another dialog left in the shared container must not show up here.
    if (IItemContainer* cells = CellsNoted()) cells->Clear();
    if (m_ui) {
        m_dialogOpen = true;
        m_ui->FireScriptEvent(UI_EVENT_OPEN_STONE_DECOMPOSE, STORED("%d"), 1);
    }
}

// Answers 0 even after opening the dialog, so the event is not claimed.
int CEquipCardDecompose::OnServiceOpen(const Event* e) {
    if (e && e->param2 == FUNC_CARD_DECOMPOSE) OpenDialog();
    return 0;
}

int CEquipCardDecompose::OnCardLockQuery(const Event* e) {
    // The question closes the open card dialog (a closed one leaves it to the others).
    if (!e || e->param1 != CARD_LOCK_TYPE || e->param2 != CARD_LOCK_CLOSE || !m_dialogOpen) return 0;
    // Only the flag and the script's dialog are closed here. The cells are emptied and the player
    // state is left in ToggleStatus, when the script calls it with 0.
    m_dialogOpen = false;
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_OPEN_STONE_DECOMPOSE, STORED("%d"), 0);
    return 1;
}

// The charm name is sent again although the card's level is the same: PushCharmCount counts charms
// in the bag, and the bag has just changed.
int CEquipCardDecompose::OnBagChanged(const Event*) {
    if (!m_dialogOpen) return 0;
    if (Card card = CardInCell(m_items, Cells(), CARD_DECOMPOSE_CARD_CELL)) FireCharmName(card.Level());
    return 0;
}

int CEquipCardDecompose::OnDecomposeResult(const EquipResult& result) {
    if (!m_dialogOpen) return 1;
    // A refusal leaves the cells as they are, so the card is still in place for another try.
    if (result.result != 0) {
        ShowMessage(result.result);
        m_success = false;
        return 1;
    }
    ShowMessage(TEXT_CARD_DONE);
    m_success = true;
    // The cells are emptied before the script hears of the success, so Cost gives 0 and
    // PushCharmCount gives 0 and -1 if the script asks in answer to the event.
    if (IItemContainer* cells = CellsNoted()) cells->Clear();
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_CHECK_DECOMPOSE, STORED("%d"), 1);
    // Only an open dialog gets this far, so the line matters just when a call above has closed it;
    // the dialog stays open for the next card.
    m_dialogOpen = true;
    return 1;
}
