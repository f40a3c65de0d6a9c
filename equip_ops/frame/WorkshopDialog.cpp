/*
 * Moves the main player into and out of a behaviour state around a dialog, and fills and reads the
 * dialog's cells. A cell's reference item stores a container and an index: PutReference writes
 * that pair, and RefSource looks the real item up again on each call, which EquipmentOf builds on.
 * The only state kept between calls is in GreyedCells, which remembers the bag cells it locked so
 * that Release can unlock the same ones.
 */
#include "WorkshopDialog.h"

#include <algorithm>
#include <vector>

#include "IEquipItem.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemObjectOf.h"
#include "ItemRecords.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBehaviorState.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace {
IBehaviorState* MainPlayerState(IActorMgr* actors, bool* hasPlayer) {
    IActor* player = actors ? actors->GetMainPlayer() : nullptr;
    *hasPlayer = player != nullptr;
    return player ? player->GetBehaviorState() : nullptr;
}
}  // namespace

bool EnterDialogState(IActorMgr* actors, int state) { return EnterDialogState(actors, state, state); }

bool EnterDialogState(IActorMgr* actors, int askState, int enterState) {
    // This test must come before the one on the state: a null state alone cannot tell a missing
    // player, which lets the dialog open, from a player without a state, which refuses it.
    if (!HasMainPlayer(actors)) return true;
    bool hasPlayer = false;
    IBehaviorState* states = MainPlayerState(actors, &hasPlayer);
    if (!states || !states->CanEnter(askState)) return false;
    states->Enter(enterState);
    return true;
}

bool HasMainPlayer(IActorMgr* actors) { return actors && actors->GetMainPlayer(); }

bool EnterPlayerState(IActorMgr* actors, int state, StateTest test) {
    bool hasPlayer = false;
    IBehaviorState* states = MainPlayerState(actors, &hasPlayer);
    if (!states) return false;
    if (!(test == StateTest::Simple ? states->CanEnterSimple(state) : states->CanEnter(state))) return false;
    states->Enter(state);
    return true;
}

void LeaveDialogState(IActorMgr* actors, int state) {
    bool hasPlayer = false;
    IBehaviorState* states = MainPlayerState(actors, &hasPlayer);
    if (states) states->Leave(state);
}

IItemContainer* DialogCells(IWareloft* items) { return DialogCells(items, CONTAINER_OPERATION); }

IItemContainer* DialogCells(IWareloft* items, int container) { return items ? items->GetContainer(container) : nullptr; }

int BagTotal(IWareloft* items, int id) {
    if (!items) return 0;
    std::vector<intptr_t> cells;
    std::vector<int> counts;
    int total = 0;
    // FindInBag reports the matching cells and their counts beside the total; both lists are
    // dropped here.
    items->FindInBag(id, 0, &cells, &counts, &total);
    return total;
}

IHostItem* ItemInCell(IItemContainer* cells, int cell) {
    // With a capacity of 8, cells 0 to 7 reach GetItem, while -1 and 8 give null.
    return cells && cell >= 0 && cell < cells->GetCapacity() ? cells->GetItem(cell) : nullptr;
}

IRefItem* RefItemOf(IHostItem* item) { return ItemObjectOf<IRefItem>(item); }

IEquipItem* EquipItemOf(IHostItem* item) { return ItemObjectOf<IEquipItem>(item); }

int GeneralSubclass(IHostItem* item) {
    if (!item || item->GetCategory() != ITEM_CATEGORY_GENERAL || !item->GetRecord()) return -1;
    return item_data::Record(item, general_record::SIZE).I16(general_record::SUBCLASS);
}

bool HasFreeUnits(IHostItem* item) {
    // A stack of 5 with 4 units referenced can lend one more; with 5 referenced it cannot.
    return item && item->GetAttr(ITEM_ATTR_REFERENCED) < item->GetAttr(ITEM_ATTR_COUNT);
}

IHostItem* RefSource(IWareloft* items, IHostItem* cellItem) {
    IRefItem* ref = RefItemOf(cellItem);
    if (!items || !ref) return nullptr;
    return items->GetItem(ref->GetRefContainer(), ref->GetRefIndex());
}

IHostItem* PutReference(IWareloft* items, IItemContainer* cells, int cell, int container, int index) {
    if (!items || !cells) return nullptr;
    IHostItem* source = items->GetItem(container, index);
    if (!source) return nullptr;
    // A missing source or a failed creation ends before the cell is touched, so its old item
    // stays. PutNewItem releases the new item if the cell refuses it, so nothing is left to free
    // here.
    IHostItem* reference = PutNewItem(cells, cell, items->CreateItem(ITEM_CATEGORY_REFERENCE, source->GetId()));
    if (!reference) return nullptr;
    // The reference is bound only once it sits in the cell, so a refused placement never reaches
    // SetRef.
    if (IRefItem* ref = RefItemOf(reference)) ref->SetRef(container, index);
    return reference;
}

IHostItem* PutNewItem(IItemContainer* cells, int cell, IHostItem* item, int count) {
    if (!item) return nullptr;
    if (!cells) {
        item->Release();
        return nullptr;
    }
    if (cells->GetItem(cell)) cells->RemoveItem(cell);
    // A negative result means the container did not take the item, so it is still ours to release.
    // The cell's previous item has already been removed by then.
    if (cells->PutItem(cell, item, count) < 0) {
        item->Release();
        return nullptr;
    }
    return item;
}

CellEquipment EquipmentInCell(IWareloft* items, int cell) {
    IItemContainer* cells = DialogCells(items);
    return EquipmentOf(items, cells ? cells->GetItem(cell) : nullptr);
}

CellEquipment EquipmentOf(IWareloft* items, IHostItem* cellItem) {
    CellEquipment out;
    out.cell = cellItem;
    if (!RefItemOf(out.cell)) return out;
    out.item = RefSource(items, out.cell);
    // Set only after the cell is known to hold a reference, so an empty cell is not reported as
    // lost.
    out.lost = out.item == nullptr;
    out.equip = EquipItemOf(out.item);
    // For a source that is not equipment, the item is filled in while the record and data keep
    // their defaults.
    if (!out.equip) return out;
    out.record = bytes::View(out.equip->GetEquipRecord(), equip_record::SIZE);
    out.data = out.equip->GetEquipData();
    return out;
}

void GreyedCells::Grey(IItemContainer* bag, const int* cells, int count) {
    m_count = 0;
    std::vector<int> sorted;
    if (cells && count > 0) sorted.assign(cells, cells + count);
    std::sort(sorted.begin(), sorted.end());
    // Unique drops only neighbouring duplicates, hence the sort before it: 7, 3, 7 becomes 3, 7,
    // and each stack is locked once.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const int distinct = std::min(static_cast<int>(sorted.size()), kRoom);
    for (int i = 0; i < distinct; ++i) {
        // The cell is remembered even when it holds no stack now, so Release clears its lock too.
        m_cells[m_count++] = sorted[i];
        IHostItem* stack = bag ? bag->GetItem(sorted[i]) : nullptr;
        if (stack) bag->SetLock(sorted[i], stack->GetAttr(ITEM_ATTR_COUNT));
    }
}

void GreyedCells::Release(IItemContainer* bag) {
    for (int i = 0; i < m_count && bag; ++i) bag->SetLock(m_cells[i], 0);
    // With the count at 0, a second Release does nothing.
    m_count = 0;
}
