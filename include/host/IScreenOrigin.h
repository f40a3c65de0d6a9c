// Where the UI's coordinates begin on the screen (back 4): sprites are placed
// in screen coordinates, cell records give UI coordinates.
#pragma once

#include "HostSlots.h"
#include "ScreenPoint.h"

class IScreenOrigin {
public:
    virtual ScreenPoint GetOrigin() = 0;  // 0

protected:
    ~IScreenOrigin() = default;
};
