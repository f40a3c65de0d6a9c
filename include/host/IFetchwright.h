// The host's background download of resources (key "Fetchwright").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IFetchwright {
public:
    virtual bool IsActive() = 0;  // 0: downloads are running
    virtual void RequestResource(int resourceId, int priority) = 0;  // 1: fetch the resource ahead of its use

protected:
    ~IFetchwright() = default;
};
