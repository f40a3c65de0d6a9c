// The host's effect anchors: effects attached to a point of an actor's model.
#pragma once

#include <cstdint>

#include "HostSlots.h"

class IEffect;

class IEffectAnchor {
public:
    virtual int Attach(IEffect* effect, intptr_t anchor) = 0;  // 0: the host takes the effect

protected:
    ~IEffectAnchor() = default;
};
