// The server's clock as the host keeps it (back 4).
#pragma once

#include "HostSlots.h"

class IServerClock {
public:
    virtual void GetTime(int* seconds, int* microseconds, int reserved) = 0;  // 0

protected:
    ~IServerClock() = default;
};
