// The host's store of per-role values (the saved default skill).
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IValueStore {
public:
    HOST_GAP(0)

protected:
    ~IValueStore() = default;
};
