// The host's effects and sprites (found under its key, back 4).
#pragma once

#include "HostSlots.h"
#include <cstdint>

// Creates effects and sprites and plays effects at a position. An effect from CreateEffect is
// readied through IEffectFunc::Activate and passed to PlayEffect, which answers the handle that
// the later calls work on.
class IEffect;
class ISprite;
struct SpritePoint {
    int x;
    int y;
};

class IGlintry {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    virtual IEffect* CreateEffect(const char* file, int reserved, int loop, float scale, int reserved2, int layer) = 0;  // 3: loop -1 or 1
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    virtual ISprite* CreateSprite(const char* path, SpritePoint position, int scale, int reserved, uint32_t colour) = 0;  // 10
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    virtual intptr_t PlayEffect(IEffect* effect, int x, int y, int flag) = 0;  // 22: a handle
    HOST_GAP(23)
    virtual void StopEffect(intptr_t handle) = 0;  // 24
    // Takes the handle, not the IEffect, so a caller has to keep what PlayEffect answered to move
    // or stop the effect.
    virtual void MoveEffect(intptr_t handle, int x, int y) = 0;  // 25

protected:
    ~IGlintry() = default;
};
