// The sizes of the HP/MP reservoir's requests, so the simulated server keeps
// them whole (a put into bag cell 0 ends in a zero byte).
#pragma once

#include "Network.h"

namespace hostsim {

void KnowReservoirRequests(PayloadSizes& sizes);

}  // namespace hostsim
