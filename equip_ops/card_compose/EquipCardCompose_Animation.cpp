// The card compose animation: a phase machine advanced only by the host's
// paint calls of controls 57 and 58 (the frame's animation engine), drawn
// centred in the control. The request goes out from the send phase; when
// nothing could be sent the animation ends there, and the wait phase holds
// until the result arrives.
#include "EquipCardCompose.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/UiHooks.h"

namespace {

// The frame counters, by the phase they time.
enum ComposeCounter : int {
    COUNTER_START = 1,
    COUNTER_BUILD_UP = 2,  // also the spark of control 58
    COUNTER_RESULT = 5,    // the result picture and the success or failure image
    COUNTER_SHINE = 6,
};

// The result picture begins this many frames after the result images.
constexpr int RESULT_PICTURE_DELAY = 7;
// The spark of control 58 begins this many frames into the build-up.
constexpr int SPARK_DELAY = 3;
// The success shine stands a little below the control's centre.
constexpr int SHINE_LOWERED = 2;

}  // namespace

int CEquipCardCompose::OnControlDraw(HookRecord record, IUiControl* control) {
    if (!record.Data()) return 0;
    const int which = bytes::View(record.Data(), record.Size()).I32(hook_control_draw::WHAT);
    const Canvas canvas = Canvas::Of(control);
    if (which == CARD_COMPOSE_CONTROL_MAIN) PaintMain(canvas);
    if (which == CARD_COMPOSE_CONTROL_SPARK) PaintSpark(canvas);
    return 0;
}

void CEquipCardCompose::PaintSpark(const Canvas& canvas) {
    if (m_phase == ComposePhase::BuildUp)
        DrawCentredFrame(canvas, ImageAt(COMPOSE_IMAGE_SPARK), 0, 0, m_frames.Frame(COUNTER_BUILD_UP) - SPARK_DELAY);
}

void CEquipCardCompose::PaintMain(const Canvas& canvas) {
    IImage* forge = canvas.Use(ImageAt(COMPOSE_IMAGE_FORGE));
    const bool forgeShown = forge && forge->GetFrameCount() > 0;
    switch (m_phase) {
    case ComposePhase::Start:
        if (!PlayCentred(m_frames, canvas, ImageAt(COMPOSE_IMAGE_START), COUNTER_START, -1, 0)) m_phase = ComposePhase::BuildUp;
        return;
    case ComposePhase::BuildUp:
        if (!PlayCentred(m_frames, canvas, ImageAt(COMPOSE_IMAGE_FORGE), COUNTER_BUILD_UP, 0, 0)) m_phase = ComposePhase::Send;
        return;
    case ComposePhase::Send: {
        const bool sent = SendCompose();
        if (forgeShown) DrawCentred(canvas, forge, -2, 0, LastFrame(forge));
        // Without a request there is no result to wait for: the animation ends.
        m_phase = sent ? ComposePhase::Wait : ComposePhase::Idle;
        return;
    }
    case ComposePhase::Wait:
        if (forgeShown) DrawCentred(canvas, forge, 0, 0, LastFrame(forge));
        return;
    case ComposePhase::Result: PaintResult(canvas); return;
    case ComposePhase::Shine: PaintShine(canvas); return;
    default: return;
    }
}

void CEquipCardCompose::PaintResult(const Canvas& canvas) {
    DrawResultPicture(canvas, ImageAt(COMPOSE_IMAGE_RESULT), ImageAt(COMPOSE_IMAGE_FORGE),
                      m_frames.Frame(COUNTER_RESULT) - RESULT_PICTURE_DELAY, 0, 0);
    if (!PlayCentred(m_frames, canvas, ImageAt(m_success ? COMPOSE_IMAGE_SUCCESS : COMPOSE_IMAGE_FAIL), COUNTER_RESULT, -2, 0))
        m_phase = ComposePhase::Shine;
}

void CEquipCardCompose::PaintShine(const Canvas& canvas) {
    IImage* shine = canvas.Use(ImageAt(COMPOSE_IMAGE_SHINE));
    IImage* layer = canvas.Use(ImageAt(COMPOSE_IMAGE_SHINE_LAYER));
    const int frame = m_frames.Frame(COUNTER_SHINE);
    if (shine && frame < shine->GetFrameCount()) {
        if (m_success) {
            DrawCentred(canvas, shine, 0, SHINE_LOWERED, frame);
            DrawCentredFrame(canvas, layer, 0, SHINE_LOWERED, frame);
        }
        if (frame < LastFrame(shine)) {
            m_frames.Step(COUNTER_SHINE);
            return;
        }
    }
    // The composition is over: the cells empty for the next one.
    if (IItemContainer* cells = CellsNoted()) cells->Clear();
    Refresh(false);
    m_frames.Reset(COUNTER_SHINE);
    m_phase = ComposePhase::Idle;
}
