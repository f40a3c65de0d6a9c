/*
 * Stores each recorded call as a fixed-size step and plays the steps back through a switch on the
 * operation. Both Add overloads go through Push, which keeps the integer arguments by position,
 * and Replay reads them by the same positions. The order in which callers list the values and the
 * cases of that switch must therefore change together.
 */
#include "DrawTape.h"

#include <algorithm>

#include "host/IImage.h"
#include "host/IRenderer.h"

namespace hostsim {

// The result points into m_steps and holds only until the next push, so each Add fills in the
// remaining fields at once. Values not given stay 0, and any past the eighth are dropped; Text
// uses all eight.
DrawTape::Step* DrawTape::Push(void* target, Op op, std::initializer_list<int> values) {
    if (m_replaying) return nullptr;
    Step step{op, target, nullptr, {}, 0.0f, 0};
    std::copy_n(values.begin(), std::min(values.size(), std::size(step.values)), step.values);
    m_steps.push_back(step);
    return &m_steps.back();
}

void DrawTape::Add(IRenderer* renderer, Op op, std::initializer_list<int> values, void* frame, const char* text) {
    Step* step = Push(renderer, op, values);
    if (!step) return;
    step->frame = frame;
    if (op == Op::Text) {
        // The index is taken before the append, so the first text gets 0. It stays right when the
        // vector grows, where a pointer might not.
        step->text = m_texts.size();
        m_texts.emplace_back(text ? text : "");
    }
}

void DrawTape::Add(IImage* image, Op op, std::initializer_list<int> values, float degrees) {
    if (Step* step = Push(image, op, values)) step->degrees = degrees;
}

void DrawTape::Replay() const {
    // The replayed calls may come back to Add if the tape is still set. Push then refuses them, so
    // m_steps cannot grow under the loop.
    m_replaying = true;
    for (const Step& s : m_steps) {
        const int* v = s.values;
        IRenderer* renderer = static_cast<IRenderer*>(s.target);
        IImage* image = static_cast<IImage*>(s.target);
        switch (s.op) {
        case Op::EffectFrame: renderer->DrawEffectFrame(s.frame, v[0], v[1], v[2], v[3]); break;
        case Op::ResetClip: renderer->ResetClip(); break;
        case Op::SetClip: renderer->SetClip(v[0], v[1], v[2], v[3]); break;
        // Colours travel as int and are cast back here: 0xFF000000 is held as a negative number
        // and comes out as the same 32 bits.
        case Op::Line: renderer->DrawLine(v[0], v[1], v[2], v[3], static_cast<uint32_t>(v[4])); break;
        case Op::FillRect: renderer->FillRect(v[0], v[1], v[2], v[3], static_cast<uint32_t>(v[4])); break;
        case Op::Text:
            renderer->DrawText(v[0], v[1], v[2], v[3], m_texts[s.text].c_str(), v[4], v[5], static_cast<uint32_t>(v[6]),
                               v[7]);
            break;
        case Op::FrameBox: renderer->DrawFrameBox(s.frame); break;
        case Op::ImageWithColour: image->DrawWithColour(v[0], v[1], static_cast<uint32_t>(v[2]), v[3]); break;
        case Op::ImageDraw: image->Draw(v[0], v[1], v[2]); break;
        case Op::ImageRotation: image->SetRotation(s.degrees); break;
        case Op::ImageRotationCentre: image->SetRotationCentre(v[0], v[1]); break;
        case Op::ImagePart: image->DrawPart(v[0], v[1], v[2], v[3], static_cast<uint32_t>(v[4])); break;
        }
    }
    m_replaying = false;
}

size_t DrawTape::Count(Op op) const {
    return static_cast<size_t>(std::count_if(m_steps.begin(), m_steps.end(), [op](const Step& s) { return s.op == op; }));
}

void DrawTape::Clear() {
    m_steps.clear();
    m_texts.clear();
}

}  // namespace hostsim
