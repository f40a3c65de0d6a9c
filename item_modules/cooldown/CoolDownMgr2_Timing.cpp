// The cooldown lists, the tick, the lengths of skills and groups, the group
// chains and the queries.
#include <algorithm>
#include <ctime>

#include "CoolDownMgr2.h"
#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "Platform.h"
#include "SkillIds.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBehaviorState.h"
#include "host/IDataTable.h"
#include "host/IServerClock.h"
#include "host/ISkillData.h"
#include "host/ISkillState.h"

namespace {
// A pending entry outlives its duration by this much, for the confirmation.
constexpr int64_t PENDING_GRACE_MS = 50;
// The skill-state value that holds a skill's cooldown.
constexpr int SKILL_STATE_COOLDOWN = 5000;
constexpr int ACTOR_ATTR_GROUP_COOLDOWN = 11;
// Extra cooldown modes that no table should use any more.
constexpr int EXTRA_MODE_RETIRED_A = 19;
constexpr int EXTRA_MODE_RETIRED_B = 20;
// A skill record with this REQUIRED_STATE gets its extra cooldown without any look at the actor's
// state.
constexpr int STATE_ANY = -1;
// The sweep's full turn over the duration: rate x duration = 2 pi x 100.
constexpr float RATE_TURN = 628.3185f;
}  // namespace

// GetTickCount starts again at 0 after 2^32 ms, about 49.7 days. A tick smaller than the last one
// is taken as such a wrap and adds 2^32, so the result keeps growing. This needs at least one call
// per wrap, which Update provides.
int64_t CCoolDownMgr2::Now() {
    const uint32_t tick = GetTickCount();
    if (tick < m_lastHostTick) m_hostTickWraps += int64_t{1} << 32;
    m_lastHostTick = tick;
    return m_hostTickWraps + tick;
}

int64_t CCoolDownMgr2::FromHostTick(uint32_t tick, int64_t now) const {
    // The signed 32-bit difference also works across a wrap: with now at 2^32 + 100 and a tick of
    // 4294967290 it is -106, which gives 4294967290. It holds for ticks within about 24.8 days of
    // now.
    return now + static_cast<int32_t>(tick - static_cast<uint32_t>(now));
}

float CCoolDownMgr2::Fraction(const Entry& entry, int64_t now, bool clampBelow) {
    // Without this a zero duration would divide by zero; such an entry counts as finished.
    if (entry.duration == 0) return 1.0f;
    float fraction = static_cast<float>(Elapsed(now, entry.start)) / static_cast<float>(entry.duration);
    fraction = std::min(fraction, 1.0f);
    // An entry whose start lies in the future has a negative fraction, which stays unless the
    // caller asks for the lower bound.
    if (clampBelow) fraction = std::max(fraction, 0.0f);
    return fraction;
}

// ---------------------------------------------------------------------------
// Owners, records and groups

uint64_t CCoolDownMgr2::MainPlayerGuid() {
    IActor* player = m_actorMgr ? m_actorMgr->GetMainPlayer() : nullptr;
    // 0 means that there is no main player; GroupOwner passes it on, and AddPetSlot stops on it.
    return player ? player->GetGuid() : 0;
}

IActor* CCoolDownMgr2::ActorOf(uint64_t owner) {
    return m_actorMgr ? m_actorMgr->FindActorByGuid(static_cast<uint32_t>(owner), static_cast<uint32_t>(owner >> 32))
                      : nullptr;
}

bytes::View CCoolDownMgr2::SkillRecord(int skillId) {
    const unsigned char* record = m_skillData ? m_skillData->GetSkillRecord(skillId) : nullptr;
    // An unknown skill and a missing m_skillData look the same to callers: they test Data() before
    // using the record.
    return bytes::View(record, skill_record::SIZE);
}

int CCoolDownMgr2::CoolDownGroupOf(int skillId) {
    bytes::View record = SkillRecord(skillId);
    // -1 means that the skill is unknown, while 0 means that it has no group.
    return record.Data() ? record.I8(skill_record::COOLDOWN_GROUP) : -1;
}

bytes::View CCoolDownMgr2::GroupRow(int group) {
    const unsigned char* row = m_groupTable ? m_groupTable->FindRow(group, 4) : nullptr;
    // A closed table and an unknown group both give a view without data, which callers must test
    // for.
    return bytes::View(row, cooldown_group_row::SIZE);
}

// Begins with the group itself and follows NEXT until it is 0, the row is missing, the limit is
// reached or a group repeats. Group 0 leaves the chain empty.
template <class Chain>
void CCoolDownMgr2::FillChain(int group, size_t most, Chain& chain) {
    if (group == 0 || most == 0) return;
    chain.push_back(group);
    while (chain.size() < most) {
        bytes::View row = GroupRow(chain.back());
        int next = row.I32(cooldown_group_row::NEXT);
        if (!row.Data() || next == 0) break;
        // Tables may link in a circle, and without this test an unlimited chain would never end.
        // Groups linked 3, 5, 3 give the chain 3, 5.
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) break;
        chain.push_back(next);
    }
}

std::vector<int> CCoolDownMgr2::GroupChain(int group, size_t most) {
    std::vector<int> chain;
    FillChain(group, most, chain);
    return chain;
}

CCoolDownMgr2::QueryChain CCoolDownMgr2::GroupChainOfQuery(int group) {
    QueryChain chain;
    // Queries look at no more than the first QUERY_CHAIN groups, whereas StartCast walks the whole
    // chain.
    FillChain(group, QUERY_CHAIN, chain);
    return chain;
}

uint64_t CCoolDownMgr2::GroupOwner(int group, uint64_t owner) {
    // One group always belongs to the main player, whoever casts. Entries are stored under this
    // owner, so every search for them must use the same mapping.
    return group == MAIN_PLAYER_GROUP ? MainPlayerGuid() : owner;
}

int64_t CCoolDownMgr2::MillisecondsToMidnight() {
    if (!m_serverClock) return 0;
    int seconds = 0, micros = 0;
    m_serverClock->GetTime(&seconds, &micros, 0);
    std::time_t when = seconds;
    std::tm local{};
#ifdef _WIN32
    // The two platforms take the arguments in opposite order and report failure differently: a
    // nonzero error code here, a null pointer below.
    if (localtime_s(&local, &when) != 0) return 0;
#else
    if (!localtime_r(&when, &local)) return 0;
#endif
    // At 23:59:30 this is ((1 x 60 - 59) x 60 - 30) x 1000 = 30000 ms; at exactly midnight it is a
    // whole day, 86400000 ms, and not 0.
    return (((24 - static_cast<int64_t>(local.tm_hour)) * 60 - local.tm_min) * 60 - local.tm_sec) * 1000;
}

int64_t CCoolDownMgr2::GroupLength(int group, uint64_t owner) {
    bytes::View row = GroupRow(group);
    // -1 marks a group without a row. StartCast treats it like 0 and adds no entry.
    if (!row.Data()) return -1;
    switch (row.U8(cooldown_group_row::KIND)) {
    case cooldown_group_row::KIND_ATTRIBUTE: {
        IActor* actor = ActorOf(owner);
        // The value is widened to 64 bits before the multiplication, so a long cooldown cannot
        // overflow an int.
        return actor ? static_cast<int64_t>(actor->GetAttr(ACTOR_ATTR_GROUP_COOLDOWN, 0)) * TENTHS_TO_MS : 0;
    }
    case cooldown_group_row::KIND_DAILY:
        return MillisecondsToMidnight();
    default:
        return static_cast<int64_t>(row.I32(cooldown_group_row::VALUE)) * TENTHS_TO_MS;
    }
}

int64_t CCoolDownMgr2::SkillLength(int skillId, uint64_t owner, int castValue1, int castValue2) {
    if (!SkillRecord(skillId).Data()) return 0;
    int64_t length;
    // m_skillData needs no test here, because a record was found through it just above. The value
    // from the skill state takes precedence over the table, except for skills with a shared
    // cooldown.
    if (m_skillState && m_skillState->HasSkill(skillId) && !m_skillData->HasSharedCoolDown(skillId))
        length = static_cast<int64_t>(m_skillState->GetValue(SKILL_STATE_COOLDOWN, skillId, 0)) * TENTHS_TO_MS;
    else
        length = CoolDownLengthMs(skillId, owner, castValue1, castValue2);
    int bonus = m_skillData->GetFamilyBonusId(SkillFamily(skillId));
    // The family bonus is added on top of either source.
    if (bonus > 0) length += static_cast<int64_t>(m_skillData->GetFamilyBonusValue(bonus)) * TENTHS_TO_MS;
    return length;
}

// The interface answers in an int; lengths beyond it stay whole inside the module.
int CCoolDownMgr2::GetCoolDownMs(int skillId, int ownerLo, int ownerHi, int castValue1, int castValue2) {
    // Unlike SkillLength, this leaves out the skill-state value and the family bonus.
    const int64_t length = CoolDownLengthMs(skillId, Owner(ownerLo, ownerHi), castValue1, castValue2);
    return static_cast<int>(std::clamp<int64_t>(length, INT32_MIN, INT32_MAX));
}

// Counts in tenths of a second up to the last line: a base of 50 with an extra of 20 makes 70,
// that is 7 seconds. -1 means that the record, or the behavior state it depends on, could not be
// found.
int64_t CCoolDownMgr2::CoolDownLengthMs(int skillId, uint64_t owner, int castValue1, int castValue2) {
    bytes::View record = SkillRecord(skillId);
    if (!record.Data()) return -1;
    int64_t length = record.I32(skill_record::COOLDOWN);
    int required = record.I16(skill_record::REQUIRED_STATE);
    bool extra = required == STATE_ANY;
    // A positive REQUIRED_STATE grants the extra time only while the owner's actor is in that
    // state; 0 never grants it.
    if (required > 0) {
        IActor* actor = ActorOf(owner);
        IBehaviorState* state = actor ? actor->GetBehaviorState() : nullptr;
        if (!state) return -1;
        extra = state->HasState(required);
    }
    int32_t extraLength = record.I32(skill_record::EXTRA_COOLDOWN);
    if (extra && extraLength != 0) {
        int mode = record.U8(skill_record::EXTRA_COOLDOWN_MODE);
        // A retired mode adds no time and only posts a note that the table is probably filled in
        // wrongly.
        if (mode == EXTRA_MODE_RETIRED_A || mode == EXTRA_MODE_RETIRED_B)
            ChannelNote(Host(), "这个模式已经废弃了，进来的话很有可能是表配错的原因");
        else
            length += extraLength;
    }
    // The shared value replaces the sum above, extra time included.
    if (m_skillData->HasSharedCoolDown(skillId)) length = m_skillData->GetCoolDownValue(skillId, castValue1, castValue2);
    return length * TENTHS_TO_MS;
}

// ---------------------------------------------------------------------------
// The lists

CCoolDownMgr2::Entry* CCoolDownMgr2::Find(EntryList& list, int id, uint64_t owner) { return list.Find(id, owner); }

CCoolDownMgr2::Entry* CCoolDownMgr2::EntryList::Find(int id, uint64_t owner) {
    // The index is built on the first search after a change. It holds pointers to the entries, so
    // any change to the list has to reset m_indexed, or a search could return an entry that is
    // gone.
    if (!m_indexed) {
        m_index.clear();
        for (Entry& entry : m_entries) m_index.emplace(Key{entry.id, entry.owner}, &entry);  // the first stays
        m_indexed = true;
    }
    auto found = m_index.find(Key{id, owner});
    return found == m_index.end() ? nullptr : found->second;
}

void CCoolDownMgr2::Announce(int code, int listNo, const Entry& entry) {
    // OnCooldownEnd reads these values back by position, so the order here and there must change
    // together.
    SendEvent(EVT_ITEM, code, listNo, entry.id, OwnerHi(entry.owner), OwnerLo(entry.owner), 0);
}

void CCoolDownMgr2::Append(EntryList& list, int listNo, const Entry& entry) {
    // The entry is in the list before the announcement, so a listener that queries at once can
    // find it.
    list.push_back(entry);
    Announce(ITEM_COOLDOWN_START, listNo, entry);
}

void CCoolDownMgr2::AddUnique(EntryList& list, int listNo, const Entry& entry) {
    // The entry already present wins: a second one for the same id and owner is neither stored nor
    // announced.
    if (!Find(list, entry.id, entry.owner)) Append(list, listNo, entry);
}

// No ITEM_COOLDOWN_END is sent for the dropped entries, and running flashes are left alone.
void CCoolDownMgr2::ClearLists() {
    m_own.clear();
    m_groups.clear();
    m_pending.clear();
}

void CCoolDownMgr2::SetEnabled(bool enabled) {
    m_enabled = enabled;
    // Turning the module on again does not bring these entries back.
    if (!enabled) ClearLists();
}

void CCoolDownMgr2::Expire(EntryList& list, int listNo, int64_t now) {
    // Taken out first, announced after: a listener may call back into the lists.
    EntryList::List ended;
    for (auto it = list.begin(); it != list.end();) {
        int64_t elapsed = Elapsed(now, it->start);
        // The next position is taken before MoveTo, which takes the current entry out of this
        // list.
        auto next = std::next(it);
        // A negative elapsed time means that the start lies in the future; such an entry is ended
        // too.
        if (elapsed < 0 || elapsed >= it->duration) list.MoveTo(ended, it);
        it = next;
    }
    for (const Entry& entry : ended) Announce(ITEM_COOLDOWN_END, listNo, entry);
}

int CCoolDownMgr2::Update(int elapsedMs) {
    int64_t now = Now();
    Expire(m_own, LIST_OWN, now);
    Expire(m_groups, LIST_GROUP, now);
    // Pending entries run out without an announcement, unlike those of the other two lists.
    m_pending.remove_if([now](const Entry& entry) {
        int64_t elapsed = Elapsed(now, entry.start);
        return elapsed < 0 || elapsed >= entry.duration + PENDING_GRACE_MS;
    });
    for (Flash& flash : m_flashes) flash.age += elapsedMs;
    m_flashes.remove_if([](const Flash& flash) { return flash.age >= FLASH_MS; });
    return 0;
}

void CCoolDownMgr2::EraseIf(CoolDownPredicate predicate, int a, int b, int c, int user, int list) {
    // Pending entries cannot be erased this way; any list number but these two is ignored.
    if (!predicate || (list != LIST_OWN && list != LIST_GROUP)) return;
    EntryList& entries = list == LIST_OWN ? m_own : m_groups;
    EntryList::List erased;
    for (auto it = entries.begin(); it != entries.end();) {
        auto next = std::next(it);
        if (predicate(it->id, OwnerLo(it->owner), OwnerHi(it->owner), a, b, c, user)) entries.MoveTo(erased, it);
        it = next;
    }
    // As in Expire, the announcements wait until the walk is over, so a listener cannot disturb
    // the iterator.
    for (const Entry& entry : erased) Announce(ITEM_COOLDOWN_END, list, entry);
}

// ---------------------------------------------------------------------------
// Queries

CCoolDownMgr2::Entry* CCoolDownMgr2::LatestGroupEntry(const QueryChain& chain, uint64_t owner, int64_t now) {
    Entry* latest = nullptr;
    int64_t latestLeft = 0;
    for (Entry& entry : m_groups) {
        if (std::find(chain.begin(), chain.end(), entry.id) == chain.end()) continue;
        if (entry.owner != GroupOwner(entry.id, owner)) continue;
        // Ends last = the most time left, which a wrapped tick count cannot confuse.
        int64_t left = entry.duration - Elapsed(now, entry.start);
        // With entries that have 3000 and 8000 ms left, the second is returned; on a tie the
        // earlier one in the list stays.
        if (!latest || left > latestLeft) {
            latest = &entry;
            latestLeft = left;
        }
    }
    return latest;
}

int CCoolDownMgr2::GroupOf(int id, SkillFacts* facts) {
    // The cached answers do not record which skill they belong to, so one SkillFacts must serve a
    // single id only.
    if (!facts->groupKnown) {
        facts->group = CoolDownGroupOf(id);
        facts->groupKnown = true;
    }
    return facts->group;
}

bool CCoolDownMgr2::IsShared(int id, SkillFacts* facts) {
    if (!facts->sharedKnown) {
        facts->shared = m_skillData && m_skillData->HasSharedCoolDown(id);
        facts->sharedKnown = true;
    }
    return facts->shared;
}

bool CCoolDownMgr2::QueryCoolDown(int id, int ownerLo, int ownerHi, float* fraction, float* rate) {
    SkillFacts facts;
    return Query(id, Owner(ownerLo, ownerHi), fraction, rate, &facts);
}

// True means cooling down, or that it cannot be told without skill data. A null fraction asks only
// for yes or no, and rate is then not written either. When no entry is found both outputs stay
// untouched, so callers should set them beforehand.
bool CCoolDownMgr2::Query(int id, uint64_t owner, float* fraction, float* rate, SkillFacts* facts) {
    if (!m_enabled) return false;
    if (!m_skillData) return true;
    int64_t now = Now();

    float best = 0.0f;
    bool shared = IsShared(id, facts);
    // Skills with a shared cooldown are looked up among the pending entries, since OnCastPending
    // files them there.
    if (const Entry* own = Find(shared ? m_pending : m_own, id, owner)) {
        if (!fraction) return true;
        float done = Fraction(*own, now, shared);
        float left = (1.0f - done) * static_cast<float>(own->duration);
        if (left >= 0.0f) {
            best = left;
            *fraction = done;
            if (own->duration == 0) return false;
            if (rate) *rate = RATE_TURN / static_cast<float>(own->duration);
        }
    }

    int group = GroupOf(id, facts);
    // Without a group the own cooldown decides: true only if it still has time left.
    if (group == 0) return best != 0.0f;
    const Entry* latest = LatestGroupEntry(GroupChainOfQuery(group), owner, now);
    if (!latest) return best != 0.0f;
    if (!fraction) return true;
    float done = Fraction(*latest, now, false);
    // The longer wait is shown: with 4000 ms left on the own cooldown and 2500 on the group, the
    // fraction and rate of the own one stay.
    if ((1.0f - done) * static_cast<float>(latest->duration) < best) return true;
    *fraction = done;
    if (latest->duration == 0) return false;
    if (rate) *rate = RATE_TURN / static_cast<float>(latest->duration);
    return true;
}

bool CCoolDownMgr2::QueryPlayerCoolDown(int id, float* fraction, float* rate) {
    IActor* player = m_actorMgr ? m_actorMgr->GetMainPlayer() : nullptr;
    // With no player a skill counts as cooling down, whereas QueryPlayerItemCoolDown answers false
    // for an item.
    if (!player) return true;
    uint64_t guid = player->GetGuid();
    return QueryCoolDown(id, OwnerLo(guid), OwnerHi(guid), fraction, rate);
}

bool CCoolDownMgr2::QueryItemCoolDown(int itemId, int ownerLo, int ownerHi, float* fraction, float* rate) {
    int skillId = m_itemModule ? m_itemModule->GetLinkedSkillId(itemId) : 0;
    // An item without a linked skill, or a missing item module, means no cooldown.
    if (skillId == 0) return false;
    // The assertion only reports the odd id; the query still runs with it.
    if (!IsSkillId(skillId)) SoftAssert(Host(), __FILE__, 987);
    return QueryCoolDown(skillId, ownerLo, ownerHi, fraction, rate);
}

bool CCoolDownMgr2::QueryPlayerItemCoolDown(int itemId, float* fraction, float* rate) {
    IActor* player = m_actorMgr ? m_actorMgr->GetMainPlayer() : nullptr;
    if (!player) return false;
    uint64_t guid = player->GetGuid();
    return QueryItemCoolDown(itemId, OwnerLo(guid), OwnerHi(guid), fraction, rate);
}

bool CCoolDownMgr2::IsPending(int ownerLo, int ownerHi) {
    if (!m_skillData) return true;
    uint64_t owner = Owner(ownerLo, ownerHi);
    // Any pending skill of this owner counts, not a particular one.
    return std::any_of(m_pending.begin(), m_pending.end(), [owner](const Entry& e) { return e.owner == owner; });
}

int CCoolDownMgr2::GetSkillDuration(int id, int ownerLo, int ownerHi) {
    if (!IsSkillId(id) || Owner(ownerLo, ownerHi) == 0) return 0;
    // SkillLength answers in milliseconds, and the division turns that back into tenths of a
    // second.
    return static_cast<int>(SkillLength(id, Owner(ownerLo, ownerHi), 0, 0) / TENTHS_TO_MS);
}
