// An actor's model in the scene: its parts and the anchors effects attach to,
// its body, where and how it is drawn.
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
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    virtual void SetBody(int kindCode, int profession) = 0;  // 10: the bare body of a kind and profession
    virtual void SetPart(const void* equipRecord, int profession, int kindCode, int strengthenLevel) = 0;  // 11: shows a piece of equipment
    virtual void GetPosition(int* x, int* y) = 0;  // 12: where the model is drawn
    virtual void SetPosition(int x, int y) = 0;  // 13
    virtual int GetAngle() = 0;  // 14: degrees
    virtual void SetAngle(int degrees) = 0;  // 15
    virtual void SetAutoDraw(int on) = 0;  // 16: 0 while a module draws the model itself
    virtual void Render(int reserved1, int layer, int flag, int reserved2, int angle) = 0;  // 17: draws it now

protected:
    ~IActorModel() = default;
};
