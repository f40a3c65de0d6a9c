// The sizes of the item module's requests, so the simulated server captures
// each payload exactly (PayloadSizes).
#pragma once

#include "Network.h"

namespace hostsim {

void KnowItemRequests(PayloadSizes& sizes);

}  // namespace hostsim
