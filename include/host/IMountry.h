// The host's mount module (key "Mountry").
#pragma once

#include "HostSlots.h"

class IHostItem;

class IMountry {
public:
    virtual IHostItem* GetMountItem(int index) = 0;  // 0: the mount item of a cell of container 1907, or null

protected:
    ~IMountry() = default;
};
