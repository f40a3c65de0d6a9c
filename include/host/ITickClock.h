// The host's millisecond clock (found under its key, back 4): the time that
// short animations and cell highlights run on.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class ITickClock {
public:
    virtual uint32_t GetTimeMs() = 0;  // 0: milliseconds, wrapping at 2^32

protected:
    ~ITickClock() = default;
};
