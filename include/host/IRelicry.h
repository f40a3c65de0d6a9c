// The host's magic-treasure module (key "Relicry").
#pragma once

#include "HostSlots.h"

class IRelicry {
public:
    virtual int GetValue() = 0;  // 0: the page shown of the magic-treasure container (31)

protected:
    ~IRelicry() = default;
};
