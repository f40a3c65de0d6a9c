/*
 * Draws animation frames into the control being painted and moves the frame counters on. A paint
 * call wraps its control in a Canvas, draws through it and then steps a counter, whose value picks
 * the frame of later paints. The toggle is shared by all counters of one FrameCounters.
 */
#include "WorkshopAnimation.h"

#include "Saturating.h"
#include "host/IImage.h"

Canvas Canvas::Of(IUiControl* control) {
    Canvas canvas;
    if (control) {
        control->GetRect(&canvas.rect);
        canvas.present = true;
    }
    return canvas;
}

bool FrameCounters::StepToggle() {
    if (++m_toggle <= 1) return false;
    m_toggle = 0;
    return true;
}

void FrameCounters::Step(int k) {
    // The toggle moves even when k is out of range.
    if (StepToggle() && In(k)) ++m_counters[k];
}

// Two separate Step calls would use up two toggle steps, so from a toggle of 0 only the second
// counter would move.
void FrameCounters::StepBoth(int a, int b) {
    if (!StepToggle()) return;
    if (In(a)) ++m_counters[a];
    if (In(b)) ++m_counters[b];
}

void DrawFrame(IImage* image, int x, int y, int frame) { image->DrawPart(x, y, frame, 0, 0xFFFFFFFFu); }

void DrawCentred(const Canvas& canvas, IImage* image, int dx, int dy, int frame) {
    int cx = sat::Centred(canvas.rect.x, canvas.rect.w, image->GetWidth());
    int cy = sat::Centred(canvas.rect.y, canvas.rect.h, image->GetHeight());
    DrawFrame(image, sat::Sum(cx, dx), sat::Sum(cy, dy), frame);
}

int LastFrame(IImage* image) { return image->GetFrameCount() - 1; }

bool DrawCentredFrame(const Canvas& canvas, IImage* image, int dx, int dy, int frame) {
    image = canvas.Use(image);
    if (!image || frame < 0 || frame >= image->GetFrameCount()) return false;
    DrawCentred(canvas, image, dx, dy, frame);
    return true;
}

void DrawResultPicture(const Canvas& canvas, IImage* picture, IImage* waiting, int frame, int dx, int dy) {
    if (!canvas.Use(picture)) return;
    if (frame >= 0)
        DrawCentredFrame(canvas, picture, dx, dy, frame);
    else if (canvas.Use(waiting) && waiting->GetFrameCount() > 0)
        DrawCentred(canvas, waiting, dx, dy, LastFrame(waiting));
}

bool PlayCentred(FrameCounters& counters, const Canvas& canvas, IImage* image, int k, int dx, int dy) {
    image = canvas.Use(image);
    int frame = counters.Frame(k);
    if (image && frame < image->GetFrameCount()) {
        DrawCentred(canvas, image, dx, dy, frame);
        if (frame < LastFrame(image)) {
            counters.Step(k);
            return true;
        }
    }
    // The last frame is drawn once without a step and ends here. An image of three frames stepped
    // alone, from a toggle of 0, thus plays for 4 + 4 + 1 = 9 paints.
    counters.Reset(k);
    return false;
}
