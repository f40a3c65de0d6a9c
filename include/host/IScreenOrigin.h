// Where the scene's drawing starts on the screen (found under its key, back
// 4): the floating icon of a pending ground use is placed from it.
#pragma once

#include "HostSlots.h"

class IScreenOrigin {
public:
    virtual void GetOrigin(int* x, int* y) = 0;  // 0: screen pixels

protected:
    ~IScreenOrigin() = default;
};
