/*
 * Plays the host's game state from plain maps, sets and fields that a test fills in and reads
 * back. Many calls first go into the shared call log with their arguments, so a refused or
 * unanswered request still leaves a trace there. Lookups then answer from the maps, with 0, false
 * or null for a key nobody set. ActorMgr owns the actors, and each actor holds its own behaviour
 * states, while several SkillData answers come from callbacks or objects supplied from outside.
 */
#include "GameState.h"

#include "Bytes.h"

#include <algorithm>
#include <cstring>

namespace hostsim {

bool BehaviorState::IsIn(int state) { return current.count(state) != 0; }

bool BehaviorState::CanEnter(int state, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    m_calls.Add("IBehaviorState::CanEnter", Args(state, a, b, c, d));
    // Only `blocked` decides; the four extra arguments are just logged, and being in the state
    // already does not matter.
    return blocked.count(state) == 0;
}

bool BehaviorState::CanEnterSimple(int state) {
    m_calls.Add("IBehaviorState::CanEnterSimple", Args(state));
    return blocked.count(state) == 0;
}

int BehaviorState::Enter(int state, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    m_calls.Add("IBehaviorState::Enter", Args(state, a, b, c, d));
    // A refused entry is logged but leaves `current` as it was, and the 0 tells the caller so.
    if (blocked.count(state)) return 0;
    current.insert(state);
    return 1;
}

int BehaviorState::Leave(int state) {
    m_calls.Add("IBehaviorState::Leave", Args(state));
    // erase gives the number of elements removed, so the answer is 1 only if the actor was in the
    // state.
    return current.erase(state) ? 1 : 0;
}

int BehaviorState::ChangeState(int state, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    m_calls.Add("IBehaviorState::ChangeState", Args(state, a, b, c, d));
    // Unlike Enter, this does not consult `blocked`, so it succeeds for a blocked state too.
    // States entered earlier stay in the set until Leave removes them.
    current.insert(state);
    return 1;
}

int BehaviorState::GetBlockReason(int state) {
    auto it = blocked.find(state);
    return it == blocked.end() ? 0 : it->second;
}

void* BehaviorState::GetStateObject(int state) {
    auto it = objects.find(state);
    return it == objects.end() ? nullptr : it->second;
}

bool BehaviorState::HasState(int state) { return flags.count(state) != 0; }

int Actor::GetAttr(int attr, int) {
    auto it = attrs.find(attr);
    return it == attrs.end() ? 0 : it->second;
}

void Actor::SetAttr(int attr, int value) {
    m_calls.Add("IActor::SetAttr", Args(m_id, attr, value));
    attrs[attr] = value;
}

void Actor::SetRoleRecord(unsigned char* rolePart) {
    m_calls.Add("IActor::SetRoleRecord", Args(m_id, static_cast<const void*>(rolePart)));
    // Only the pointer is kept, so the record must outlive its use through GetRoleRecord.
    roleRecord = rolePart;
}

void Actor::SetName(const char* text) {
    m_calls.Add("IActor::SetName", Args(m_id, text));
    // Building a std::string from null is undefined, so a null name is stored as an empty one.
    name = text ? text : "";
}

void Actor::SetStyle(uint8_t s) {
    m_calls.Add("IActor::SetStyle", Args(m_id, static_cast<int>(s)));
    style = s;
}

void Actor::SetValue(int v) {
    m_calls.Add("IActor::SetValue", Args(m_id, v));
    value = v;
}

void Actor::SetItemLook(int itemId, int reserved) { m_calls.Add("IActor::SetItemLook", Args(m_id, itemId, reserved)); }

void Actor::GetScreenPos(int* x, int* y) {
    if (x) *x = screenX;
    if (y) *y = screenY;
}

int Actor::GetContainerPage(int container) {
    auto it = containerPages.find(container);
    return it == containerPages.end() ? 0 : it->second;
}

Actor& ActorMgr::Add(int id, uint64_t guid, bool isPlayer, bool isPet) {
    // Actors are held by pointer, so references and the main pointers stay valid when the vector
    // grows. Ids are not checked for duplicates here; GetActor finds the one added first.
    m_actors.push_back(std::make_unique<Actor>(m_calls, id, guid));
    Actor& actor = *m_actors.back();
    actor.player = isPlayer;
    actor.pet = isPet;
    if (isPlayer && !mainPlayer) mainPlayer = &actor;
    if (isPet && !mainPet) mainPet = &actor;
    return actor;
}

void ActorMgr::Remove(int id) {
    for (auto it = m_actors.begin(); it != m_actors.end(); ++it) {
        if ((*it)->GetId() != id) continue;
        // The main pointers are cleared before the erase destroys the actor, or they would dangle.
        // No other actor is promoted; the next player or pet added fills the empty place.
        if (mainPlayer == it->get()) mainPlayer = nullptr;
        if (mainPet == it->get()) mainPet = nullptr;
        m_actors.erase(it);
        // The erase invalidates the iterator, so the loop must end here; one call removes one
        // actor at most.
        return;
    }
}

IActor* ActorMgr::GetActor(int id) {
    for (auto& actor : m_actors)
        if (actor->GetId() == id) return actor.get();
    return nullptr;
}

IActor* ActorMgr::FindActorByGuid(uint32_t low, uint32_t high) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 0x100000002.
    uint64_t guid = (static_cast<uint64_t>(high) << 32) | low;
    for (auto& actor : m_actors)
        if (actor->GetGuid() == guid) return actor.get();
    return nullptr;
}

void ActorMgr::GetPlayerCastInfo(int actionKey, void* record16, bool* ok) {
    m_calls.Add("IActorMgr::GetPlayerCastInfo", Args(actionKey));
    if (record16) {
        std::memset(record16, 0, 16);
        // The record is four 32-bit integers: the action key at byte 0 and the start tick at byte
        // 12, with zeros between. The caller's buffer must hold all 16 bytes.
        int32_t values[4] = {actionKey, 0, 0, castStartTick};
        std::memcpy(record16, values, sizeof values);
    }
    if (ok) *ok = castOk;
}

void ActorMgr::GetPetCastInfo(int actionKey, void* record16, bool* ok) {
    m_calls.Add("IActorMgr::GetPetCastInfo", Args(actionKey));
    // The pet shares the player's answer, so one pet query leaves two log entries, the pet's and
    // then the player's.
    GetPlayerCastInfo(actionKey, record16, ok);
}

int ActorMgr::CheckMode(int which) {
    m_calls.Add("IActorMgr::CheckMode", Args(which));
    auto it = modes.find(which);
    return it == modes.end() ? 0 : it->second;
}

void ActorMgr::SetActionKey(int key) {
    m_calls.Add("IActorMgr::SetActionKey", Args(key));
    actionKey = key;
}

void ActorMgr::SetCastSeq(int seq) {
    m_calls.Add("IActorMgr::SetCastSeq", Args(seq));
    castSeq = seq;
}

void ActorMgr::RegisterCast(int key, int seq, int flag) {
    m_calls.Add("IActorMgr::RegisterCast", Args(key, seq, flag));
    casts.push_back({key, seq});
}

int ActorMgr::QueryCounter(int which) {
    m_calls.Add("IActorMgr::QueryCounter", Args(which));
    auto it = counters.find(which);
    return it == counters.end() ? 0 : it->second;
}

int ActorMgr::NewActorId() {
    m_calls.Add("IActorMgr::NewActorId");
    // The current number is given out and then raised: 90001 first by default, then 90002. At 0 or
    // below the answer is 0 and the counter stays put.
    return nextActorId > 0 ? nextActorId++ : 0;
}

IActor* ActorMgr::CreateActor(int id, int actorType, int modelKind, int kindCode, int profession, int reserved) {
    m_calls.Add("IActorMgr::CreateActor", Args(id, actorType, modelKind, kindCode, profession, reserved));
    // An id already in use is refused, which keeps ids made this way unique.
    if (!createsActors || GetActor(id)) return nullptr;
    // The new actor has GUID 0 and is neither player nor pet, so it cannot become the main one.
    Actor& actor = Add(id, 0);
    actor.kindCode = kindCode;
    actor.profession = profession;
    return &actor;
}

const char* BehaviorStateMgr::GetStateName(int state, int) {
    auto it = names.find(state);
    if (it != names.end()) return it->second.c_str();
    // The text lives in a member so that the returned pointer outlasts the call; the next unnamed
    // state overwrites it. State 7 without a name reads "state 7".
    m_fallback = "state " + std::to_string(state);
    return m_fallback.c_str();
}

const unsigned char* BehaviorStateMgr::Query(int key, int value) {
    auto it = m_talents.find({key, value});
    // The pointer leads into the stored record and holds until SetTalent replaces the record of
    // the same key and value.
    return it == m_talents.end() ? nullptr : reinterpret_cast<const unsigned char*>(it->second.data());
}

void BehaviorStateMgr::SetTalent(int key, int value, const std::string& text) {
    std::string record(talent_record::SIZE, '\0');
    // As many bytes are replaced as are put in, so the record keeps its fixed size. The text is
    // cut to TEXT_SIZE - 1 bytes, which leaves a zero at the field's end: a text of exactly
    // TEXT_SIZE bytes loses its last one.
    record.replace(talent_record::TEXT, std::min(text.size(), talent_record::TEXT_SIZE - 1), text, 0,
                   std::min(text.size(), talent_record::TEXT_SIZE - 1));
    m_talents[{key, value}] = record;
}

void ServerClock::GetTime(int* seconds, int* microseconds, int) {
    int s = 0, us = 0;
    // Without a clock function both parts stay 0.
    if (m_now) m_now(&s, &us);
    if (seconds) *seconds = s;
    if (microseconds) *microseconds = us;
}

int SkillData::CollectRecords(int category, unsigned char* first, unsigned char* end) {
    m_calls.Add("ISkillData::CollectRecords", Args(category));
    auto found = categoryValues.find(category);
    if (found == categoryValues.end()) return 0;
    // Counts the whole records that fit; space for two and a half gives 2. A null start or an end
    // not past it gives 0, and the check comes first because a negative difference would turn into
    // a huge unsigned number.
    const size_t room = first && end > first ? static_cast<size_t>(end - first) / skill_category_record::SIZE : 0;
    for (size_t i = 0; i < found->second.size() && i < room; ++i) {
        bytes::Writer record(first + i * skill_category_record::SIZE, skill_category_record::SIZE);
        record.Zero(0, skill_category_record::SIZE);
        record.I32(skill_category_record::VALUE, found->second[i]);
    }
    // The answer is the category's full count, not the number written. With five values and room
    // for two, two records are written and 5 is returned, so a caller can ask for the count
    // without a buffer.
    return static_cast<int>(found->second.size());
}

const unsigned char* SkillData::GetSkillRecord(int skillId) {
    m_calls.Add("ISkillData::GetSkillRecord", Args(skillId));
    DataTable* table = m_levels.Get();
    return table ? table->FindRow(skillId, 4) : nullptr;
}

int SkillData::GetCoolDownValue(int skillId, int castValue1, int castValue2) {
    m_calls.Add("ISkillData::GetCoolDownValue", Args(skillId, castValue1, castValue2));
    auto it = shared.find(skillId);
    return it == shared.end() ? 0 : it->second;
}

int SkillData::GetFamilyBonusId(int family) {
    auto it = familyBonusIds.find(family);
    return it == familyBonusIds.end() ? 0 : it->second;
}

int SkillData::GetFamilyBonusValue(int bonusId) {
    auto it = familyBonusValues.find(bonusId);
    return it == familyBonusValues.end() ? 0 : it->second;
}

uint64_t SkillData::GetCoolDown(int skillId) {
    auto it = owners.find(skillId);
    // An owner set for the skill wins, then the default owner callback, then 0.
    if (it != owners.end()) return it->second;
    return defaultOwner ? defaultOwner() : 0;
}

ISkillObject* SkillData::GetSkill(int skillId, int learned, int reserved) {
    m_calls.Add("ISkillData::GetSkill", Args(skillId, learned, reserved));
    // Calling an empty std::function throws, so an unset callback is answered with null.
    return findSkill ? findSkill(skillId) : nullptr;
}

ISkillHolder* SkillData::GetSkillHolder(int actorId) {
    m_calls.Add("ISkillData::GetSkillHolder", Args(actorId));
    // The same holder is given for every actor id; the id is only logged.
    return holder;
}

void SkillData::SetShortcutBlock(const unsigned char* block) {
    // Nothing is stored: the log gets the block's first byte, or -1 for a null block.
    m_calls.Add("ISkillData::SetShortcutBlock", Args(block ? static_cast<int>(block[0]) : -1));
}

ISkillSelector* SkillData::GetSkillSelector() {
    m_calls.Add("ISkillData::GetSkillSelector");
    return hasSelector ? &selector : nullptr;
}

int SkillSelector::Select(int skillId, int flag) {
    m_calls.Add("ISkillSelector::Select", Args(skillId, flag));
    selected = skillId;
    return 0;
}

ISkillObject* SkillData::CreateSkillItem(int baseSkillId) {
    m_calls.Add("ISkillData::CreateSkillItem", Args(baseSkillId));
    return makeSkillItem ? makeSkillItem(baseSkillId) : nullptr;
}

int SkillData::GetReplacementSkill(int skillId) {
    auto it = replacements.find(skillId);
    return it == replacements.end() ? 0 : it->second;
}

ISkillObject* SkillData::GetPanelSkill(int container, int index) {
    m_calls.Add("ISkillData::GetPanelSkill", Args(container, index));
    // Cells are keyed by index alone, so equal indexes in different containers give the same
    // skill.
    auto it = panelSkills.find(index);
    return it == panelSkills.end() ? nullptr : it->second;
}

int SkillData::GetPanelValue(int index) {
    auto it = panelValues.find(index);
    return it == panelValues.end() ? 0 : it->second;
}

int SkillData::SkillOfPanelValue(int value) {
    // Takes the kind of value GetPanelValue gives, so a cell leads to its value and the value to a
    // skill id.
    auto it = panelSkillIds.find(value);
    return it == panelSkillIds.end() ? 0 : it->second;
}

bool SkillData::CanUseGroup(int kind, int family) {
    m_calls.Add("ISkillData::CanUseGroup", Args(kind, family));
    return usableGroupFamilies.count(family) != 0;
}

void SkillHolder::SelectSkill(int skillId, int flag) {
    m_calls.Add("ISkillHolder::SelectSkill", Args(skillId, flag));
    selected = skillId;
}

void SkillHolder::PrepareSkill(int skillId, int a, int b, int c, int d) {
    // Preparing a skill leaves only the log entry; the selected and current skills do not change.
    m_calls.Add("ISkillHolder::PrepareSkill", Args(skillId, a, b, c, d));
}

void SkillHolder::SetPendingSkill(int skillId) {
    m_calls.Add("ISkillHolder::SetPendingSkill", Args(skillId));
    // The five pending setters each write their own slot, so they can be called in any order. A
    // slot keeps its old value until its setter runs again.
    pending[0] = skillId;
}
void SkillHolder::SetPendingContainer(int container) {
    m_calls.Add("ISkillHolder::SetPendingContainer", Args(container));
    pending[1] = container;
}
void SkillHolder::SetPendingIndex(int index) {
    m_calls.Add("ISkillHolder::SetPendingIndex", Args(index));
    pending[2] = index;
}
void SkillHolder::SetPendingPage(int page) {
    m_calls.Add("ISkillHolder::SetPendingPage", Args(page));
    pending[3] = page;
}
void SkillHolder::SetPendingValue(int value) {
    m_calls.Add("ISkillHolder::SetPendingValue", Args(value));
    pending[4] = value;
}

void SkillHolder::SetTarget(int id) {
    m_calls.Add("ISkillHolder::SetTarget", Args(id));
    target = id;
}

int SkillState::GetValue(int kind, int skillId, int) {
    // Values are held for kind 5000 alone, so another kind gives 0 even for a skill HasSkill
    // confirms.
    if (kind != 5000) return 0;
    auto it = values.find(skillId);
    return it == values.end() ? 0 : it->second;
}

}  // namespace hostsim
