// The player's amount of the family resource that family refining costs.
#pragma once

#include "HostSlots.h"

class IFamilyResource {
public:
    virtual int GetAmount() = 0;  // 0

protected:
    ~IFamilyResource() = default;
};
