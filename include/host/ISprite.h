// A sprite made by IGlintry::CreateSprite.
#pragma once

#include "HostSlots.h"

// Moves, scales, animates and draws one sprite. Draw takes no coordinates, so SetPosition has to
// come before it, and Advance is given the milliseconds that passed, not a clock reading.
class ISprite {
public:
    virtual void Release() = 0;  // 0
    virtual void SetPosition(int x, int y) = 0;  // 1
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    virtual void Advance(int elapsedMs) = 0;  // 12
    HOST_GAP(13)
    virtual void Draw() = 0;  // 14
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    HOST_GAP(28)
    HOST_GAP(29)
    HOST_GAP(30)
    HOST_GAP(31)
    HOST_GAP(32)
    HOST_GAP(33)
    HOST_GAP(34)
    HOST_GAP(35)
    HOST_GAP(36)
    HOST_GAP(37)
    HOST_GAP(38)
    virtual void SetScale(float scale) = 0;  // 39
    virtual int GetWidth() = 0;  // 40
    virtual int GetHeight() = 0;  // 41

protected:
    // Not reachable from outside, so a sprite is given up through Release and never with delete.
    ~ISprite() = default;
};
