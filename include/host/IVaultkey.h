// The account safety lock.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class IVaultkey {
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
    virtual int SendGuarded(int lockType, int messageType, const void* buffer, int flag, int value, int last) = 0;  // 18: message type 0 and no buffer only asks for permission

protected:
    ~IVaultkey() = default;
};
