// The host's scene clicks (back 4): it is told when a drag begins and answers equipment queries.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IGroundClick {
public:
    HOST_GAP(0)

protected:
    ~IGroundClick() = default;
};
