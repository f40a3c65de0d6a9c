// A point on the screen, in pixels.
#pragma once

struct ScreenPoint {
    int x;
    int y;
};
