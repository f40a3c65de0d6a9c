// The host's entity manager (key "Castwork.EntityMgr", back 4): effects
// attached to a point of an actor's model.
#pragma once

#include <cstdint>

#include "HostSlots.h"

class IEffect;

class IEntityMgr {
public:
    // Plays the effect at the attach point (IActorModel::GetAnchor); the host
    // takes the effect and releases it when it has played.
    virtual int AttachEffect(IEffect* effect, intptr_t attachPoint) = 0;  // 0

protected:
    ~IEntityMgr() = default;
};
