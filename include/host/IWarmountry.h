// The host's battle mounts (key "Warmountry").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IWarmountry {
public:
    HOST_GAP(0)

protected:
    ~IWarmountry() = default;
};
