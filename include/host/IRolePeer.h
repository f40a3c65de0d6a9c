// The host module that takes the last block of the role record at login.
#pragma once

#include "HostSlots.h"

// The block handed over, by value.
struct RoleBlock {
    unsigned char bytes[400];
};

class IRolePeer {
public:
    virtual void SetBlock(RoleBlock block) = 0;  // 0: the block by value

protected:
    ~IRolePeer() = default;
};
