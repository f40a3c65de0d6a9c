// The network engine: time-stamped messages.
#pragma once

#include "HostSlots.h"

// Sends a message by its type and payload, with the time split into seconds and microseconds, the
// same two parts that IServerClock::GetTime fills in; the gaps keep SendMessage at position 20.
class IWirecore {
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
    virtual int SendMessage(int reserved, int messageType, const void* payload, int limit, int seconds, int microseconds) = 0;  // 20

protected:
    ~IWirecore() = default;
};
