// The animation engine of the workshop dialogs (refine, card compose): an
// animation is a phase machine that the module advances only in the host's
// paint calls of its controls. Each paint draws the current frame of the
// phase's images and steps their frame counters.
//
// Counters advance through one step toggle per module: a step moves the
// toggle, and the counter moves on at every second step; the frame drawn is
// the counter halved. So a frame shows for four paints when one counter is
// stepped per paint.
#pragma once

#include "host/IUiControl.h"

class IImage;

// The control painted in this call. Without one nothing is drawn, and the
// phases move on as they do without their images.
struct Canvas {
    bool present = false;
    UiRect rect{0, 0, 0, 0};

    static Canvas Of(IUiControl* control);
    // The image when there is a control to draw it in, else null.
    IImage* Use(IImage* image) const { return present ? image : nullptr; }
};

class FrameCounters {
public:
    static constexpr int kRoom = 16;

    int Counter(int k) const { return In(k) ? m_counters[k] : 0; }
    // The frame counter k shows: the counter halved.
    int Frame(int k) const { return Counter(k) / 2; }
    void Reset(int k) {
        if (In(k)) m_counters[k] = 0;
    }
    // One step of the toggle; true when it passed 1 (and went back to 0).
    bool StepToggle();
    // Steps counter k: it moves on when the toggle passes 1.
    void Step(int k);
    // Steps two counters together by one step of the toggle.
    void StepBoth(int a, int b);

private:
    static bool In(int k) { return k >= 0 && k < kRoom; }

    int m_toggle = 0;
    int m_counters[kRoom] = {};
};

// IImage::DrawPart(x, y, frame, 0, -1).
void DrawFrame(IImage* image, int x, int y, int frame);
// Draws the image centred in the canvas's control, moved by (dx, dy): the
// control's rectangle less the image's size, halved toward zero.
void DrawCentred(const Canvas& canvas, IImage* image, int dx, int dy, int frame);
// The image's last frame (its frame count less one).
int LastFrame(IImage* image);
// Draws frame `frame` centred (moved by dx, dy) when the image has it (0 or
// more, below its frame count); true when it was drawn.
bool DrawCentredFrame(const Canvas& canvas, IImage* image, int dx, int dy, int frame);
// The picture of the result phase, which begins some frames after the
// result images: at `frame` once that is 0 or more (while the picture has
// that frame), before it the last frame of the waiting image. Nothing
// without the picture.
void DrawResultPicture(const Canvas& canvas, IImage* picture, IImage* waiting, int frame, int dx, int dy);

// One paint of an image that plays once on counter k, centred and moved by
// (dx, dy): the counter's frame is drawn while the image has it, and the
// counter is stepped while more frames follow. True while the image plays;
// false once it has ended (or has no image), with the counter back at 0.
bool PlayCentred(FrameCounters& counters, const Canvas& canvas, IImage* image, int k, int dx, int dy);
