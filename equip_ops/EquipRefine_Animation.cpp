// The refine animation: a phase machine advanced only by the host's paint
// calls of controls 57 and 58. Each call draws the current frame of its
// phase's images and steps their frame counters; the request goes out from
// the send phase, the wait phase holds until the result arrives.
#include "EquipRefine.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/IUiControl.h"
#include "host/UiHooks.h"

namespace {

// One toggle shared by every frame counter of the module: a counter moves on
// at every second step, and the frame drawn is the counter halved.
int g_stepToggle = 0;

bool StepToggle() {
    if (++g_stepToggle <= 1) return false;
    g_stepToggle = 0;
    return true;
}

// Horizontal offsets of the three bands from the control's left edge.
constexpr int kBandSlots[3] = {-121, -34, 53};

bool BandSlot(int band, int* offset) {
    if (band < 0 || band > 2) return false;
    *offset = kBandSlots[band];
    return true;
}

// The control painted in this call: without one nothing is drawn and the
// phases move on as they do without their images.
struct Canvas {
    bool present = false;
    UiRect rect{0, 0, 0, 0};
};

Canvas CanvasOf(IUiControl* control) {
    Canvas canvas;
    if (control) {
        control->GetRect(&canvas.rect);
        canvas.present = true;
    }
    return canvas;
}

// The position that centres `image` in the control.
void Centre(const Canvas& canvas, IImage* image, int* cx, int* cy) {
    *cx = canvas.rect.x + (canvas.rect.w - image->GetWidth()) / 2;
    *cy = canvas.rect.y + (canvas.rect.h - image->GetHeight()) / 2;
}

void Draw(IImage* image, int x, int y, int frame) { image->DrawPart(x, y, frame, 0, 0xFFFFFFFFu); }

// Draws `image` centred, moved by (dx, dy).
void DrawCentred(const Canvas& canvas, IImage* image, int dx, int dy, int frame) {
    int cx = 0, cy = 0;
    Centre(canvas, image, &cx, &cy);
    Draw(image, cx + dx, cy + dy, frame);
}

int LastFrame(IImage* image) { return image->GetFrameCount() - 1; }

}  // namespace

void CEquipRefine::StepFrame(int image) {
    if (StepToggle()) ++m_frames[image];
}

int CEquipRefine::OnControlDraw(unsigned char* record, IUiControl* control) {
    if (!record) return 0;
    int which = bytes::I32(record, hook_control_draw::SIZE, hook_control_draw::WHAT);
    if (which == REFINE_CONTROL_MAIN) PaintMain(control);
    if (which == REFINE_CONTROL_SPARK) PaintSpark(control);
    return 0;
}

void CEquipRefine::PaintSpark(IUiControl* control) {
    Canvas canvas = CanvasOf(control);
    IImage* spark = canvas.present ? m_images[IMAGE_SPARK] : nullptr;
    if (m_phase != PHASE_BUILD_UP || !spark) return;
    int frame = m_frames[IMAGE_FORGE] / 2 - 3;
    if (frame >= 0 && frame < spark->GetFrameCount()) DrawCentred(canvas, spark, 0, 0, frame);
}

void CEquipRefine::EnterBuildUp() {
    int level = RefineLevel(Equipment());
    if (level == 8 || level == 10 || level == 12) {
        m_band = (level - 8) / 2;
        m_bandEffect = 1;
    } else {
        m_bandEffect = 0;
    }
    m_phase = PHASE_BUILD_UP;
}

void CEquipRefine::EndAnimation() {
    m_phase = PHASE_IDLE;
    FireStartNext();
}

void CEquipRefine::PaintMain(IUiControl* control) {
    Canvas canvas = CanvasOf(control);
    auto image = [&](int which) { return canvas.present ? m_images[which] : nullptr; };
    switch (m_phase) {
    case PHASE_START: {
        StartRunAccounting();
        IImage* start = image(IMAGE_START);
        int frame = m_frames[IMAGE_START] / 2;
        if (start && frame < start->GetFrameCount()) {
            DrawCentred(canvas, start, -1, -43, frame);
            if (frame < LastFrame(start)) {
                StepFrame(IMAGE_START);
                return;
            }
        }
        m_frames[IMAGE_START] = 0;
        EnterBuildUp();
        return;
    }
    case PHASE_BUILD_UP: {
        IImage* forge = image(IMAGE_FORGE);
        int frame = m_frames[IMAGE_FORGE] / 2;
        if (forge && frame < forge->GetFrameCount()) {
            DrawCentred(canvas, forge, 0, -43, frame);
            if (frame < LastFrame(forge)) {
                StepFrame(IMAGE_FORGE);
                return;
            }
        }
        m_frames[IMAGE_FORGE] = 0;
        m_phase = PHASE_SEND;
        return;
    }
    case PHASE_SEND: {
        bool sent = SendRequest();
        IImage* forge = image(IMAGE_FORGE);
        if (forge && forge->GetFrameCount() > 0) DrawCentred(canvas, forge, -2, -43, LastFrame(forge));
        if (sent) {
            m_phase = PHASE_WAIT;
        } else {
            // Nothing went out: the dialog is no longer busy.
            SetBusy(false);
            EndAnimation();
        }
        return;
    }
    case PHASE_WAIT: {
        IImage* forge = image(IMAGE_FORGE);
        if (forge && forge->GetFrameCount() > 0) DrawCentred(canvas, forge, 0, -43, LastFrame(forge));
        return;
    }
    case PHASE_RESULT: PaintResult(control); return;
    case PHASE_SHINE: PaintShine(control); return;
    case PHASE_BLESS: PaintBless(control); return;
    default: return;
    }
}

void CEquipRefine::PaintResult(IUiControl* control) {
    Canvas canvas = CanvasOf(control);
    auto image = [&](int which) { return canvas.present ? m_images[which] : nullptr; };

    // The result picture begins seven frames after the result images.
    IImage* result = image(IMAGE_RESULT);
    int resultFrame = m_frames[IMAGE_SUCCESS] / 2 - 7;
    if (result) {
        IImage* forge = image(IMAGE_FORGE);
        if (resultFrame >= 0 && resultFrame < result->GetFrameCount())
            DrawCentred(canvas, result, 0, -43, resultFrame);
        else if (resultFrame < 0 && forge && forge->GetFrameCount() > 0)
            DrawCentred(canvas, forge, 0, -43, LastFrame(forge));
    }

    // The band effect of a failed refine at refine level 8, 10 or 12.
    IImage* show = image(IMAGE_BLESS_SHOW);
    if (show && m_bandEffect == 2) {
        int frame = m_frames[IMAGE_BLESS_SHOW] / 2;
        int slot = 0;
        if (frame < show->GetFrameCount() && BandSlot(m_band, &slot))
            Draw(show, canvas.rect.x + slot - 4, canvas.rect.y + 124, frame);
        if (frame < LastFrame(show)) {
            StepFrame(IMAGE_BLESS_SHOW);
        } else {
            m_frames[IMAGE_BLESS_SHOW] = 0;
            m_bandEffect = 0;
        }
    } else {
        m_frames[IMAGE_BLESS_SHOW] = 0;
        m_bandEffect = 0;
    }

    IImage* outcome = image(m_success ? IMAGE_SUCCESS : IMAGE_FAIL);
    int frame = m_frames[IMAGE_SUCCESS] / 2;
    bool more = false;
    if (outcome && frame < outcome->GetFrameCount()) {
        DrawCentred(canvas, outcome, -2, -43, frame);
        more = frame < LastFrame(outcome);
    }
    if (more) {
        StepFrame(IMAGE_SUCCESS);
    } else {
        m_frames[IMAGE_SUCCESS] = 0;
        m_phase = PHASE_SHINE;
    }

    if (m_stopRequested) {
        // The automatic mode was switched off while this refine ran.
        m_stopRequested = false;
        m_automatic = false;
        ReportBudgets();
    }
}

void CEquipRefine::PaintShine(IUiControl* control) {
    Canvas canvas = CanvasOf(control);
    IImage* shine = canvas.present ? m_images[IMAGE_SHINE] : nullptr;
    IImage* layer = canvas.present ? m_images[IMAGE_SHINE_LAYER] : nullptr;
    int frame = m_frames[IMAGE_SHINE] / 2;
    if (!shine || frame >= shine->GetFrameCount()) {
        RefillStoneCells();
        m_frames[IMAGE_SHINE] = 0;
        EndAnimation();
        return;
    }
    IItemContainer* cells = Cells();
    if (m_success && cells && cells->GetIdAt(0) != 0) {
        DrawCentred(canvas, shine, 0, -80, frame);
        if (layer && frame < layer->GetFrameCount()) DrawCentred(canvas, layer, 0, -80, frame);
    }
    if (frame < LastFrame(shine)) {
        StepFrame(IMAGE_SHINE);
        return;
    }
    RefillStoneCells();
    m_frames[IMAGE_SHINE] = 0;
    if (m_blessPending) {
        m_blessPending = false;
        m_phase = PHASE_BLESS;
    } else {
        EndAnimation();
    }
}

void CEquipRefine::PaintBless(IUiControl* control) {
    Canvas canvas = CanvasOf(control);
    IImage* circle = canvas.present ? m_images[IMAGE_BLESS_CIRCLE] : nullptr;
    IImage* text = canvas.present ? m_images[IMAGE_BLESS_TEXT] : nullptr;
    int circleFrame = m_frames[IMAGE_BLESS_CIRCLE] / 2;
    int textFrame = m_frames[IMAGE_BLESS_TEXT] / 2;
    int slot = 0;
    // The band comes from the server's refine state; outside the three slots
    // there is nothing to draw at.
    if (circle && text && circleFrame < circle->GetFrameCount() && BandSlot(m_band, &slot))
        Draw(circle, canvas.rect.x + slot, canvas.rect.y + 117, circleFrame);
    if (text && textFrame < text->GetFrameCount()) {
        DrawCentred(canvas, text, -2, -43, textFrame);
        if (textFrame < LastFrame(text)) {
            if (StepToggle()) {
                ++m_frames[IMAGE_BLESS_CIRCLE];
                ++m_frames[IMAGE_BLESS_TEXT];
            }
            return;
        }
        m_frames[IMAGE_BLESS_CIRCLE] = 0;
        m_frames[IMAGE_BLESS_TEXT] = 0;
        EndAnimation();
        CellEquipment equipment = Equipment();
        ReadAttrValues(equipment);
        FireUpdate(1, true, RefineLevel(equipment));
        return;
    }
    RefillStoneCells();
    m_frames[IMAGE_SHINE] = 0;
    m_phase = PHASE_END;
    EndAnimation();
}
