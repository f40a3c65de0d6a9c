// The host's storage window.
#pragma once

#include "HostSlots.h"

class IStoragePanel {
public:
    virtual bool IsBusy() = 0;  // 0: a storage operation is under way

protected:
    ~IStoragePanel() = default;
};
