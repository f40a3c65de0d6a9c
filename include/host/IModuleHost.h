// The host itself: the first argument of every factory.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class IModuleRegistry;
class ISourceLogger;
class IChannelLogger;

class IModuleHost {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    virtual IModuleRegistry* GetRegistry() = 0;  // 6: the host registry; may be null
    virtual int DispatchEventTo(int senderId, int targetId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4, intptr_t p5) = 0;  // 7: runs the target module's OnEvent now
    virtual int DispatchEventTo4(int senderId, int targetId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) = 0;  // 8
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    virtual ISourceLogger* GetSourceLogger() = 0;  // 12
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    virtual IChannelLogger* GetChannelLogger() = 0;  // 28

protected:
    ~IModuleHost() = default;
};
