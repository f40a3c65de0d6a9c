/*
 * Writes the drawing and effect calls to the call log, and the renderer's also to the log's tape
 * when one is set. Images come from a factory function that finds its log and world in the globals
 * below, so InstallImageFactory has to run before any image is made by path. Images, effects and
 * sprites delete themselves in Release; the latter two first report to the service through
 * g_glintry, which keeps the live counts.
 */
#include "Drawing.h"

#include "DrawTape.h"
#include "Glyphbank2Host.h"

namespace hostsim {

namespace {
int g_aliveImages = 0;
CallLog* g_imageCalls = nullptr;
const World* g_imageWorld = nullptr;
// Effects and sprites count themselves against the service that made them.
Glintry* g_glintry = nullptr;

IImage* MakeImage(IRenderer*, const char* path, int, int, int) {
    if (!g_imageCalls) return nullptr;
    const ImageInfo* known = g_imageWorld ? g_imageWorld->Image(path) : nullptr;
    // Logged before the check for a missing image, so a failed request still shows in the log.
    g_imageCalls->Add("CreateIImageByPath", Args(path));
    if (known && known->missing) return nullptr;
    return new Image(*g_imageCalls, path, known ? *known : ImageInfo{});
}
}  // namespace

// Only the pointers are kept, so the log and the world must live as long as the factory is
// installed. A null log takes the factory out again.
void InstallImageFactory(CallLog* calls, const World* world) {
    g_imageCalls = calls;
    g_imageWorld = world;
    Glyphbank2SetFactory(calls ? &MakeImage : nullptr);
}

// The renderer methods below share one pattern: log the call, then tape it. During a replay the
// log records the call a second time, while the tape ignores it.
void Renderer::DrawEffectFrame(void* frameData, int x, int y, int mode, int alpha) {
    m_calls.AddDrawing("IRenderer::DrawEffectFrame", Args(frameData, x, y, mode, alpha));
    if (DrawTape* tape = m_calls.Tape()) tape->Add(this, DrawTape::Op::EffectFrame, {x, y, mode, alpha}, frameData);
}
void Renderer::ResetClip() {
    m_calls.Add("IRenderer::ResetClip");
    if (DrawTape* tape = m_calls.Tape()) tape->Add(this, DrawTape::Op::ResetClip, {});
}
void Renderer::SetClip(int x, int y, int w, int h) {
    m_calls.Add("IRenderer::SetClip", Args(x, y, w, h));
    if (DrawTape* tape = m_calls.Tape()) tape->Add(this, DrawTape::Op::SetClip, {x, y, w, h});
}
void Renderer::DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
    m_calls.AddDrawing("IRenderer::DrawLine", Args(x1, y1, x2, y2, colour));
    if (DrawTape* tape = m_calls.Tape()) tape->Add(this, DrawTape::Op::Line, {x1, y1, x2, y2, static_cast<int>(colour)});
}
void Renderer::FillRect(int x, int y, int w, int h, uint32_t colour) {
    m_calls.AddDrawing("IRenderer::FillRect", Args(x, y, w, h, colour));
    if (DrawTape* tape = m_calls.Tape()) tape->Add(this, DrawTape::Op::FillRect, {x, y, w, h, static_cast<int>(colour)});
}
void Renderer::DrawText(int x, int y, int w, int h, const char* text, int fontSize, int style, uint32_t colour,
                        int align) {
    m_calls.AddDrawing("IRenderer::DrawText", Args(x, y, w, h, text, fontSize, style, colour, align));
    // The text stands fifth in the log's arguments but goes to the tape apart from the integers,
    // so font size is value 4 there and align value 7.
    if (DrawTape* tape = m_calls.Tape())
        tape->Add(this, DrawTape::Op::Text, {x, y, w, h, fontSize, style, static_cast<int>(colour), align}, nullptr, text);
}
bool Renderer::DrawFrameBox(void* frameData) {
    m_calls.AddDrawing("IRenderer::DrawFrameBox", Args(frameData));
    if (DrawTape* tape = m_calls.Tape()) tape->Add(this, DrawTape::Op::FrameBox, {}, frameData);
    // A null frame is logged and taped like any other; only the answer differs.
    return frameData != nullptr;
}

int Image::Alive() { return g_aliveImages; }

Image::Image(CallLog& calls, std::string path, ImageInfo info) : RecordedImage<IImage>(calls, std::move(path), info) {
    ++g_aliveImages;
}
// The destructor is private, so an image can end only through Release, and the count stays in step
// with the constructor.
Image::~Image() { --g_aliveImages; }

void Image::Release() {
    m_calls.Add("IImage::Release", Args(m_name));
    delete this;
}

void Effect::Release() {
    m_calls.Add("IEffect::Release", Args(m_file));
    // Must come before the delete, because Released looks for this address among the effects still
    // playing. The pointer is null once the service is gone, and the count is then skipped.
    if (g_glintry) g_glintry->Released(this);
    delete this;
}

void PlayableEffect::Activate() { m_calls.Add("IEffectFunc::Activate", Args(m_file)); }

void Sprite::Release() {
    m_calls.Add("ISprite::Release", Args(m_path));
    if (g_glintry) --g_glintry->m_liveSprites;
    delete this;
}
void Sprite::SetPosition(int x, int y) { m_calls.Add("ISprite::SetPosition", Args(m_path, x, y)); }
void Sprite::Advance(int elapsedMs) { m_calls.Add("ISprite::Advance", Args(m_path, elapsedMs)); }
void Sprite::Draw() { m_calls.AddDrawing("ISprite::Draw", Args(m_path)); }
void Sprite::SetScale(float scale) { m_calls.Add("ISprite::SetScale", Args(m_path, scale)); }

Glintry::~Glintry() {
    // Clears the pointer only if it is still this service's, so that destroying one service does
    // not cut off another that has made objects since.
    if (g_glintry == this) g_glintry = nullptr;
}

// Only a loop of exactly 1 makes a looped effect; 0 or 2 gives a plain one. A null file or
// makesEffects being false returns before the live count changes.
IEffect* Glintry::CreateEffect(const char* file, int reserved, int loop, float scale, int reserved2, int layer) {
    m_calls.Add("IGlintry::CreateEffect", Args(file, reserved, loop, scale, reserved2, layer));
    if (!file || !makesEffects) return nullptr;
    g_glintry = this;
    ++m_liveEffects;
    if (!playable) return new Effect(m_calls, file, loop == 1);
    return new PlayableEffect(m_calls, file, loop == 1);
}

ISprite* Glintry::CreateSprite(const char* path, SpritePoint position, int scale, int reserved, uint32_t colour) {
    m_calls.Add("IGlintry::CreateSprite", Args(path, position.x, position.y, scale, reserved, colour));
    if (!path) return nullptr;
    g_glintry = this;
    ++m_liveSprites;
    // The size comes from the world alone; the scale, reserved value and colour passed in are only
    // logged.
    const ImageInfo* known = g_imageWorld ? g_imageWorld->Image(path) : nullptr;
    const ImageInfo size = known ? *known : ImageInfo{};
    return new Sprite(m_calls, path, size.width, size.height);
}

// Handles start at 1, so 0 can mean that nothing was played. If the first play is of a looped
// effect, handle 1 goes into both maps; a plain effect played next gets handle 2 in m_played only.
// The casts require that the effect was made by CreateEffect.
intptr_t Glintry::PlayEffect(IEffect* effect, int x, int y, int flag) {
    m_calls.Add("IGlintry::PlayEffect", Args(effect ? static_cast<Effect*>(effect)->File() : std::string("(null)"), x, y, flag));
    if (!effect) return 0;
    if (static_cast<Effect*>(effect)->Looped()) m_playing[m_nextHandle] = static_cast<Effect*>(effect);
    m_played[m_nextHandle] = static_cast<Effect*>(effect)->File();
    return m_nextHandle++;
}

std::vector<intptr_t> Glintry::HandlesOf(const std::string& file) const {
    std::vector<intptr_t> handles;
    // The map is sorted by handle and handles only rise, so the result is in order of play.
    // Stopped plays are included, since StopEffect leaves m_played alone.
    for (const auto& [handle, played] : m_played)
        if (played == file) handles.push_back(handle);
    return handles;
}
void Glintry::StopEffect(intptr_t handle) {
    m_calls.Add("IGlintry::StopEffect", Args(handle));
    // Erasing an unknown handle does nothing, so stopping a plain effect or stopping twice changes
    // only the log.
    m_playing.erase(handle);
}

// One effect may be playing under several handles, and each counts: released while handles 3 and 5
// play it, it adds 2 to m_releasedWhilePlaying. The iterator advances either by hand or through
// erase, never both.
void Glintry::Released(const Effect* effect) {
    --m_liveEffects;
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        if (it->second != effect) {
            ++it;
            continue;
        }
        ++m_releasedWhilePlaying;
        it = m_playing.erase(it);
    }
}
void Glintry::MoveEffect(intptr_t handle, int x, int y) { m_calls.Add("IGlintry::MoveEffect", Args(handle, x, y)); }

}  // namespace hostsim
