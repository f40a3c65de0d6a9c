// The host's register of owned gathering points: a gathering skill whose
// record asks for a checked target asks it about the target.
#pragma once

#include "HostSlots.h"

class IGatherPoints {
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
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    virtual int GetOwnerState() = 0;  // 27: 0 the player may not gather there
    virtual bool IsOwned(int targetValue) = 0;  // 28: the target's point has an owner

protected:
    ~IGatherPoints() = default;
};
