// An actor's model in the scene: its parts and the anchors effects attach to.
#pragma once

#include <cstdint>

#include "HostSlots.h"

class IActorModel {
public:
    virtual intptr_t GetAnchor(int anchor, int reserved1, int create, int reserved2) = 0;  // 0: an anchor of the model, or 0
    virtual void ClearPart(int position, int profession) = 0;  // 1: takes the part of a worn position off the model
    virtual float GetAngle() = 0;  // 2: the facing, in degrees

protected:
    ~IActorModel() = default;
};
