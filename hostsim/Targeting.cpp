// Use on a target item as the workshop modules meet it: the item module
// raises ITEM_PICKED when the player picks an item for use on a target, and
// ITEM_APPLY when the player clicks a target with it; a listener that
// answers 1 takes the item or the application. The stand-in raises both as
// the item module does, with the host items of the cells and their cells.
#include "Bytes.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "StandIn.h"

namespace hostsim {

namespace {

// The cell record an item event points at: {int container; int index; 0; 0}.
CellRef CellOf(int container, int index) {
    CellRef cell{};
    bytes::Writer out(cell.bytes, sizeof cell.bytes);
    out.I32(cell_ref::CONTAINER, container);
    out.I32(cell_ref::INDEX, index);
    return cell;
}

}  // namespace

int StandIn::PickForTarget(int container, int index) {
    IWareloft* items = static_cast<IWareloft*>(registry().Lookup(KEY_WARELOFT));
    IHostItem* item = items ? items->GetItem(container, index) : nullptr;
    if (!item) return 0;
    int classChar = 0;
    int subclass = 0;
    items->GetItemClass(item->GetId(), &classChar, &subclass);
    CellRef cell = CellOf(container, index);
    return Event(EVT_ITEM, ITEM_PICKED, reinterpret_cast<intptr_t>(item), reinterpret_cast<intptr_t>(&cell), classChar,
                 subclass);
}

int StandIn::ApplyToTarget(int container, int index, int targetContainer, int targetIndex) {
    IWareloft* items = static_cast<IWareloft*>(registry().Lookup(KEY_WARELOFT));
    IHostItem* item = items ? items->GetItem(container, index) : nullptr;
    IHostItem* target = items ? items->GetItem(targetContainer, targetIndex) : nullptr;
    if (!item || !target) return 0;
    CellRef cell = CellOf(container, index);
    CellRef targetCell = CellOf(targetContainer, targetIndex);
    return Event(EVT_ITEM, ITEM_APPLY, reinterpret_cast<intptr_t>(item), reinterpret_cast<intptr_t>(&cell),
                 reinterpret_cast<intptr_t>(target), reinterpret_cast<intptr_t>(&targetCell));
}

}  // namespace hostsim
