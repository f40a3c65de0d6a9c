// The host's resource catalogue: which icon resources exist.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IResourceCatalog {
public:
    virtual bool HasResource(int resourceId) = 0;  // 0: the resource (0xCA0000 | icon number) exists

protected:
    ~IResourceCatalog() = default;
};
