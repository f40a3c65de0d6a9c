// The host's mount module (key "Mountry").
#pragma once

#include "HostSlots.h"

class IHostItem;

class IMountry {
public:
    virtual IHostItem* GetMountItem(int index) = 0;  // 0: the mount item of a cell of container 1907, or null
    virtual bool CanUse(int container, int index) = 0;  // 1: the mount module takes a drop from the cell
    virtual bool IsBusy() = 0;  // 2: a mount dialog is open

protected:
    ~IMountry() = default;
};
