// Where the UI's drawing origin lies on the screen (found under its key,
// back 4): cell records are relative to it, sprites are placed on the screen.
#pragma once

#include "HostSlots.h"

struct ScreenPoint {
    int x;
    int y;
};

class IScreenOrigin {
public:
    virtual ScreenPoint GetOrigin() = 0;  // 0

protected:
    ~IScreenOrigin() = default;
};
