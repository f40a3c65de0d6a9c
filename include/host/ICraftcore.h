// The host's skill engine (key "Craftcore", back 4).
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ICraftcore {
public:
    HOST_GAP(0)

protected:
    ~ICraftcore() = default;
};
