// The object of a behaviour state (IBehaviorState::GetStateObject).
#pragma once

#include "HostSlots.h"

class IStateObject {
public:
    virtual int GetValue(int which, int* value, int reserved1, int reserved2, int reserved3) = 0;  // 0
    virtual int SetValue(int which, intptr_t value, int reserved1, int reserved2, int reserved3) = 0;  // 1

protected:
    ~IStateObject() = default;
};
