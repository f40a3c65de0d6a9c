// Drawing services: the renderer, the images of the image library, effects
// and sprites. Every call is recorded in the call log, in order, with its
// arguments ("IImage::Draw" records the image's path first); the calls that
// put pixels on the screen are recorded as drawing (CallLog::Drawing).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CallLog.h"
#include "DrawTape.h"
#include "HostModuleView.h"
#include "World.h"
#include "host/IEffect.h"
#include "host/IEffectFunc.h"
#include "host/IGlintry.h"
#include "host/IImage.h"
#include "host/IRenderer.h"
#include "host/ISprite.h"

namespace hostsim {

class Renderer : public IRenderer {
public:
    explicit Renderer(CallLog& calls) : m_calls(calls) {}
    int GetScreenWidth() override { return screenWidth; }
    int GetScreenHeight() override { return screenHeight; }
    void DrawEffectFrame(void* frameData, int x, int y, int mode, int alpha) override;
    void ResetClip() override;
    void SetClip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) override;
    void FillRect(int x, int y, int w, int h, uint32_t colour) override;
    void DrawText(int x, int y, int w, int h, const char* text, int fontSize, int style, uint32_t colour,
                  int align) override;
    bool DrawFrameBox(void* frameData) override;

    int screenWidth = 1024;
    int screenHeight = 768;

private:
    CallLog& m_calls;
};

// An image whose every operation is recorded with the image's name first.
// Base is IImage, or a host object laid out around it (the item icons).
template <class Base>
class RecordedImage : public Base {
public:
    template <class... BaseArgs>
    RecordedImage(CallLog& calls, std::string name, ImageInfo info, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), m_calls(calls), m_name(std::move(name)), m_info(info) {}
    int GetWidth() override { return m_info.width; }
    int GetHeight() override { return m_info.height; }
    int GetFrameCount() override { return m_info.frames; }
    // The frame to draw: the image itself while it has one.
    void* GetFrameData() override { return m_info.frames > 0 ? this : nullptr; }
    void DrawWithColour(int x, int y, uint32_t colour, int flag) override {
        m_calls.AddDrawing("IImage::DrawWithColour", Args(m_name, x, y, colour, flag));
        Tape(DrawTape::Op::ImageWithColour, {x, y, static_cast<int>(colour), flag});
    }
    void Draw(int x, int y, int frame) override {
        m_calls.AddDrawing("IImage::Draw", Args(m_name, x, y, frame));
        Tape(DrawTape::Op::ImageDraw, {x, y, frame});
    }
    void SetRotation(float degrees) override {
        m_calls.Add("IImage::SetRotation", Args(m_name, degrees));
        Tape(DrawTape::Op::ImageRotation, {}, degrees);
    }
    void SetRotationCentre(int x, int y) override {
        m_calls.Add("IImage::SetRotationCentre", Args(m_name, x, y));
        Tape(DrawTape::Op::ImageRotationCentre, {x, y});
    }
    void DrawPart(int x, int y, int frame, int mode, uint32_t colour) override {
        m_calls.AddDrawing("IImage::DrawPart", Args(m_name, x, y, frame, mode, colour));
        Tape(DrawTape::Op::ImagePart, {x, y, frame, mode, static_cast<int>(colour)});
    }
    void SetPictureId(int pictureId) override {
        m_calls.Add("IImage::SetPictureId", Args(m_name, pictureId));
        m_pictureId = pictureId;
    }

    const std::string& Path() const { return m_name; }
    int PictureId() const { return m_pictureId; }

protected:
    void Tape(DrawTape::Op op, std::initializer_list<int> values, float degrees = 0.0f) {
        if (DrawTape* tape = m_calls.Tape()) tape->Add(static_cast<IImage*>(this), op, values, degrees);
    }

    CallLog& m_calls;
    std::string m_name;
    ImageInfo m_info;
    int m_pictureId = 0;
};

// An image of the image library, made by CreateIImageByPath; its name is its path.
class Image final : public RecordedImage<IImage> {
public:
    Image(CallLog& calls, std::string path, ImageInfo info);
    void Release() override;
    // Images made and not released, so tests can see that nothing leaks.
    static int Alive();

private:
    ~Image();
};

// An effect of the effect service. Effects that can be played also carry
// IEffectFunc (reached by a run-time type test); the service can be told to
// make effects without it, as a host may.
class Effect : public IEffect {
public:
    Effect(CallLog& calls, std::string file, bool looped = false)
        : m_calls(calls), m_file(std::move(file)), m_looped(looped) {}
    void Release() override;
    const std::string& File() const { return m_file; }
    // A looped effect (CreateEffect with loop 1) plays until it is stopped.
    bool Looped() const { return m_looped; }

protected:
    virtual ~Effect() = default;
    CallLog& m_calls;
    std::string m_file;
    bool m_looped;
};

class PlayableEffect final : public Effect, public IEffectFunc {
public:
    using Effect::Effect;
    void Activate() override;
};

// A sprite takes its size from the world's image of its path (32 x 32 by
// default), so a test can make one of no width.
class Sprite final : public ISprite {
public:
    Sprite(CallLog& calls, std::string path, int width, int height)
        : m_calls(calls), m_path(std::move(path)), m_width(width), m_height(height) {}
    void Release() override;
    void SetPosition(int x, int y) override;
    void Advance(int elapsedMs) override;
    void Draw() override;
    void SetScale(float scale) override;
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }

private:
    CallLog& m_calls;
    std::string m_path;
    int m_width;
    int m_height;
};

// The effect service, answered "back 4" as the host's is.
class Glintry : public Back4Object<IGlintry> {
public:
    explicit Glintry(CallLog& calls) : Back4Object<IGlintry>("Glintry"), m_calls(calls) {}
    ~Glintry();
    IEffect* CreateEffect(const char* file, int reserved, int loop, float scale, int reserved2, int layer) override;
    ISprite* CreateSprite(const char* path, SpritePoint position, int scale, int reserved, uint32_t colour) override;
    intptr_t PlayEffect(IEffect* effect, int x, int y, int flag) override;
    void StopEffect(intptr_t handle) override;
    void MoveEffect(intptr_t handle, int x, int y) override;
    // Effects and sprites made and not released.
    int LiveEffects() const { return m_liveEffects; }
    // Whether the effects made can be played (carry IEffectFunc).
    bool playable = true;
    // Whether CreateEffect makes an effect at all (null otherwise).
    bool makesEffects = true;
    int LiveSprites() const { return m_liveSprites; }
    // Looped effects released while a play of them had not been stopped: the
    // host would go on playing an effect that is gone.
    int ReleasedWhilePlaying() const { return m_releasedWhilePlaying; }
    // Plays of looped effects started and not stopped.
    size_t Playing() const { return m_playing.size(); }
    // The handles PlayEffect gave for plays of an effect file, in order.
    std::vector<intptr_t> HandlesOf(const std::string& file) const;

private:
    friend class Effect;
    friend class Sprite;
    void Released(const Effect* effect);

    CallLog& m_calls;
    std::map<intptr_t, const Effect*> m_playing;  // looped effects by handle
    std::map<intptr_t, std::string> m_played;     // every play's file by handle
    int m_releasedWhilePlaying = 0;
    intptr_t m_nextHandle = 1;
    int m_liveEffects = 0;
    int m_liveSprites = 0;
};

// Installs the stand-in's image maker into Glyphbank2: images take their size
// from the world (32 x 32, one frame, when the world has none).
void InstallImageFactory(CallLog* calls, const World* world);

}  // namespace hostsim
