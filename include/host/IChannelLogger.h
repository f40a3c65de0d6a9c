// The host's channel log ("StarfenLog" carries the soft asserts).
#pragma once

#include "HostSlots.h"

class IChannelLogger {
public:
    HOST_GAP(0)
    virtual void Log(const char* channel, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;  // 1

protected:
    ~IChannelLogger() = default;
};
