// The host's map of the scene: free ground spots for dropped items.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IGroundMap {
public:
    HOST_GAP(0)

protected:
    ~IGroundMap() = default;
};
