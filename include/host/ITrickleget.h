// The host's background download of maps and resources (key "Trickleget").
#pragma once

#include "HostSlots.h"

class ITrickleget {
public:
    virtual bool IsMapReady(int mapId) = 0;  // 0: the map's files are at hand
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
    virtual bool IsActive() = 0;  // 17: the background download runs
    HOST_GAP(18)
    virtual bool HasResource(int resourceId) = 0;  // 19: the resource an item needs is at hand

protected:
    ~ITrickleget() = default;
};
