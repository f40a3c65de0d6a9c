// The host's character panel: the stats and pet values that tooltips show.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ICharacterStats;

class ICharacterPanel {
public:
    virtual ICharacterStats* GetOwnStats() = 0;  // 0: the stats of the own character, or null

protected:
    ~ICharacterPanel() = default;
};
