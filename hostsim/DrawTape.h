// The drawing a stretch of work asked of the host, kept as the calls
// themselves: each operation of the renderer and of the images with the
// object it was called on and its arguments. Replay issues the same calls
// again, bare, to the same objects, in the same order: what that drawing
// costs the host without the modules that chose it.
//
//   hostsim::DrawTape tape;
//   host.calls().SetTape(&tape);
//   ... the modules draw a frame ...
//   host.calls().SetTape(nullptr);
//   tape.Replay();  // the frame's draw calls alone
//
// The tape keeps pointers: the renderer and the images must outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class IImage;
class IRenderer;

namespace hostsim {

class DrawTape {
public:
    enum class Op : uint8_t {
        EffectFrame,        // IRenderer::DrawEffectFrame(frame, x, y, mode, alpha)
        ResetClip,          // IRenderer::ResetClip()
        SetClip,            // IRenderer::SetClip(x, y, w, h)
        Line,               // IRenderer::DrawLine(x1, y1, x2, y2, colour)
        FillRect,           // IRenderer::FillRect(x, y, w, h, colour)
        Text,               // IRenderer::DrawText(x, y, w, h, text, font size, style, colour, align)
        FrameBox,           // IRenderer::DrawFrameBox(frame)
        ImageWithColour,    // IImage::DrawWithColour(x, y, colour, flag)
        ImageDraw,          // IImage::Draw(x, y, frame)
        ImageRotation,      // IImage::SetRotation(degrees)
        ImageRotationCentre,  // IImage::SetRotationCentre(x, y)
        ImagePart,          // IImage::DrawPart(x, y, frame, mode, colour)
    };

    void Add(IRenderer* renderer, Op op, std::initializer_list<int> values, void* frame = nullptr,
             const char* text = nullptr);
    void Add(IImage* image, Op op, std::initializer_list<int> values, float degrees = 0.0f);

    // Issues every call again, in order; calls made while it replays are not
    // added (the tape may still be set on the log).
    void Replay() const;
    size_t Size() const { return m_steps.size(); }
    // How many calls of an operation the tape holds.
    size_t Count(Op op) const;
    void Clear();

private:
    struct Step {
        Op op;
        void* target;  // the renderer or the image
        void* frame;   // the frame data of EffectFrame and FrameBox
        int values[8];
        float degrees;
        size_t text;  // the index into m_texts of a Text step
    };
    // The new step, or null while the tape replays.
    Step* Push(void* target, Op op, std::initializer_list<int> values);

    std::vector<Step> m_steps;
    std::vector<std::string> m_texts;
    mutable bool m_replaying = false;
};

}  // namespace hostsim
