// Cast requests and the selection glow. Every cast takes the next action key
// of the actor manager (read, add one, write back); a cast toward a target
// also the next cast sequence, registered as a pair, and its pending record
// is raised for the cooldown module before the request goes out.
#include "Wareloft.h"

#include <cmath>

#include "Events.h"
#include "ItemMessages.h"
#include "PackageProtocol.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IActorModel.h"
#include "host/IGlintry.h"
#include "host/INetSender.h"

static_assert(pkg_use::CAST + cast_request::SIZE == pkg_use::CAST_SIZE);

namespace {

constexpr int CAST_REGISTERED = 1;

// The next number of a serial kept by the actor manager.
int NextActionKey(IActorMgr* actors) {
    const int key = static_cast<int>(static_cast<unsigned>(actors->GetActionKey()) + 1u);
    actors->SetActionKey(key);
    return key;
}

int NextCastSeq(IActorMgr* actors) {
    const int seq = static_cast<int>(static_cast<unsigned>(actors->GetCastSeq()) + 1u);
    actors->SetCastSeq(seq);
    return seq;
}

// The facing byte: half the angle in degrees, cut toward zero, its low 8 bits.
uint8_t Facing(int angle) {
    return static_cast<uint8_t>(angle / 2);
}

// The player a cast needs: the network sender, the actor manager and a player
// with a model.
struct Caster {
    IActorMgr* actors = nullptr;
    IActor* player = nullptr;
    IActorModel* model = nullptr;
    bool Ready() const { return actors && player && model && g_wareloftPeers.net; }
};

Caster CasterNow() {
    Caster caster;
    caster.actors = g_wareloftPeers.actors;
    caster.player = caster.actors ? caster.actors->GetMainPlayer() : nullptr;
    caster.model = caster.player ? caster.player->GetModel() : nullptr;
    return caster;
}

// The cast record of the player, with its new action key.
void FillCast(const bytes::Writer& cast, const Caster& caster, int actionKey, int skillId) {
    int x = 0;
    int y = 0;
    caster.player->GetScreenPos(&x, &y);
    cast.I32(cast_request::ACTION_KEY, actionKey);
    cast.I32(cast_request::SKILL_ID, skillId);
    cast.I32(cast_request::ZERO, 0);
    cast.U8(cast_request::ZERO_BYTE, 0);
    cast.U8(cast_request::ONE, 1);
    cast.U8(cast_request::FACING, Facing(caster.model->GetAngle()));
    cast.U8(cast_request::ONE_AGAIN, 1);
    cast.I32(cast_request::POS_X, x);
    cast.I32(cast_request::POS_Y, y);
    cast.I32(cast_request::PLAYER_ID, caster.player->GetId());
}

}  // namespace

// The first steps of a cast toward a target, before its request: the keys, the
// registered pair and the pending record. Answers the action key, 0 when the
// cast cannot be made.
static int BeginTargetCast(CWareloft& module, const Caster& caster, int skillId) {
    const int key = NextActionKey(caster.actors);
    const int seq = NextCastSeq(caster.actors);
    caster.actors->RegisterCast(key, seq, CAST_REGISTERED);
    unsigned char info[pending_cast::SIZE] = {};
    const bytes::Writer w(info, sizeof info);
    w.I32(pending_cast::ACTION_KEY, key);
    w.I32(pending_cast::ACTOR_ID, caster.player->GetId());
    w.I32(pending_cast::SKILL_ID, skillId);
    module.SendEvent4(EVT_CLIENT, CLIENT_USE_AT_TARGET, reinterpret_cast<intptr_t>(info), 0, 0, 0);
    return key;
}

void CWareloft::SendCastAtTarget(int skillId, int container, int index, int page, int value) {
    const Caster caster = CasterNow();
    if (!caster.Ready()) return;
    const int key = BeginTargetCast(*this, caster, skillId);
    unsigned char cast[cast_request::SIZE] = {};
    FillCast(bytes::Writer(cast, sizeof cast), caster, key, skillId);
    SendCastUseRequest(container, index, page, value, pkg_use::MODE_CAST_AT_TARGET, bytes::View(cast, sizeof cast));
}

void CWareloft::SendCastAtGround(int skillId, int container, int index, int page, int value) {
    const Caster caster = CasterNow();
    if (!caster.Ready()) return;
    unsigned char cast[cast_request::SIZE] = {};
    FillCast(bytes::Writer(cast, sizeof cast), caster, NextActionKey(caster.actors), skillId);
    SendCastUseRequest(container, index, page, value, pkg_use::MODE_CAST_AT_GROUND, bytes::View(cast, sizeof cast));
}

void CWareloft::SendCastAt(int skillId) {
    const Caster caster = CasterNow();
    if (!caster.Ready()) return;
    const int key = BeginTargetCast(*this, caster, skillId);
    OutgoingRequest request(cast_request::SIZE, 0);
    FillCast(request.Fields(), caster, key, skillId);
    SendDirect(MSG_CAST_AT, request);
}

void CWareloft::SendCast(int skillId) {
    const Caster caster = CasterNow();
    if (!caster.Ready()) return;
    OutgoingRequest request(cast_request::SIZE, 0);
    FillCast(request.Fields(), caster, NextActionKey(caster.actors), skillId);
    SendDirect(MSG_CAST, request);
}

// The glow plays once per selected skill; a skill whose glow played keeps it
// until it is deselected.
void CWareloft::ShowSelectionGlow(int skillId) {
    WareloftPeers& peers = g_wareloftPeers;
    peers.seenSkills.emplace(skillId, 0);
    if (peers.glowSkills.count(skillId) || !peers.effects || !peers.effect) return;
    if (peers.currentGlow != -1) peers.effects->StopEffect(peers.currentGlow);
    const intptr_t handle = peers.effects->PlayEffect(peers.effect, 0, 0, 0);
    peers.glowSkills[skillId] = handle;
    peers.currentGlow = handle;
}
