// The refine animation: a phase machine advanced only by the host's paint
// calls of controls 57 and 58 (the frame's animation engine). Each call
// draws the current frame of its phase's images and steps their frame
// counters; the request goes out from the send phase, the wait phase holds
// until the result arrives.
#include "EquipRefine.h"
#include "Saturating.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/UiHooks.h"

namespace {

// Horizontal offsets of the three bands from the control's left edge.
constexpr int kBandSlots[REFINE_BAND_COUNT] = {-121, -34, 53};

bool BandSlot(int band, int* offset) {
    if (band < 0 || band >= REFINE_BAND_COUNT) return false;
    *offset = kBandSlots[band];
    return true;
}

// A build-up at refine level 8, 10 or 12 arms the band effect of its band.
constexpr int BAND_EFFECT_FIRST_LEVEL = 8;
constexpr int BAND_EFFECT_LEVEL_STEP = 2;

bool ArmsBandEffect(int level, int* band) {
    int step = level - BAND_EFFECT_FIRST_LEVEL;
    if (step < 0 || step % BAND_EFFECT_LEVEL_STEP != 0 || step / BAND_EFFECT_LEVEL_STEP >= REFINE_BAND_COUNT) return false;
    *band = step / BAND_EFFECT_LEVEL_STEP;
    return true;
}

// Where the images stand above the control's centre.
constexpr int RAISED = -43;
constexpr int SHINE_RAISED = -80;
// The band images' rows below the control's top.
constexpr int BAND_SHOW_TOP = 124;
constexpr int BAND_CIRCLE_TOP = 117;
constexpr int BAND_SHOW_LEFT = -4;
// The result picture begins this many frames after the result images.
constexpr int RESULT_PICTURE_DELAY = 7;
// The spark of control 58 begins this many frames into the build-up.
constexpr int SPARK_DELAY = 3;

}  // namespace

int CEquipRefine::OnControlDraw(HookRecord record, IUiControl* control) {
    if (!record.Data()) return 0;
    int which = bytes::View(record.Data(), record.Size()).I32(hook_control_draw::WHAT);
    Canvas canvas = Canvas::Of(control);
    if (which == REFINE_CONTROL_MAIN) PaintMain(canvas);
    if (which == REFINE_CONTROL_SPARK) PaintSpark(canvas);
    return 0;
}

void CEquipRefine::PaintSpark(const Canvas& canvas) {
    if (m_phase == RefinePhase::BuildUp)
        DrawCentredFrame(canvas, ImageAt(IMAGE_SPARK), 0, 0, m_frames.Frame(COUNTER_BUILD_UP) - SPARK_DELAY);
}

void CEquipRefine::EnterBuildUp() {
    if (ArmsBandEffect(RefineLevel(Equipment()), &m_band)) {
        m_bandEffect = BandEffect::Armed;
    } else {
        m_bandEffect = BandEffect::None;
    }
    m_phase = RefinePhase::BuildUp;
}

void CEquipRefine::EndAnimation() {
    m_phase = RefinePhase::Idle;
    FireStartNext();
}

void CEquipRefine::PaintMain(const Canvas& canvas) {
    IImage* forge = canvas.Use(ImageAt(IMAGE_FORGE));
    bool forgeShown = forge && forge->GetFrameCount() > 0;
    switch (m_phase) {
    case RefinePhase::Start:
        StartRunAccounting();
        if (!PlayCentred(m_frames, canvas, ImageAt(IMAGE_START), COUNTER_START, -1, RAISED)) EnterBuildUp();
        return;
    case RefinePhase::BuildUp:
        if (!PlayCentred(m_frames, canvas, ImageAt(IMAGE_FORGE), COUNTER_BUILD_UP, 0, RAISED)) m_phase = RefinePhase::Send;
        return;
    case RefinePhase::Send: {
        bool sent = SendRequest();
        if (forgeShown) DrawCentred(canvas, forge, -2, RAISED, LastFrame(forge));
        if (sent) {
            m_phase = RefinePhase::Wait;
        } else {
            // Nothing went out: the dialog is no longer busy.
            SetBusy(false);
            EndAnimation();
        }
        return;
    }
    case RefinePhase::Wait:
        if (forgeShown) DrawCentred(canvas, forge, 0, RAISED, LastFrame(forge));
        return;
    case RefinePhase::Result: PaintResult(canvas); return;
    case RefinePhase::Shine: PaintShine(canvas); return;
    case RefinePhase::Bless: PaintBless(canvas); return;
    default: return;
    }
}

void CEquipRefine::PaintResult(const Canvas& canvas) {
    DrawResultPicture(canvas, ImageAt(IMAGE_RESULT), ImageAt(IMAGE_FORGE),
                      m_frames.Frame(COUNTER_RESULT) - RESULT_PICTURE_DELAY, 0, RAISED);

    // The band effect of a failed refine at refine level 8, 10 or 12.
    IImage* show = canvas.Use(ImageAt(IMAGE_BLESS_SHOW));
    if (show && m_bandEffect == BandEffect::Show) {
        int frame = m_frames.Frame(COUNTER_BAND);
        int slot = 0;
        if (frame < show->GetFrameCount() && BandSlot(m_band, &slot))
            DrawFrame(show, sat::Sum(canvas.rect.x, slot, BAND_SHOW_LEFT), sat::Sum(canvas.rect.y, BAND_SHOW_TOP), frame);
        if (frame < LastFrame(show)) {
            m_frames.Step(COUNTER_BAND);
        } else {
            m_frames.Reset(COUNTER_BAND);
            m_bandEffect = BandEffect::None;
        }
    } else {
        m_frames.Reset(COUNTER_BAND);
        m_bandEffect = BandEffect::None;
    }

    if (!PlayCentred(m_frames, canvas, ImageAt(m_success ? IMAGE_SUCCESS : IMAGE_FAIL), COUNTER_RESULT, -2, RAISED))
        m_phase = RefinePhase::Shine;

    if (m_stopRequested) {
        // The automatic mode was switched off while this refine ran.
        m_stopRequested = false;
        m_automatic = false;
        ReportBudgets();
    }
}

void CEquipRefine::PaintShine(const Canvas& canvas) {
    IImage* shine = canvas.Use(ImageAt(IMAGE_SHINE));
    IImage* layer = canvas.Use(ImageAt(IMAGE_SHINE_LAYER));
    int frame = m_frames.Frame(COUNTER_SHINE);
    if (!shine || frame >= shine->GetFrameCount()) {
        RefillStoneCells();
        m_frames.Reset(COUNTER_SHINE);
        EndAnimation();
        return;
    }
    IItemContainer* cells = Cells();
    if (m_success && cells && cells->GetIdAt(0) != 0) {
        DrawCentred(canvas, shine, 0, SHINE_RAISED, frame);
        if (layer && frame < layer->GetFrameCount()) DrawCentred(canvas, layer, 0, SHINE_RAISED, frame);
    }
    if (frame < LastFrame(shine)) {
        m_frames.Step(COUNTER_SHINE);
        return;
    }
    RefillStoneCells();
    m_frames.Reset(COUNTER_SHINE);
    if (m_blessPending) {
        m_blessPending = false;
        m_phase = RefinePhase::Bless;
    } else {
        EndAnimation();
    }
}

void CEquipRefine::PaintBless(const Canvas& canvas) {
    IImage* circle = canvas.Use(ImageAt(IMAGE_BLESS_CIRCLE));
    IImage* text = canvas.Use(ImageAt(IMAGE_BLESS_TEXT));
    int circleFrame = m_frames.Frame(COUNTER_BLESS_CIRCLE);
    int textFrame = m_frames.Frame(COUNTER_BLESS_TEXT);
    int slot = 0;
    // The band comes from the server's refine state; outside the three slots
    // there is nothing to draw at.
    if (circle && text && circleFrame < circle->GetFrameCount() && BandSlot(m_band, &slot))
        DrawFrame(circle, sat::Sum(canvas.rect.x, slot), sat::Sum(canvas.rect.y, BAND_CIRCLE_TOP), circleFrame);
    if (text && textFrame < text->GetFrameCount()) {
        DrawCentred(canvas, text, -2, RAISED, textFrame);
        if (textFrame < LastFrame(text)) {
            m_frames.StepBoth(COUNTER_BLESS_CIRCLE, COUNTER_BLESS_TEXT);
            return;
        }
        m_frames.Reset(COUNTER_BLESS_CIRCLE);
        m_frames.Reset(COUNTER_BLESS_TEXT);
        EndAnimation();
        CellEquipment equipment = Equipment();
        ReadAttrValues(equipment);
        FireUpdate(1, true, RefineLevel(equipment));
        return;
    }
    RefillStoneCells();
    m_frames.Reset(COUNTER_SHINE);
    m_phase = RefinePhase::End;
    EndAnimation();
}
