// The host's background download of resources (key "Fetchwright").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IFetchwright {
public:
    HOST_GAP(0)

protected:
    ~IFetchwright() = default;
};
