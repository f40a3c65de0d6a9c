// A host source of tooltip lines: suit lists and their member names.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ITooltipSource {
public:
    HOST_GAP(0)

protected:
    ~ITooltipSource() = default;
};
