/*
 * Resolves the actor's model, then creates an effect from the given file and hands it to the
 * entity manager at an anchor of that model.
 */
#include "ModelEffect.h"

#include "host/IActor.h"
#include "host/IActorModel.h"
#include "host/IEffect.h"
#include "host/IEntityMgr.h"
#include "host/IGlintry.h"

namespace {
constexpr int ANCHOR_OVER_HEAD = 3;
constexpr int PLAY_ONCE = -1;
constexpr int EFFECT_LAYER = 100;
}  // namespace

bool PlayModelEffect(IGlintry* effects, IEntityMgr* entities, IActor* actor, const char* file) {
    // A null actor gives a null model, so the test below covers both.
    IActorModel* model = actor ? actor->GetModel() : nullptr;
    if (!effects || !entities || !model) return false;
    IEffect* effect = effects->CreateEffect(file, 0, PLAY_ONCE, 0.0f, 0, EFFECT_LAYER);
    if (!effect) return false;
    entities->AttachEffect(effect, model->GetAnchor(ANCHOR_OVER_HEAD, 0, 1, 0));
    return true;
}
