// The host's input state: keys held, mouse buttons and the cursor position
// (back 4). The item-logic module keeps it in its peer table.
#pragma once

#include "HostSlots.h"

// Virtual keys the cell hooks test.
inline constexpr int INPUT_KEY_SHIFT = 16;
inline constexpr int INPUT_KEY_CONTROL = 17;

class IInputState {
public:
    virtual bool IsKeyDown(int virtualKey) = 0;  // 0
    virtual int GetButtons() = 0;  // 1: the mouse buttons held, one bit each; 0 none
    virtual void GetCursorPos(int* x, int* y) = 0;  // 2: screen pixels

protected:
    ~IInputState() = default;
};
