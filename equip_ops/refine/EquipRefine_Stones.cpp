// Which bag stones a refine takes. The stone cells of the dialog show them
// and the request names them, as at most six bag locations (the room before
// the request's family byte).
//
// The stones are collected in bag order, the bound kind first when bound
// stones may be used. When those would need more than six locations, the
// largest stacks are chosen instead, still as many of the bound kind as can
// be: the fewest bound stacks are given up that let six locations hold all
// the stones needed (or, when the bag has too few, as many as six can).
#include <algorithm>

#include "EquipRefine.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace {

constexpr int LOCATION_ROOM = static_cast<int>(refine_request::STONE_ROOM);

struct Stack {
    int cell = 0;
    int count = 0;
};

// Up to `max` units of `id` in the bag, one bag cell per unit (CollectById of
// kind 1); never more than asked for, whatever the host answers.
int CollectFromBag(IItemContainer* bag, int id, int* units, int max) {
    if (!bag || id == 0 || max <= 0) return 0;
    return std::clamp(bag->CollectById(1, id, units, max), 0, max);
}

int DistinctCells(const int* units, int count) {
    int distinct = 0;
    for (int i = 0; i < count; ++i)
        if (std::find(units, units + i, units[i]) == units + i) ++distinct;
    return distinct;
}

// The bag's stacks of `id`, largest first (by cell among equal sizes).
int StacksOf(IItemContainer* bag, int id, Stack* out, int room) {
    if (!bag || id == 0) return 0;
    int cells = std::clamp(bag->GetCapacity(), 0, REFINE_BAG_CELLS);
    int count = 0;
    for (int cell = 0; cell < cells && count < room; ++cell) {
        IHostItem* item = bag->GetItem(cell);
        if (!item || item->GetId() != id) continue;
        int units = item->GetAttr(ITEM_ATTR_COUNT);
        if (units > 0) out[count++] = {cell, units};
    }
    std::stable_sort(out, out + count, [](const Stack& a, const Stack& b) { return a.count > b.count; });
    return count;
}

// Units the first `n` of the stacks give, up to `want`.
int Covered(const Stack* stacks, int n, int want) {
    int total = 0;
    for (int i = 0; i < n && total < want; ++i) total += std::min(stacks[i].count, want - total);
    return total;
}

// The fewest of the first `n` stacks that give as many units, up to `want`.
int Fewest(const Stack* stacks, int n, int want) {
    int covered = Covered(stacks, n, want);
    int fewest = 0;
    while (fewest < n && Covered(stacks, fewest, want) < covered) ++fewest;
    return fewest;
}

// Appends the units of the fewest of the first `n` stacks that give `want`
// (or all they have), in bag order.
void AppendUnits(Stack* stacks, int n, int want, StoneUnits* units) {
    n = Fewest(stacks, n, want);
    std::sort(stacks, stacks + n, [](const Stack& a, const Stack& b) { return a.cell < b.cell; });
    int target = units->count + want;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < stacks[i].count && units->count < target; ++k) units->cells[units->count++] = stacks[i].cell;
}

}  // namespace

StoneUnits CEquipRefine::CollectUnits(const StonePlan& plan, bool boundAllowed) const {
    StoneUnits units;
    IItemContainer* bag = m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr;
    int want = std::min(plan.needed, StoneCellRoom());
    bool bound = boundAllowed && plan.boundId != 0 && plan.boundId != REFINE_STONE_HIGH;
    if (bound) units.count = CollectFromBag(bag, plan.boundId, units.cells, want);
    if (units.count < want) units.count += CollectFromBag(bag, plan.stoneId, units.cells + units.count, want - units.count);
    units.found = units.count;
    if (DistinctCells(units.cells, units.count) <= LOCATION_ROOM) return units;

    // Too many locations: the largest stacks, as many bound ones as fit.
    Stack boundStacks[REFINE_BAG_CELLS];
    Stack stoneStacks[REFINE_BAG_CELLS];
    int boundCount = bound ? StacksOf(bag, plan.boundId, boundStacks, REFINE_BAG_CELLS) : 0;
    int stoneCount = StacksOf(bag, plan.stoneId, stoneStacks, REFINE_BAG_CELLS);
    int bestBound = 0;
    int bestCovered = -1;
    for (int b = std::min(boundCount, LOCATION_ROOM); b >= 0; --b) {
        int fromBound = Covered(boundStacks, b, want);
        int covered = fromBound + Covered(stoneStacks, std::min(stoneCount, LOCATION_ROOM - b), want - fromBound);
        if (covered > bestCovered) {
            bestCovered = covered;
            bestBound = b;
        }
        if (covered >= want) break;
    }
    units.count = 0;
    AppendUnits(boundStacks, bestBound, want, &units);
    int boundUsed = DistinctCells(units.cells, units.count);
    AppendUnits(stoneStacks, std::min(stoneCount, LOCATION_ROOM - boundUsed), want - units.count, &units);
    return units;
}
