// An actor's model in the scene: its parts and the anchors effects attach to.
#pragma once

#include <cstdint>

#include "HostSlots.h"

// How far a model reaches on the screen, in pixels.
struct ModelBounds {
    int width;
    int height;
};

class IActorModel {
public:
    virtual intptr_t GetAnchor(int anchor, int reserved1, int create, int reserved2) = 0;  // 0: an anchor of the model, or 0
    virtual void ClearPart(int position, int profession) = 0;  // 1: takes the part of a worn position off the model
    virtual void GetBounds(ModelBounds* out) = 0;  // 2: the model's size on the screen

protected:
    ~IActorModel() = default;
};
