// How an actor looks in the scene: its model (parts, effect anchors and its
// size on the screen), its appearance (the worn equipment shown), and the
// host's effect anchors, which take the effects attached to a model. Every
// call is recorded.
#pragma once

#include <vector>

#include "CallLog.h"
#include "host/IActorModel.h"
#include "host/IAppearance.h"
#include "host/IEffectAnchor.h"

namespace hostsim {

class ActorModel : public IActorModel {
public:
    ActorModel(CallLog& calls, int actorId) : m_calls(calls), m_actorId(actorId) {}
    intptr_t GetAnchor(int anchor, int reserved1, int create, int reserved2) override;
    void ClearPart(int position, int profession) override;
    void GetBounds(ModelBounds* out) override;
    void SetBody(int kindCode, int profession) override;
    // Records the item id of the record shown.
    void SetPart(const void* equipRecord, int profession, int kindCode, int strengthenLevel) override;
    void GetPosition(int* x, int* y) override;
    void SetPosition(int x, int y) override;
    int GetAngle() override { return angle; }
    void SetAngle(int degrees) override;
    void SetAutoDraw(int on) override;
    void Render(int reserved1, int layer, int flag, int reserved2, int angle) override;

    // Where the model stands and faces, and whether the host draws it.
    int x = 0;
    int y = 0;
    int angle = 0;
    bool autoDraw = true;
    // The item ids of the pieces shown since the body was last set.
    std::vector<int> parts;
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


}  // namespace hostsim
