// The host's store of per-role values (the saved default skill).
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IValueStore {
public:
    virtual int GetValue(const char* key) = 0;  // 0: 0 when nothing is kept under the key

protected:
    ~IValueStore() = default;
};
