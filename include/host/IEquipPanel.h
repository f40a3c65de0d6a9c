// The host's equipment panel of the character window.
#pragma once

#include "HostSlots.h"

class IHostItem;

class IEquipPanel {
public:
    virtual void Refresh() = 0;  // 0: shows the worn equipment again
    virtual void SetDirty(int dirty) = 0;  // 1
    HOST_GAP(2)
    HOST_GAP(3)
    virtual int GetRequirementLevel() = 0;  // 4: what the second requirement of equipment is compared with
    // The value the panel gives an item (shown in tooltips when 1 or more);
    // own: the own character's, else the character being viewed.
    virtual int GetItemValue(IHostItem* item, int reserved, bool own) = 0;  // 5

protected:
    ~IEquipPanel() = default;
};
