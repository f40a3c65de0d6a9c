// How an actor looks in the scene: its model (parts, effect anchors and its
// size on the screen), its appearance (the worn equipment shown), and the
// host's effect anchors and entity manager, which take the effects attached
// to a model. Every call is recorded.
#pragma once

#include <vector>

#include "CallLog.h"
#include "HostModuleView.h"
#include "host/IActorModel.h"
#include "host/IAppearance.h"
#include "host/IEffectAnchor.h"
#include "host/IEntityMgr.h"

namespace hostsim {

class ActorModel : public IActorModel {
public:
    ActorModel(CallLog& calls, int actorId) : m_calls(calls), m_actorId(actorId) {}
    intptr_t GetAnchor(int anchor, int reserved1, int create, int reserved2) override;
    void ClearPart(int position, int profession) override;
    void GetBounds(ModelBounds* out) override;

    // What GetBounds gives.
    ModelBounds bounds{48, 96};

private:
    CallLog& m_calls;
    int m_actorId;
};

class Appearance : public IAppearance {
public:
    Appearance(CallLog& calls, int actorId) : m_calls(calls), m_actorId(actorId) {}
    // Records the item id of the record shown.
    void PutOn(const unsigned char* record, int profession, int kindCode, int look) override;
    void DropPart(int position, int profession) override;

private:
    CallLog& m_calls;
    int m_actorId;
};

// The effects a host service took over: released when it ends.
class KeptEffects {
public:
    KeptEffects() = default;
    KeptEffects(const KeptEffects&) = delete;
    KeptEffects& operator=(const KeptEffects&) = delete;
    ~KeptEffects();
    void Keep(IEffect* effect);
    size_t Count() const { return m_effects.size(); }

private:
    std::vector<IEffect*> m_effects;
};

// Keeps the effects attached to anchors and releases them when it ends.
class EffectAnchors : public IEffectAnchor {
public:
    explicit EffectAnchors(CallLog& calls) : m_calls(calls) {}
    int Attach(IEffect* effect, intptr_t anchor) override;

private:
    CallLog& m_calls;
    KeptEffects m_attached;
};

// The entity manager (answered back 4): effects attached to a model's point,
// kept and released when it ends.
class EntityMgr : public Back4Object<IEntityMgr> {
public:
    explicit EntityMgr(CallLog& calls) : Back4Object<IEntityMgr>("EntityMgr"), m_calls(calls) {}
    int AttachEffect(IEffect* effect, intptr_t attachPoint) override;
    size_t Attached() const { return m_attached.Count(); }

private:
    CallLog& m_calls;
    KeptEffects m_attached;
};

}  // namespace hostsim
