// The host's store of per-role values (the saved default skill), by key text.
#pragma once

#include "HostSlots.h"

class IValueStore {
public:
    virtual int GetValue(const char* key) = 0;  // 0: the value kept under the key, 0 without one

protected:
    ~IValueStore() = default;
};
