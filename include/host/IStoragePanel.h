// The host's storage window.
#pragma once

#include "HostSlots.h"

class IStoragePanel {
public:
    virtual bool IsBusy() = 0;  // 0: a storage operation is under way
    virtual void SetRentValue(int value) = 0;  // 1: the storage rental's end, in server seconds
    virtual void ApplyRentValue(int value) = 0;  // 2
    virtual bool IsCellLocked(int page) = 0;  // 3: a storage page (0 to 3) not yet bought

protected:
    ~IStoragePanel() = default;
};
