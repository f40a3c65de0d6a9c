#include "Appearance.h"

#include <cstring>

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

EffectAnchors::~EffectAnchors() {
    for (IEffect* effect : m_attached) effect->Release();
}

int EffectAnchors::Attach(IEffect* effect, intptr_t anchor) {
    m_calls.Add("IEffectAnchor::Attach", Args(static_cast<const void*>(effect), anchor));
    if (effect) m_attached.push_back(effect);
    return 0;
}

}  // namespace hostsim
