// The rebuild of the cooldown lists from the role data: the remaining times
// of block 1 and the end times the pets carry in block 2.
#include <algorithm>

#include "CoolDownMgr2.h"
#include "SkillIds.h"
#include "host/HostLimits.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IModuleHost.h"
#include "host/IServerClock.h"
#include "host/ISkillData.h"
#include "host/ISourceLogger.h"

// The body of a server message lies in the host's receive buffer, so the
// cooldown blocks, which end well inside it, can always be read.
static_assert(role_cooldowns::END <= RECEIVE_BUFFER_SIZE);

namespace {
// A daily group from block 1 is kept as begun this long ago, so that it shows
// as far along as the server says.
constexpr int64_t DAILY_LEAD_MS = 10000;
// End times this far from now (in seconds) are the server's error.
constexpr int64_t END_TIME_RANGE = 2147483;
constexpr int LOG_LEVEL_END_TIME = 3;
}  // namespace

int CCoolDownMgr2::OnRoleData(const Event* e) {
    ClearLists();
    RebuildFromRole(bytes::View(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE));
    return 0;
}

int CCoolDownMgr2::OnResetMsg(const Event* e) {
    ClearLists();
    return OnRoleData(e);
}

void CCoolDownMgr2::RebuildFromRole(bytes::View body) {
    if (!body.Has(0, role_cooldowns::END) || !m_actorMgr) return;
    IActor* player = m_actorMgr->GetMainPlayer();
    if (!player) return;
    uint64_t mainPlayer = player->GetGuid();
    int64_t now = Now();

    int times = std::clamp<int>(body.I8(role_cooldowns::TIMES_COUNT), 0, role_cooldowns::TIMES_ROOM);
    for (int i = 0; i < times; ++i) {
        bytes::View time = body.Sub(role_cooldowns::TIMES + i * role_cooldowns::TIME_SIZE, role_cooldowns::TIME_SIZE);
        int id = time.I32(0);
        int remaining = time.I32(4);
        if (remaining < 1) continue;
        int64_t left = remaining * TENTHS_TO_MS;
        if (IsSkillId(id))
            AddRoleSkill(id, m_skillData ? m_skillData->GetCoolDown(id) : 0, left, now);
        else
            AddRoleGroup(id, mainPlayer, left, now, true);
    }

    if (!m_serverClock) return;
    // The count names no more entries than the block has room for.
    int pets = std::clamp<int>(body.I8(role_cooldowns::PETS_COUNT), 0, role_cooldowns::PETS_ROOM);
    for (int p = 0; p < pets; ++p) {
        bytes::View pet = body.Sub(role_cooldowns::PETS + p * role_cooldowns::PET_SIZE, role_cooldowns::PET_SIZE);
        uint64_t petOwner = bytes::Read<uint64_t>(pet.Data(), pet.Size(), role_cooldowns::PET_OWNER);
        for (size_t s = 0; s < role_cooldowns::SLOT_COUNT; ++s) {
            bytes::View slot =
                pet.Sub(role_cooldowns::PET_SLOTS + s * role_cooldowns::SLOT_SIZE, role_cooldowns::SLOT_SIZE);
            if (!AddPetSlot(slot, petOwner, now)) return;
        }
    }
}

bool CCoolDownMgr2::AddPetSlot(bytes::View slot, uint64_t petOwner, int64_t now) {
    int id = slot.I32(0);
    if (id <= 0) return true;
    int seconds = 0, micros = 0;
    m_serverClock->GetTime(&seconds, &micros, 0);
    int64_t endSeconds = slot.I32(4);
    int64_t endMicros = slot.I32(8);
    if (endSeconds < seconds) return true;
    if (endSeconds - seconds >= END_TIME_RANGE) {
        ISourceLogger* log = Host() ? Host()->GetSourceLogger() : nullptr;
        if (log) log->Log(LOG_LEVEL_END_TIME, __FILE__, 217, "%s", STORED("cooldown end time out of range"));
        return true;
    }
    int64_t left = (endSeconds - seconds) * 1000 + (endMicros - micros) / 1000;
    if (left <= 0) return true;
    if (IsSkillId(id)) {
        AddRoleSkill(id, petOwner, left, now);
        return true;
    }
    uint64_t owner = GroupOwner(id, petOwner);
    if (owner == 0) return false;
    AddRoleGroup(id, owner, left, now, false);
    return true;
}

void CCoolDownMgr2::AddRoleSkill(int id, uint64_t owner, int64_t leftMs, int64_t now) {
    if (!m_skillData) return;
    Entry entry;
    entry.owner = owner;
    entry.id = id;
    entry.duration = SkillLength(id, owner, 0, 0);
    entry.start = now + leftMs - entry.duration;
    AddUnique(m_own, LIST_OWN, entry);
}

void CCoolDownMgr2::AddRoleGroup(int id, uint64_t owner, int64_t leftMs, int64_t now, bool dailyFromNow) {
    bytes::View row = GroupRow(id);
    if (!row.Data()) return;
    Entry entry;
    entry.owner = owner;
    entry.id = id;
    if (dailyFromNow && row.U8(cooldown_group_row::KIND) == cooldown_group_row::KIND_DAILY) {
        entry.duration = leftMs + DAILY_LEAD_MS;
        entry.start = now - DAILY_LEAD_MS;
    } else {
        entry.duration = GroupLength(id, owner);
        entry.start = now + leftMs - entry.duration;
    }
    AddUnique(m_groups, LIST_GROUP, entry);
}
