// The host's source log: messages with level, file and line.
#pragma once

#include "HostSlots.h"

class ISourceLogger {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    virtual void Log(int level, const char* file, int line, const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;  // 2: levels 2, 3 and 4

protected:
    ~ISourceLogger() = default;
};
