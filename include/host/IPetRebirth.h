// The host's pet rebirth (key "Menagerie2.PetRebirth").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IPetRebirth {
public:
    HOST_GAP(0)

protected:
    ~IPetRebirth() = default;
};
