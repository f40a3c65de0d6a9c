// The host's battle mounts (key "Warmountry").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IWarmountry {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    HOST_GAP(18)
    virtual void SetRoleBlock(const unsigned char* block) = 0;  // 19: the battle-mount part of the role record

protected:
    ~IWarmountry() = default;
};
