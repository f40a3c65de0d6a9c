// The host's trade between players (key "Swapline").
#pragma once

#include "HostSlots.h"

class ISwapline {
public:
    virtual bool IsBusy() = 0;  // 0: a trade with another player is under way

protected:
    ~ISwapline() = default;
};
