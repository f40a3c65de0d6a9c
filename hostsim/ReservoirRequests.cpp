/*
 * Registers the sizes of two MSG_HPMP requests, each found by its message id and operation.
 */
#include "ReservoirRequests.h"

#include "Events.h"
#include "HpMpReservoir.h"

namespace hostsim {

void KnowReservoirRequests(PayloadSizes& sizes) {
    sizes.SetForOperation(MSG_HPMP, HPMP_OP_AUTO_REFILL, hpmp_request::AUTO_REFILL_SIZE);
    sizes.SetForOperation(MSG_HPMP, HPMP_OP_PUT, hpmp_request::PUT_SIZE);
}

}  // namespace hostsim
