// Which bag stones a refine takes: the stone cells of the dialog show them
// and the request names them.
//
// The stones are collected in bag order, the bound kind first when bound
// stones may be used.
#include <algorithm>

#include "EquipRefine.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace {

// Up to `max` units of `id` in the bag, one bag cell per unit (CollectById of
// kind 1); never more than asked for, whatever the host answers.
int CollectFromBag(IItemContainer* bag, int id, int* units, int max) {
    if (!bag || id == 0 || max <= 0) return 0;
    return std::clamp(bag->CollectById(1, id, units, max), 0, max);
}

}  // namespace

StoneUnits CEquipRefine::CollectUnits(const StonePlan& plan, bool boundAllowed) const {
    StoneUnits units;
    IItemContainer* bag = m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr;
    int want = std::min(plan.needed, StoneCellRoom());
    bool bound = boundAllowed && plan.boundId != 0 && plan.boundId != REFINE_STONE_HIGH;
    if (bound) units.count = CollectFromBag(bag, plan.boundId, units.cells, want);
    if (units.count < want) units.count += CollectFromBag(bag, plan.stoneId, units.cells + units.count, want - units.count);
    return units;
}
