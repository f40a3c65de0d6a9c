#include "Appearance.h"

#include <cstring>

#include "Drawing.h"
#include "host/IEffect.h"

namespace hostsim {

intptr_t ActorModel::GetAnchor(int anchor, int reserved1, int create, int reserved2) {
    m_calls.Add("IActorModel::GetAnchor", Args(m_actorId, anchor, reserved1, create, reserved2));
    return m_actorId * 100 + anchor;
}

void ActorModel::ClearPart(int position, int profession) {
    m_calls.Add("IActorModel::ClearPart", Args(m_actorId, position, profession));
}

void Appearance::PutOn(const unsigned char* record, int profession, int kindCode, int look) {
    int32_t id = 0;
    if (record) std::memcpy(&id, record, sizeof id);
    m_calls.Add("IAppearance::PutOn", Args(m_actorId, id, profession, kindCode, look));
}

void Appearance::DropPart(int position, int profession) {
    m_calls.Add("IAppearance::DropPart", Args(m_actorId, position, profession));
}

void ActorModel::GetBounds(ModelBounds* out) {
    m_calls.Add("IActorModel::GetBounds", Args(m_actorId));
    if (out) *out = bounds;
}

KeptEffects::~KeptEffects() {
    for (IEffect* effect : m_effects) effect->Release();
}

void KeptEffects::Keep(IEffect* effect) {
    if (effect) m_effects.push_back(effect);
}

int EffectAnchors::Attach(IEffect* effect, intptr_t anchor) {
    m_calls.Add("IEffectAnchor::Attach", Args(static_cast<const void*>(effect), anchor));
    m_attached.Keep(effect);
    return 0;
}

int EntityMgr::AttachEffect(IEffect* effect, intptr_t attachPoint) {
    // Every effect of the stand-in is the effect service's.
    m_calls.Add("IEntityMgr::AttachEffect",
                Args(effect ? static_cast<Effect*>(effect)->File() : std::string("(null)"), attachPoint));
    m_attached.Keep(effect);
    return 0;
}

}  // namespace hostsim
