#include "WorkshopDialog.h"

#include <algorithm>

#include "IEquipItem.h"
#include "IRefItem.h"
#include "IWareloft.h"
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

bool EnterDialogState(IActorMgr* actors, int state) {
    return !HasMainPlayer(actors) || EnterPlayerState(actors, state, StateTest::Full);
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

IItemContainer* DialogCells(IWareloft* items) { return items ? items->GetContainer(CONTAINER_OPERATION) : nullptr; }

IHostItem* ItemInCell(IItemContainer* cells, int cell) {
    return cells && cell >= 0 && cell < cells->GetCapacity() ? cells->GetItem(cell) : nullptr;
}

IRefItem* RefItemOf(IHostItem* item) { return ItemObjectOf<IRefItem>(item); }

IEquipItem* EquipItemOf(IHostItem* item) { return ItemObjectOf<IEquipItem>(item); }

bool HasFreeUnits(IHostItem* item) {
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
    IHostItem* reference = PutNewItem(cells, cell, items->CreateItem(ITEM_CATEGORY_REFERENCE, source->GetId()));
    if (!reference) return nullptr;
    if (IRefItem* ref = RefItemOf(reference)) ref->SetRef(container, index);
    return reference;
}

IHostItem* PutNewItem(IItemContainer* cells, int cell, IHostItem* item) {
    if (!item) return nullptr;
    if (!cells) {
        item->Release();
        return nullptr;
    }
    if (cells->GetItem(cell)) cells->RemoveItem(cell);
    if (cells->PutItem(cell, item, 1) < 0) {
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
    out.lost = out.item == nullptr;
    out.equip = EquipItemOf(out.item);
    if (!out.equip) return out;
    out.record = bytes::View(out.equip->GetEquipRecord(), equip_record::SIZE);
    out.data = out.equip->GetEquipData();
    return out;
}

void GreyedCells::Grey(IItemContainer* bag, const int* cells, int count) {
    m_count = 0;
    int sorted[kRoom];
    count = std::clamp(count, 0, kRoom);
    if (cells) std::copy(cells, cells + count, sorted);
    std::sort(sorted, sorted + count);
    int distinct = static_cast<int>(std::unique(sorted, sorted + count) - sorted);
    for (int i = 0; i < distinct; ++i) {
        m_cells[m_count++] = sorted[i];
        IHostItem* stack = bag ? bag->GetItem(sorted[i]) : nullptr;
        if (stack) bag->SetLock(sorted[i], stack->GetAttr(ITEM_ATTR_COUNT));
    }
}

void GreyedCells::Release(IItemContainer* bag) {
    for (int i = 0; i < m_count && bag; ++i) bag->SetLock(m_cells[i], 0);
    m_count = 0;
}
