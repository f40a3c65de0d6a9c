// The host's entity manager (key "Castwork.EntityMgr", back 4): effects
// attached to a point of an actor's model, and the view the avatar of the
// outfit preview stands on.
#pragma once

#include <cstdint>

#include "HostSlots.h"

class IEffect;
class IImage;

class IEntityMgr {
public:
    // Plays the effect at the attach point (IActorModel::GetAnchor); the host
    // takes the effect and releases it when it has played.
    virtual int AttachEffect(IEffect* effect, intptr_t attachPoint) = 0;  // 0
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    virtual IImage* GetAvatarView() = 0;  // 5: the image under a drawn avatar, or null

protected:
    ~IEntityMgr() = default;
};
