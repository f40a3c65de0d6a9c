// The host's entity manager (back 4): the view the avatar of the outfit
// preview stands on.
#pragma once

#include "HostSlots.h"

class IImage;

class IEntityMgr {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    virtual IImage* GetAvatarView() = 0;  // 5: the image under a drawn avatar, or null

protected:
    ~IEntityMgr() = default;
};
