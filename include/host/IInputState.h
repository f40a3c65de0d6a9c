// The host's input state: keys held and the cursor position (back 4).
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IInputState {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    virtual void GetCursorPos(int* x, int* y) = 0;  // 2: the cursor's screen position

protected:
    ~IInputState() = default;
};
