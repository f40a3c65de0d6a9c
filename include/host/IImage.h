// An image of the host's image library (CreateIImageByPath).
#pragma once

#include "HostSlots.h"
#include <cstdint>

// Lets a caller measure, draw, turn and release one host image. The draw calls carry no angle, so
// rotation is state set on the image beforehand. Methods are reached by their slot number, so the
// gaps must stay in order and a newly named method replaces the gap of its own number.
class IImage {
public:
    HOST_GAP(0)
    virtual int GetWidth() = 0;  // 1
    virtual int GetHeight() = 0;  // 2
    virtual int GetFrameCount() = 0;  // 3
    // The pointer is untyped and comes without a size, so the caller must know the frame's layout
    // and test for null before reading.
    virtual void* GetFrameData() = 0;  // 4: the current frame, loaded on first use; null without one
    virtual void DrawWithColour(int x, int y, uint32_t colour, int flag) = 0;  // 5
    virtual void Draw(int x, int y, int frame) = 0;  // 6
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    virtual void SetRotation(float degrees) = 0;  // 12
    virtual void SetRotationCentre(int x, int y) = 0;  // 13
    virtual void Release() = 0;  // 14
    HOST_GAP(15)
    virtual void DrawPart(int x, int y, int frame, int mode, uint32_t colour) = 0;  // 16: mode 0 or 16; colour 0xFFFFFFFF keeps the image's colours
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
    HOST_GAP(39)
    HOST_GAP(40)
    HOST_GAP(41)
    HOST_GAP(42)
    HOST_GAP(43)
    HOST_GAP(44)
    HOST_GAP(45)
    HOST_GAP(46)
    HOST_GAP(47)
    HOST_GAP(48)
    HOST_GAP(49)
    HOST_GAP(50)
    HOST_GAP(51)
    HOST_GAP(52)
    HOST_GAP(53)
    HOST_GAP(54)
    HOST_GAP(55)
    HOST_GAP(56)
    HOST_GAP(57)
    HOST_GAP(58)
    HOST_GAP(59)
    HOST_GAP(60)
    virtual void SetPictureId(int pictureId) = 0;  // 61: item icons

protected:
    // Protected and not virtual, so deleting through an IImage pointer does not compile; Release
    // gives the image up.
    ~IImage() = default;
};
