/*
 * Stands in for the scene's models by logging calls and keeping a little state, with nothing
 * drawn. Setters log first, then store what later calls read: a position set here comes back from
 * GetPosition and goes into the record of each Render. Attached effects pass to a KeptEffects,
 * which holds them until it is destroyed. The log is held by reference, so it must outlive these
 * objects.
 */
#include "Appearance.h"

#include <cstring>

#include "host/IEffect.h"

namespace hostsim {

intptr_t ActorModel::GetAnchor(int anchor, int reserved1, int create, int reserved2) {
    m_calls.Add("IActorModel::GetAnchor", Args(m_actorId, anchor, reserved1, create, reserved2));
    // The handle is made up from both numbers: actor 7, anchor 3 gives 703. Handles of different
    // actors stay distinct only while anchors are below 100.
    return m_actorId * 100 + anchor;
}

void ActorModel::ClearPart(int position, int profession) {
    // Only logged: parts keeps its ids until SetBody empties it.
    m_calls.Add("IActorModel::ClearPart", Args(m_actorId, position, profession));
}

void ActorModel::SetBody(int kindCode, int profession) {
    m_calls.Add("IActorModel::SetBody", Args(m_actorId, kindCode, profession));
    parts.clear();
}

void ActorModel::SetPart(const void* equipRecord, int profession, int kindCode, int strengthenLevel) {
    int32_t id = 0;
    // The id is the record's first four bytes, copied because the pointer may be unaligned. A null
    // record gives id 0, which is still logged and added to parts.
    if (equipRecord) std::memcpy(&id, equipRecord, sizeof id);
    m_calls.Add("IActorModel::SetPart", Args(m_actorId, id, profession, kindCode, strengthenLevel));
    parts.push_back(id);
}

void ActorModel::GetPosition(int* outX, int* outY) {
    if (outX) *outX = x;
    if (outY) *outY = y;
}

void ActorModel::SetPosition(int newX, int newY) {
    m_calls.Add("IActorModel::SetPosition", Args(m_actorId, newX, newY));
    x = newX;
    y = newY;
}

void ActorModel::SetAngle(int degrees) {
    m_calls.Add("IActorModel::SetAngle", Args(m_actorId, degrees));
    angle = degrees;
}

void ActorModel::SetAutoDraw(int on) {
    m_calls.Add("IActorModel::SetAutoDraw", Args(m_actorId, on));
    autoDraw = on != 0;
}

void ActorModel::Render(int reserved1, int layer, int flag, int reserved2, int degrees) {
    m_calls.AddDrawing("IActorModel::Render", Args(m_actorId, reserved1, layer, flag, reserved2, degrees, x, y));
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
    // One Release for each Keep, so an effect kept twice is released twice.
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


}  // namespace hostsim
