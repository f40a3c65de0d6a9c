// The host's equipment panel of the character window.
#pragma once

#include "HostSlots.h"

class IEquipPanel {
public:
    virtual void Refresh() = 0;  // 0: shows the worn equipment again
    virtual void SetDirty(int dirty) = 0;  // 1

protected:
    ~IEquipPanel() = default;
};
