// The host's instanced-world module: the player's score there, which enters
// the base part of the combat-power score.
#pragma once

#include "HostSlots.h"

class IDelvehall {
public:
    virtual int GetScore() = 0;  // 0

protected:
    ~IDelvehall() = default;
};
