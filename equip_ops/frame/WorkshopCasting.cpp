#include "WorkshopCasting.h"

#include <cstdio>

#include "Platform.h"
#include "Saturating.h"
#include "host/IEffect.h"
#include "host/IEffectFunc.h"
#include "host/IGlintry.h"
#include "host/ITidings.h"
#include "host/UiHooks.h"

namespace {
// CreateEffect(file, 0, loop, scale, 0, layer): looping, unscaled, on the UI's layer.
constexpr int CAST_EFFECT_LOOP = -1;
constexpr float CAST_EFFECT_SCALE = 0.0f;
constexpr int CAST_EFFECT_LAYER = 80;
}  // namespace

void AskBoundMaterial(ITidings* tidings, const char* question, const char* material, int tag) {
    if (!tidings) return;
    char boundFirst[256];
    char unboundOnly[256];
    std::snprintf(boundFirst, sizeof boundFirst, "优先使用/C20已绑定/C00的%s", material ? material : "");
    std::snprintf(unboundOnly, sizeof unboundOnly, "使用/C20未绑定/C00的%s", material ? material : "");
    tidings->ShowChoiceDialog(question, boundFirst, unboundOnly, tag);
}

bool CastEffect::Play(IGlintry* effects) {
    if (!effects) return false;
    IEffect* made = effects->CreateEffect(CAST_EFFECT_FILE, 0, CAST_EFFECT_LOOP, CAST_EFFECT_SCALE, 0, CAST_EFFECT_LAYER);
    IEffectFunc* playable = made ? dynamic_cast<IEffectFunc*>(made) : nullptr;
    if (playable) playable->Activate();
    // The earlier success's effect is overtaken whatever becomes of this
    // one: it stops playing before its effect goes back, so no handle plays
    // an effect that was released.
    Stop(effects);
    if (!playable) {
        // An effect that cannot be played is of no use: it goes back at once.
        if (made) made->Release();
        return false;
    }
    m_effect = made;
    m_handle = effects->PlayEffect(m_effect, 0, 0, 0);
    m_start = GetTickCount();
    m_pending = true;
    return true;
}

bool CastEffect::Step(IGlintry* effects, const HookRecord& draw) {
    if (!effects || !draw.Data() || m_handle == kNoHandle) return false;
    bytes::View cell(draw.Data(), draw.Size());
    effects->MoveEffect(m_handle, sat::Middle(cell.I32(hook_draw::X), cell.I32(hook_draw::W)),
                        sat::Middle(cell.I32(hook_draw::Y), cell.I32(hook_draw::H)));
    if (!m_pending || static_cast<uint32_t>(GetTickCount() - m_start) <= CAST_EFFECT_MS) return false;
    m_pending = false;
    return true;
}

void CastEffect::Stop(IGlintry* effects) {
    if (effects && m_handle != kNoHandle) effects->StopEffect(m_handle);
    m_handle = kNoHandle;
    m_pending = false;
    if (m_effect) m_effect->Release();
    m_effect = nullptr;
}
