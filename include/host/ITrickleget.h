// The host's background download of maps and resources (key "Trickleget").
#pragma once

#include "HostSlots.h"

class ITrickleget {
public:
    virtual bool IsMapReady(int mapId) = 0;  // 0: the map's files are at hand

protected:
    ~ITrickleget() = default;
};
