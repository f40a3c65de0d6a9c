// The host renderer: clipping, lines, rectangles, texts and cell frames.
#pragma once

#include "HostSlots.h"
#include <cstdint>

// Gives modules the screen size, clipping and drawing calls of the host through a table of virtual
// functions, in which the order of declaration decides which host function a call reaches. Drawing
// a cell frame takes two steps: DrawFrameBox makes the frame data current and, when it answers
// true, DrawEffectFrame draws it at a position. SetClip stays in force across calls until it is
// changed or ResetClip ends it, so the two belong in pairs.
class IRenderer {
public:
    // These gaps take positions 0 to 17, which puts GetScreenWidth at 18; adding or removing one
    // would send the later calls to the wrong host function.
    HOST_GAP(0)
    HOST_GAP(1)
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
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    virtual int GetScreenWidth() = 0;  // 18
    virtual int GetScreenHeight() = 0;  // 19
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
    virtual void DrawEffectFrame(void* frameData, int x, int y, int mode, int alpha) = 0;  // 45: draws the current frame data
    HOST_GAP(46)
    HOST_GAP(47)
    HOST_GAP(48)
    HOST_GAP(49)
    HOST_GAP(50)
    HOST_GAP(51)
    HOST_GAP(52)
    HOST_GAP(53)
    HOST_GAP(54)
    virtual void ResetClip() = 0;  // 55
    virtual void SetClip(int x, int y, int w, int h) = 0;  // 56
    HOST_GAP(57)
    HOST_GAP(58)
    HOST_GAP(59)
    HOST_GAP(60)
    virtual void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) = 0;  // 61
    HOST_GAP(62)
    HOST_GAP(63)
    virtual void FillRect(int x, int y, int w, int h, uint32_t colour) = 0;  // 64
    HOST_GAP(65)
    HOST_GAP(66)
    HOST_GAP(67)
    virtual void DrawText(int x, int y, int w, int h, const char* text, int fontSize, int style, uint32_t colour, int align) = 0;  // 68
    HOST_GAP(69)
    HOST_GAP(70)
    HOST_GAP(71)
    HOST_GAP(72)
    HOST_GAP(73)
    HOST_GAP(74)
    HOST_GAP(75)
    HOST_GAP(76)
    HOST_GAP(77)
    HOST_GAP(78)
    HOST_GAP(79)
    HOST_GAP(80)
    HOST_GAP(81)
    HOST_GAP(82)
    HOST_GAP(83)
    HOST_GAP(84)
    HOST_GAP(85)
    HOST_GAP(86)
    HOST_GAP(87)
    HOST_GAP(88)
    HOST_GAP(89)
    HOST_GAP(90)
    virtual bool DrawFrameBox(void* frameData) = 0;  // 91: makes the frame data current; false when it cannot

protected:
    // Protected, so a module cannot delete the host's object through this pointer, and not
    // virtual, so it takes no position in the table.
    ~IRenderer() = default;
};
