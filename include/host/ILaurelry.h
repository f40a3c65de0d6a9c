// The host's achievements (key "Laurelry").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ILaurelry {
public:
    HOST_GAP(0)

protected:
    ~ILaurelry() = default;
};
