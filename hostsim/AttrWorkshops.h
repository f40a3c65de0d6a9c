// What the stand-in knows of the attribute workshops' requests: the size of
// the repair request, which is sent directly.
#pragma once

#include "Network.h"

namespace hostsim {

void KnowAttrWorkshopRequests(PayloadSizes& sizes);

}  // namespace hostsim
