// The host's player-combat rules (key "Castwork.PKLogic").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IPkLogic {
public:
    virtual bool IsRestricted() = 0;  // 0: player combat forbids some items

protected:
    ~IPkLogic() = default;
};
