// The host's cast control (inside the game sub-registry, back 4): skill entries, their use
// modes and the pending item use; also asked by container sorting.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ICastControl {
public:
    HOST_GAP(0)

protected:
    ~ICastControl() = default;
};
