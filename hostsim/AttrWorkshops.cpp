/*
 * Registers the repair request's payload size under its message and operation.
 */
#include "AttrWorkshops.h"

#include "EquipOps.h"
#include "Events.h"

namespace hostsim {

void KnowAttrWorkshopRequests(PayloadSizes& sizes) {
    sizes.SetForOperation(MSG_EQUIP, EQUIP_OP_ATTR_REPAIR, repair_request::SIZE);
}

}  // namespace hostsim
