// The card decompose dialog's cells: placing the card by drag or right click
// with the four cards it gives and the charm of its level, the cell hooks,
// the Lua functions that read them, and the request.
#include <lua.hpp>

#include "EquipCardDecompose.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "Trampolines.h"
#include "WorkshopRequests.h"
#include "WorkshopTables.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

namespace {

// The coloured names the dialog shows are cut to this many characters.
constexpr size_t NAME_LIMIT = 50;

// Callers test record.Data() for null before they read through this view.
bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }


}  // namespace

// An empty Card stands for both an empty cell and a card below level 4, so Cost and PushCharmCount
// need one test only.
Card CEquipCardDecompose::DecomposableCard() const {
    Card card = CardInCell(m_items, Cells(), CARD_DECOMPOSE_CARD_CELL);
    return card && card.Level() >= CARD_DECOMPOSE_LOWEST_LEVEL ? card : Card();
}

void CEquipCardDecompose::FireCharmName(int level) {
    if (!m_ui || !m_items) return;
    // Room for two bytes for each of the 50 characters and the closing zero, 101 bytes in all.
    char name[2 * NAME_LIMIT + 1];
    // The name goes between single quotes in the script arguments, hence QuotedArg. For a level 5
    // card the charm is 21331990 + 50 = 21332040.
    QuotedArg(m_items->GetColoredItemName(DECOMPOSE_CHARM_BASE + level * 10), NAME_LIMIT, name, sizeof name);
    m_ui->FireScriptEvent(UI_EVENT_CHECK_DECOMPOSE, STORED("0, '%s' "), name);
}

// Checks everything before it touches a cell, so a refused item leaves the earlier card and its
// preview standing. Drag and right click both end here.
int CEquipCardDecompose::Place(int container, int index) {
    IHostItem* item = m_items ? m_items->GetItem(container, index) : nullptr;
    if (!item || !HasFreeUnits(item)) return 0;
    const Card card = CardOf(item);
    if (!card) {
        ShowMessage(TEXT_DECOMPOSE_NOT_A_CARD);
        return 0;
    }
    // Right clicks arrive from other containers too; a card that does not lie in the bag is
    // refused without a message.
    if (container != CONTAINER_BAG) return 0;
    const int level = card.Level();
    if (level < CARD_DECOMPOSE_LOWEST_LEVEL) {
        ShowMessage(TEXT_DECOMPOSE_LEVEL_TOO_LOW);
        return 0;
    }
    if (card.record.U8(card_record::DECOMPOSABLE) == 0) {
        ShowMessage(TEXT_DECOMPOSE_NOT_DECOMPOSABLE);
        return 0;
    }
    IItemContainer* cells = CellsNoted();
    if (!cells) return 0;
    // The card cell gets a reference to the bag cell, which SendDecompose later reads back for the
    // server. The other five cells get newly created items that only show the outcome.
    Reference(cells, CARD_DECOMPOSE_CARD_CELL, CONTAINER_BAG, index);
    // The four cards of the level below it.
    const int id = item->GetId();
    for (int cell = 0; cell < CARD_DECOMPOSE_RESULTS; ++cell) {
        // The guard keeps the lower id above zero: id 11 would give 1, but id 10 would give 0.
        // When it fails, a preview left by an earlier card is removed instead.
        if (id > CARD_DECOMPOSE_LEVEL_STEP)
            PutNewItem(cells, cell, m_items->CreateItemById(id - CARD_DECOMPOSE_LEVEL_STEP));
        else if (cells->GetItem(cell))
            cells->RemoveItem(cell);
    }
    PutNewItem(cells, CARD_DECOMPOSE_CHARM_CELL, m_items->CreateItemById(DECOMPOSE_CHARM_BASE + level * 10));
    FireCharmName(level);
    return 1;
}

int CEquipCardDecompose::OnCellDrop(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    bytes::View drop = Read(record);
    // Only a drop on the card cell counts; the result and charm cells are filled by Place alone.
    if (drop.I32(hook_drop::DST_CONTAINER) != CONTAINER_OPERATION || drop.I32(hook_drop::DST_INDEX) != CARD_DECOMPOSE_CARD_CELL)
        return 0;
    return Place(drop.I32(hook_drop::SRC_CONTAINER), drop.I32(hook_drop::SRC_INDEX));
}

int CEquipCardDecompose::OnCellDraw(HookRecord) { return 0; }

int CEquipCardDecompose::OnQueryCell(HookRecord record) {
    if (!m_dialogOpen || !record.Data() || Read(record).I32(hook_query_cell::CONTAINER) != CONTAINER_OPERATION) return 0;
    SetQuerySwitches(record, true, false, true);
    return 1;
}

int CEquipCardDecompose::OnCellRightClick(HookRecord record) {
    if (!m_dialogOpen || !record.Data()) return 0;
    bytes::View click = Read(record);
    return Place(click.I32(hook_cell::CONTAINER), click.I32(hook_cell::INDEX));
}

// The script's number has to be exactly 4, or nothing happens. Place fills the card and charm
// cells in one call, so testing the card cell is enough to clear both.
void CEquipCardDecompose::ClearCard(double cell) {
    IItemContainer* cells = CellsNoted();
    if (cell != CARD_DECOMPOSE_CLEAR_CELL || !cells || !cells->GetItem(CARD_DECOMPOSE_CARD_CELL)) return;
    cells->RemoveItem(CARD_DECOMPOSE_CARD_CELL);
    cells->RemoveItem(CARD_DECOMPOSE_CHARM_CELL);
}

int CEquipCardDecompose::ToggleStatus(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    m_dialogOpen = trampoline::ReadNumber(L, 1) != 0;
    // The cells are emptied on opening as well as on closing, so a card never carries over from
    // one session to the next.
    if (IItemContainer* cells = CellsNoted()) cells->Clear();
    // Counterpart of EnterPlayerState in OpenDialog.
    if (!m_dialogOpen) LeaveDialog(CARD_DECOMPOSE_DIALOG_STATE);
    return 0;
}

int CEquipCardDecompose::Cost() {
    const Card card = DecomposableCard();
    return card ? FindTableRecord(m_tables, CARD_LEVEL_TABLE, card.Level()).I32(CARD_LEVEL_DECOMPOSE_VALUE) : 0;
}

int CEquipCardDecompose::PushCharmCount(lua_State* L) {
    const Card card = DecomposableCard();
    const int level = card ? card.Level() : -1;
    // Charms are graded one below the card: for a level 5 card this counts grade 4, bound and
    // unbound together. Without a card the script gets 0 and -1.
    const int charms =
        card && m_items ? m_items->CountItems(CONTAINER_BAG, 0, DECOMPOSE_CHARM_SUBCLASS, BindMode::Both, level - 1) : 0;
    lua_pushinteger(L, charms);
    lua_pushinteger(L, level);
    return 2;
}

// Each test comes before the request is built, so a missing card or reference sends nothing at
// all.
void CEquipCardDecompose::SendDecompose() {
    if (!m_dialogOpen) return;
    IItemContainer* cells = CellsNoted();
    if (!cells) return;
    // Only a card in the card cell is sent: without one there is nothing to decompose.
    IHostItem* cell = cells->GetItem(CARD_DECOMPOSE_CARD_CELL);
    if (!cell) return;
    IRefItem* reference = RefItemOf(cell);
    if (!reference) {
        NoteNoReference(Host());
        return;
    }
    const Card card = CardInCell(m_items, cells, CARD_DECOMPOSE_CARD_CELL);
    if (!card) return;
    EquipOpRequest request(EQUIP_OP_CARD_DECOMPOSE);
    bytes::Writer out = request.Writer();
    WriteItemLocation(out, card_decompose_request::CARD, SERVER_CONTAINER_BAG, reference->GetRefIndex(), 1);
    // The charm is searched for in the bag and not taken from the charm cell, which holds only a
    // preview. Index 0 is a valid cell, hence the test for 0 or more; without a charm its location
    // is left unwritten.
    const int charm = FindCharm(m_items, DECOMPOSE_CHARM_SUBCLASS, card.Level() - 1);
    if (charm >= 0) WriteItemLocation(out, card_decompose_request::CHARM, SERVER_CONTAINER_BAG, charm, 1);
    SendFunctionRequest(this, FUNC_CARD_DECOMPOSE, request);
}
