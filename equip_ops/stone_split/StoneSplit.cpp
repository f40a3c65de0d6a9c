// The gem removal's tables, events, tool cursor, opening the dialog and its
// Lua functions.
#include "StoneSplit.h"

#include "Events.h"
#include "IEquipBeset.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "WorkshopTables.h"
#include "WorkshopTargeting.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ITidings.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Registers the gem removal with the workshop frame and drives it from the tool cursor to the
// filled dialog. A removal tool picked in the bag is offered to a shared cursor, and its cell is
// remembered once the cursor accepts it. Applying the tool leads through the checks in OnApply to
// OpenFor, which puts new card items into the operation cells and only then records where the
// equipment lies. The Lua functions work on the selection in m_gemSlot. A close by the script and
// the server's answer both end in ResetDialog, which empties the cells, the cursor and the stored
// locations.
EXPORT_MODULE_FACTORY(CreateStoneSplit, CStoneSplit)

BEGIN_EVENT_MAP(CStoneSplit)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_INPUT, INPUT_MOUSE_MOVE, OnMouseMove)
EVENT_ROW(EVT_ITEM, ITEM_PICKED, OnPicked)
EVENT_ROW(EVT_ITEM, ITEM_APPLY, OnApply)
EVENT_ROW(EVT_ITEM, ITEM_PICK_CANCEL, OnPickCancel)
END_EVENT_MAP()

namespace {

// Passed to ToolTargeting as a function, so the constructor receives the means to get the name and
// not the name itself.
const char* ToolCursor() { return STORED("StoneSplitTool"); }

// The tool cursor lives as long as the library, with its mouse origin.
ToolTargeting& Targeting() {
    // A local static is built on the first call, so nothing is set up while the library loads, and
    // later calls return the same object.
    static ToolTargeting targeting(&ToolCursor);
    return targeting;
}

}  // namespace

// Each peer row ties a host key to the member that receives the interface. The methods still test
// a peer before they use it, so a new use of one needs its own test as well.
std::span<const CStoneSplit::PeerTable::Row> CStoneSplit::PeerRows() {
    using P = PeerTable;
    // One report for the peers of the dialog and its request; the notices,
    // the record tables and the lock each go without one.
    static constexpr P::Row kRows[] = {
        P::Peer<&CStoneSplit::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CStoneSplit::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        P::Peer<&CStoneSplit::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CStoneSplit::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::Peer<&CStoneSplit::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CStoneSplit::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)).InGroup(1),
        P::GroupReport(1),
        P::Peer<&CStoneSplit::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)),
        P::Peer<&CStoneSplit::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)),
        P::Peer<&CStoneSplit::m_lock>(STORED_NAME(HOSTKEY_VAULTKEY)),
    };
    // The span only points at the rows, so the table has to be static: an automatic array would be
    // gone by the time the caller reads it.
    return kRows;
}

// The strings are the names scripts call. The compiler does not compare them with the scripts, so
// a renamed entry fails only when a script calls it.
std::span<const LuaRow> CStoneSplit::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_StoneSplit_SetOpen"), LuaTo<&CStoneSplit::SetOpen>},
        {STORED_NAME("lua_StoneSplit_SelectGem"), LuaTo<&CStoneSplit::SelectGem>},
        {STORED_NAME("lua_StoneSplit_Confirm"), LuaTo<&CStoneSplit::Confirm>},
        {STORED_NAME("lua_StoneSplit_Cancel"), LuaTo<&CStoneSplit::Cancel>},
        {PLAIN_NAME("IsDisappearStone"), LuaTo<&CStoneSplit::IsDisappearStone>},
        {PLAIN_NAME("lua_SplitGetCost"), LuaTo<&CStoneSplit::SplitCost>},
    };
    return kRows;
}

// The query and draw hooks name the operation container, the other four pass 0. The tooltip
// handler therefore reads the container from its record, and the last three hand their record to
// the shared cursor.
std::span<const HookRow> CStoneSplit::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_QUERY_CELL, &CStoneSplit::OnQueryCell>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_DRAW, &CStoneSplit::OnCellDraw>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_TOOLTIP, &CStoneSplit::OnCellTooltip>(0),
        Hook<UIHOOK_QUERY_CURSOR, &CStoneSplit::OnQueryCursor>(0),
        Hook<UIHOOK_CELL_PRESS, &CStoneSplit::OnCellPress>(0),
        Hook<UIHOOK_DRAG_BEGIN, &CStoneSplit::OnDragBegin>(0),
    };
    return kRows;
}

// Number 0 is the one OnCellDraw passes to ImageAt for the selection frame, so the two must change
// together.
std::span<const ImageRow> CStoneSplit::ImageRows() {
    static constexpr ImageRow kRows[] = {
        Image(0, STORED_NAME("Res\\UIRes\\ExEquipDlg\\stonesplitselect.gsa")),
    };
    return kRows;
}

// Confirm writes the same operation code into the first byte of its request; the answer reaches
// OnSplitResult through this pairing.
std::span<const ResultRow<CStoneSplit>> CStoneSplit::ResultRows() {
    static constexpr ResultRow<CStoneSplit> kRows[] = {
        {EQUIP_OP_STONE_SPLIT, &CStoneSplit::OnSplitResult},
    };
    return kRows;
}

// Without the notices peer the text is dropped, so callers need no test of their own.
void CStoneSplit::Notice(const char* text) const {
    if (m_tidings) m_tidings->ShowNotice(text);
}

// This handler and the next three add nothing to the shared cursor's work: they pass on their
// peers and return its answer unchanged.
int CStoneSplit::OnMouseMove(const Event* e) { return Targeting().OnMouseMove(m_ui, e); }

int CStoneSplit::OnQueryCursor(HookRecord record) { return Targeting().OnQueryCursor(m_ui, record); }

int CStoneSplit::OnCellPress(HookRecord record) { return Targeting().OnPress(m_ui, m_items, record); }

int CStoneSplit::OnDragBegin(HookRecord record) { return Targeting().OnDragBegin(m_ui, m_items, record); }

// Remembers the tool's cell when the cursor takes the pick, which gives FindTool its first place
// to look at confirmation. The cursor is told of unsuitable picks too, with the flag false.
int CStoneSplit::OnPicked(const Event* e) {
    if (!e) return 0;
    int container = -1;
    int index = -1;
    ReadEventCell(e->param2, &container, &index);
    IHostItem* item = reinterpret_cast<IHostItem*>(e->param1);
    // Also while the dialog is open: the tool applied anew opens it for that piece.
    const bool allowed = container == CONTAINER_BAG && IsRemovalTool(item);
    const int answer = Targeting().OnPicked(m_ui, e, allowed);
    if (answer) {
        m_toolContainer = CONTAINER_BAG;
        m_toolIndex = index;
    }
    return answer;
}

// Checks the target and opens the dialog for it. Every path returns 0, so the result does not tell
// whether the dialog opened. A missing event, a wrong tool or a foreign container ends silently;
// an unsuitable item and an open inlay dialog each show a notice.
int CStoneSplit::OnApply(const Event* e) {
    ApplyTarget target;
    IHostItem* tool = e ? reinterpret_cast<IHostItem*>(e->param1) : nullptr;
    // The test of e comes first so that BeginApply does not run without an event. The target is
    // filled by that call, so it is read only below this line.
    if (!e || !Targeting().BeginApply(m_ui, e, IsRemovalTool(tool), &target)) return 0;
    if (target.container != CONTAINER_BAG && target.container != CONTAINER_EQUIPPED) return 0;
    if (!EquipItemOf(target.item) || !target.item->GetInstance()) {
        Notice(STORED("只能拆除装备上的宝石"));
        return 0;
    }
    // This has to stand before OpenFor, which clears the operation cells as its first step.
    if (DialogOpenUnder<IEquipBeset>(Host(), STORED(KEY_EQUIP_BESET))) {
        Notice(STORED("请先关闭宝石镶嵌界面"));
        return 0;
    }
    OpenFor(target.item, target.container, target.index);
    return 0;
}

// Only the cursor is dropped. The remembered tool cell stays, which does no harm because FindTool
// checks the item there again.
int CStoneSplit::OnPickCancel(const Event*) {
    Targeting().Disarm();
    return 0;
}

// Rebuilds the dialog for one piece: old contents out, view open, cards in. With cards in holes 0
// and 2, cells 0 and 2 each get a new item and cell 1 stays empty. A piece without card entries
// still opens the dialog, but its location is not stored, so Confirm refuses.
void CStoneSplit::OpenFor(IHostItem* equipment, int container, int index) {
    // The cells are this dialog's from now on: whatever another dialog left
    // in them goes.
    IItemContainer* cells = Cells();
    if (cells) cells->Clear();
    // Reset before the early return below, otherwise a piece without cards would leave the
    // previous piece's location in place.
    m_equipmentContainer = m_equipmentIndex = -1;
    m_gemSlot = -1;
    IEquipItem* equip = EquipItemOf(equipment);
    const bytes::View data(equip ? equip->GetEquipData() : nullptr, equip_data::SIZE);
    const size_t entries = CardEntryCount(data);
    // Has to precede RefreshSelection, which does nothing until m_dialogOpen is set here.
    OpenDialogView();
    if (entries == 0) return;
    for (size_t i = 0; i < entries && m_items; ++i) {
        // The hole decides the cell, not the position in the list: a single entry for hole 2 goes
        // to cell 2. Confirm sends the cell number as the slot, so packing the cards together
        // would name the wrong one.
        const int cell = InlayHole(data, i);
        const int card = InlayCardId(data, i);
        if (cell < STONE_SPLIT_CELLS && card != 0) PutNewItem(cells, cell, m_items->CreateItem(ITEM_CATEGORY_CARD, card));
    }
    m_equipmentContainer = container;
    m_equipmentIndex = index;
    RefreshSelection();
}

// The open flag is set only together with the script event, so without the UI peer this call does
// not mark the dialog as open. The cursor is disarmed in both cases.
void CStoneSplit::OpenDialogView() {
    if (m_ui) {
        m_ui->FireScriptEvent(UI_EVENT_OPEN_STONE_SPLIT, STORED("%d"), 1);
        m_dialogOpen = true;
    }
    Targeting().Disarm();
}

// A nonzero value only marks the dialog open. Zero resets the module first and then leaves the
// player's dialog state.
void CStoneSplit::SetOpen(double open) {
    m_dialogOpen = open != 0;
    if (m_dialogOpen) return;
    ResetDialog();
    LeaveDialog(STONE_SPLIT_DIALOG_STATE);
}

// Ends the item peer's target use and leaves the cells, the selection and the stored locations as
// they are.
void CStoneSplit::Cancel() {
    if (m_items) m_items->CancelTargetUse();
}

// False also when no card is selected, so the script cannot tell that case from a card whose flag
// is zero.
bool CStoneSplit::IsDisappearStone() {
    const Card card = SelectedCard();
    return card && card.record.U8(card_record::VANISHES_ON_REMOVAL) != 0;
}

// The card's level is the key into the level table, so two cards of one level cost the same.
// Without a selected card the cost is 0.
int CStoneSplit::SplitCost() {
    const Card card = SelectedCard();
    return card ? FindTableRecord(m_tables, CARD_LEVEL_TABLE, card.Level()).I32(CARD_LEVEL_SPLIT_COST) : 0;
}

// Shared by the script's close and the server's answer. It fires no script event and does not
// leave the dialog state; SetOpen does the latter itself. With the tool's location forgotten, the
// next removal relies on a new pick or on FindTool's search.
void CStoneSplit::ResetDialog() {
    if (IItemContainer* cells = Cells()) cells->Clear();
    Targeting().Disarm();
    m_dialogOpen = false;
    m_equipmentContainer = m_equipmentIndex = -1;
    m_gemSlot = -1;
    m_toolContainer = m_toolIndex = -1;
}
