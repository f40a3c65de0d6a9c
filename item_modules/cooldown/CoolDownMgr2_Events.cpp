// The cooldown module's factory, event rows and peers, and what casts and the
// server's cooldown messages do to the lists.
#include <algorithm>

#include "CoolDownMgr2.h"
#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemLibraryLinks.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "PeerBinding.h"
#include "Platform.h"
#include "SkillIds.h"
#include "host/Glyphbank2.h"
#include "host/HostKeys.h"
#include "host/HostLimits.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IImage.h"
#include "host/ILedgerin.h"
#include "host/IModuleHost.h"
#include "host/IRenderer.h"
#include "host/IServerClock.h"
#include "host/ISkillData.h"
#include "host/ISkillState.h"
#include "host/ISourceLogger.h"
#include "host/ITidings.h"

// Keeps three lists of running cooldowns in step with the game: a skill's own, those of skill
// groups, and pending ones for skills with a shared cooldown. OnModuleStart has to bind the peers
// and open the group table first, because lengths, owners and group chains are read through them.
// A cast then goes either to the pending list or to the own and group lists, a failed attack takes
// its entries out again, and server messages overwrite or clear own entries. An ended cooldown
// comes back to the module as an event and leaves a short-lived flash.
EXPORT_MODULE_FACTORY(CreateCoolDownMgr2, CCoolDownMgr2)

namespace {
// Clear classes (skill record GROUP) that MSG_COOLDOWN_CLEAR ends, and the one
// EVT_GAME_STATE STATE_COOLDOWN_RESET ends.
constexpr int CLEARED_BY_MESSAGE[] = {0, 8, 11, 27};
constexpr int CLEARED_BY_STATE = 20;
constexpr int LOG_LEVEL_ATTACK_FAIL = 4;

// OnModuleStart opens the table and OnModuleStop closes it by this name, so both must go through
// the same function.
const char* GroupTableName() { return STORED(COOLDOWN_GROUP_TABLE); }
}  // namespace

BEGIN_EVENT_MAP(CCoolDownMgr2)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_ROLE_DATA, OnRoleData)
EVENT_ROW(EVT_SERVER, MSG_RESET, OnResetMsg)
EVENT_ROW(EVT_CLIENT, CLIENT_USE_AT_TARGET, OnCastPending)
EVENT_ROW(EVT_CLIENT, CLIENT_ATTACK_FAIL, OnAttackFail)
EVENT_ROW(EVT_SERVER, MSG_COMMON, OnCommonMsg)
EVENT_ROW(EVT_SERVER, MSG_COOLDOWN_CLEAR, OnCooldownClearMsg)
EVENT_ROW(EVT_GAME_STATE, STATE_COOLDOWN_RESET, OnCooldownReset)
EVENT_ROW(EVT_ITEM, ITEM_COOLDOWN_END, OnCooldownEnd)
END_EVENT_MAP()

// The item library reaches the module through its interface for as long as
// the module exists.
CCoolDownMgr2::CCoolDownMgr2() {
    BuildRays();
    g_itemLinks.coolDowns = this;
}

CCoolDownMgr2::~CCoolDownMgr2() {
    // OnModuleStop releases the images too; this call covers a module that is destroyed without
    // having been stopped.
    ReleaseImages();
    // The link is cleared only while it still points here, so a newer instance that has registered
    // itself keeps its place.
    if (g_itemLinks.coolDowns == this) g_itemLinks.coolDowns = nullptr;
}

// ---------------------------------------------------------------------------
// Start and stop

int CCoolDownMgr2::OnModuleStart(const Event*) {
    IModuleHost* host = Host();
    using Peers = TPeerTable<CCoolDownMgr2>;
    // The item module answers its own view; it may be absent, and then items
    // simply have no cooldowns.
    static constexpr Peers::Row kRows[] = {
        Peers::Peer<&CCoolDownMgr2::m_skillData>(STORED_NAME(HOSTKEY_SKILL_DATA)).Own(),
        Peers::Peer<&CCoolDownMgr2::m_skillState>(STORED_NAME(HOSTKEY_SKILL_STATE)).Own(),
        Peers::Peer<&CCoolDownMgr2::m_actorMgr>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .Own(),
        Peers::Peer<&CCoolDownMgr2::m_serverClock>(STORED_NAME(HOSTKEY_SERVER_CLOCK)).Back4().Own(),
        Peers::Peer<&CCoolDownMgr2::m_ledgerin>(STORED_NAME(HOSTKEY_LEDGERIN)),
        Peers::Peer<&CCoolDownMgr2::m_renderer>(STORED_NAME(HOSTKEY_RENDERER)),
        Peers::Peer<&CCoolDownMgr2::m_notices>(STORED_NAME(HOSTKEY_TIDINGS)),
        Peers::Peer<&CCoolDownMgr2::m_itemModule>(STORED_NAME(KEY_WARELOFT)),
    };
    // Binding comes before everything below: the table is opened through m_ledgerin and the images
    // are created with m_renderer.
    BindPeers(*this, host, __FILE__, kRows);
    // A table that is already open is kept, so a second start without a stop does not open it
    // twice.
    if (m_ledgerin && !m_groupTable) m_groupTable = m_ledgerin->OpenTable(GroupTableName());
    // The module runs on without the table: GroupRow then finds no row, GroupLength answers -1 and
    // casts start no group cooldowns.
    if (!m_groupTable) SOFT_ASSERT(host);

    // The position of a path is the index of its image in m_images, so the order here must not
    // change on its own.
    const char* paths[IMAGE_COUNT] = {
        STORED(COOLDOWN_IMAGE_QUADRANT),   STORED(COOLDOWN_IMAGE_SWEEP),       STORED(COOLDOWN_IMAGE_FLASH),
        STORED(COOLDOWN_IMAGE_SECOND_DIGITS), STORED(COOLDOWN_IMAGE_DIGITS),   STORED(COOLDOWN_IMAGE_MINUTE),
        STORED(COOLDOWN_IMAGE_HOUR),       STORED(COOLDOWN_IMAGE_DAY),
    };
    for (int i = 0; i < IMAGE_COUNT; ++i)
        if (!m_images[i]) m_images[i] = CreateIImageByPath(m_renderer, paths[i], 0, 0, 0);
    return 0;
}

void CCoolDownMgr2::ReleaseImages() { ReleaseAndClear(m_images); }

int CCoolDownMgr2::OnModuleStop(const Event*) {
    ReleaseImages();
    // The table is closed by name, not by pointer. Clearing m_groupTable afterwards keeps GroupRow
    // from reading a closed table and lets the next start open it again.
    if (m_ledgerin && m_groupTable) m_ledgerin->CloseTable(GroupTableName());
    m_groupTable = nullptr;
    return 0;
}

// ---------------------------------------------------------------------------
// Casts

int CCoolDownMgr2::OnCastPending(const Event* e) {
    // The event carries a bare pointer without a length; the view gives it the fixed size of the
    // record, and a null pointer is caught by the Data() test below.
    bytes::View info(reinterpret_cast<const void*>(e->param1), pending_cast::SIZE);
    if (!info.Data() || !m_skillData || !m_actorMgr) return 0;
    IActor* actor = m_actorMgr->GetActor(info.I32(pending_cast::ACTOR_ID));
    if (!actor || !actor->GetBehaviorState()) return 0;
    Entry cast;
    cast.actionKey = info.I32(pending_cast::ACTION_KEY);
    cast.id = info.I32(pending_cast::SKILL_ID);
    cast.castValue1 = info.I32(pending_cast::CAST_VALUE1);
    cast.castValue2 = info.I8(pending_cast::CAST_VALUE2);
    bytes::View record = SkillRecord(cast.id);
    if (!record.Data()) return 0;

    // An actor that is neither player nor pet leaves the record as it is:
    // the cast starts now.
    unsigned char castInfo[cast_info::SIZE] = {};
    // -1 stands for "no start tick given". It has to be written before the calls below, which may
    // replace it with a real tick.
    bytes::Writer(castInfo, sizeof castInfo).I32(cast_info::START_TICK, -1);
    bool ok = true;
    if (actor->IsPlayer())
        m_actorMgr->GetPlayerCastInfo(cast.actionKey, castInfo, &ok);
    else if (actor->IsPet())
        m_actorMgr->GetPetCastInfo(cast.actionKey, castInfo, &ok);
    // When the host cannot supply the cast info, the cast is dropped and no list changes.
    if (!ok) return 0;
    const int32_t startTick = bytes::I32(castInfo, sizeof castInfo, cast_info::START_TICK);
    const int64_t now = Now();
    // The host's 32-bit tick is moved onto the module's 64-bit time line, so that it can be
    // compared with Now().
    cast.start = startTick == -1 ? now : FromHostTick(static_cast<uint32_t>(startTick), now);
    cast.owner = actor->GetGuid();

    int64_t length = SkillLength(cast.id, cast.owner, cast.castValue1, cast.castValue2);
    // A skill with a shared cooldown only gets a pending entry here; other skills start their own
    // cooldown and that of their group chain at once.
    if (m_skillData->HasSharedCoolDown(cast.id))
        StartSharedCast(cast, length);
    else
        StartCast(cast, record.I8(skill_record::COOLDOWN_GROUP), length);
    return 0;
}

void CCoolDownMgr2::StartSharedCast(const Entry& cast, int64_t length) {
    int64_t now = Now();
    if (Entry* pending = Find(m_pending, cast.id, cast.owner)) {
        // Cast again before the first was confirmed: its end moves one duration on.
        pending->duration = 2 * pending->duration - Elapsed(now, pending->start);
        pending->start = now;
        // The entry takes the key of the newer cast, so in OnAttackFail a failure of that cast
        // matches it and one of the earlier cast no longer does.
        pending->actionKey = cast.actionKey;
        pending->castValue1 = cast.castValue1;
        pending->castValue2 = cast.castValue2;
        return;
    }
    Entry entry = cast;
    entry.duration = length;
    m_pending.push_back(entry);
}

void CCoolDownMgr2::StartCast(const Entry& cast, int group, int64_t length) {
    // SIZE_MAX sets no limit, so every group linked to the first one starts cooling as well.
    for (int linked : GroupChain(group, SIZE_MAX)) {
        Entry entry;
        entry.actionKey = cast.actionKey;
        entry.owner = GroupOwner(linked, cast.owner);
        entry.id = linked;
        entry.start = cast.start;
        entry.duration = GroupLength(linked, entry.owner);
        // A missing row gives -1 and an attribute group without its actor gives 0; neither gets an
        // entry. Append does not look for duplicates, so a group may be listed twice, and
        // LatestGroupEntry then picks the entry that ends last.
        if (entry.duration > 0) Append(m_groups, LIST_GROUP, entry);
    }
    // The previous entry goes silently even when no new one follows, which keeps one own entry per
    // skill and owner after a cast.
    m_own.remove_if([&cast](const Entry& e) { return e.id == cast.id && e.owner == cast.owner; });
    if (length > 0 && IsSkillId(cast.id)) {
        Entry entry;
        entry.actionKey = cast.actionKey;
        entry.owner = cast.owner;
        entry.id = cast.id;
        entry.start = cast.start;
        entry.duration = length;
        Append(m_own, LIST_OWN, entry);
    }
    // This drops the owner's pending entries for all skills, not just for the one cast.
    m_pending.remove_if([&cast](const Entry& e) { return e.owner == cast.owner; });
}

int CCoolDownMgr2::OnAttackFail(const Event* e) {
    bytes::View info(reinterpret_cast<const void*>(e->param1), attack_fail::SIZE);
    if (!info.Data() || !m_notices) return 0;
    char text[255];
    wnsprintfA(text, sizeof text, STORED("AttackFail err(%d)"), info.I16(attack_fail::ERROR_CODE));
    ISourceLogger* log = Host() ? Host()->GetSourceLogger() : nullptr;
    if (log) log->Log(LOG_LEVEL_ATTACK_FAIL, __FILE__, 387, "%s", text);

    int attacker = info.U8(attack_fail::ATTACKER);
    // The failure is logged for any attacker, but only the main player and the main pet have
    // entries taken back here.
    if ((attacker != attack_fail::MAIN_PLAYER && attacker != attack_fail::MAIN_PET) || !m_actorMgr) return 0;
    IActor* actor = attacker == attack_fail::MAIN_PLAYER ? m_actorMgr->GetMainPlayer() : m_actorMgr->GetMainPet();
    if (!actor) return 0;
    uint64_t owner = actor->GetGuid();
    int32_t key = info.I32(attack_fail::ACTION_KEY);
    // The failed cast's cooldowns go without ITEM_COOLDOWN_END: they never began.
    auto ofCast = [key, owner](const Entry& entry) { return entry.actionKey == key && entry.owner == owner; };
    m_own.remove_if(ofCast);
    m_pending.remove_if(ofCast);
    // StartCast may have filed a group under the main player although the pet cast it, so the
    // owner must pass through GroupOwner here too, or that entry would stay behind.
    m_groups.remove_if([this, key, owner](const Entry& entry) {
        return entry.actionKey == key && entry.owner == GroupOwner(entry.id, owner);
    });
    return 0;
}

// ---------------------------------------------------------------------------
// Server messages

int CCoolDownMgr2::OnCommonMsg(const Event* e) {
    bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    if (body.U8(common_cooldowns::KIND) != common_cooldowns::COMMON_KIND_COOLDOWNS ||
        body.I16(common_cooldowns::RESULT) != 0)
        return 0;
    int64_t now = Now();
    // The count is a signed byte; zero or a negative value means that no record is read.
    int count = body.I8(common_cooldowns::COUNT);
    for (int i = 0; i < count; ++i) {
        bytes::View record = body.Sub(common_cooldowns::RECORDS + i * common_cooldowns::RECORD_SIZE,
                                      common_cooldowns::RECORD_SIZE);
        int id = record.I32(0);
        int remaining = record.I32(4);
        if (remaining < 0 || !IsSkillId(id)) continue;
        if (!m_skillData) break;
        // The message names no owner. It is looked up from the skill id, as in the rebuild from
        // the role data.
        uint64_t owner = m_skillData->GetCoolDown(id);
        // The server's word replaces what the module had, silently.
        auto old = std::find_if(m_own.begin(), m_own.end(),
                                [id, owner](const Entry& entry) { return entry.id == id && entry.owner == owner; });
        if (old != m_own.end()) m_own.erase(old);
        // A remaining time of 0 only removes the old entry, and no ITEM_COOLDOWN_END is announced.
        if (remaining > 0) {
            Entry entry;
            entry.owner = owner;
            entry.id = id;
            entry.duration = SkillLength(id, owner, 0, 0);
            // The start is worked out backwards so that the entry ends when the server says: with
            // 3000 ms left of 10000 it lies 7000 ms before now.
            entry.start = now + remaining * TENTHS_TO_MS - entry.duration;
            Append(m_own, LIST_OWN, entry);
        }
    }
    return 0;
}

// EraseIf takes a plain function, so the module is reached through m_pSingleton. The first number
// given to EraseIf arrives as clearClass. Without a module or a skill record nothing matches, and
// the entry stays.
bool CCoolDownMgr2::IsOfClearClass(int id, int, int, int clearClass, int, int, int) {
    CCoolDownMgr2* self = m_pSingleton;
    bytes::View record = self ? self->SkillRecord(id) : bytes::View();
    return record.Data() && record.U8(skill_record::GROUP) == clearClass;
}

int CCoolDownMgr2::OnCooldownClearMsg(const Event* e) {
    bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    if (!body.Data() || body.I16(cooldown_clear::RESULT) != 0 || body.U8(cooldown_clear::KIND) != cooldown_clear::KIND_CLEAR)
        return 0;
    // Only the own list is searched; group and pending entries stay. EraseIf announces the end of
    // each entry it removes, so these skills also flash.
    for (int clearClass : CLEARED_BY_MESSAGE) EraseIf(&IsOfClearClass, clearClass, 0, 0, 0, LIST_OWN);
    return 0;
}

int CCoolDownMgr2::OnCooldownReset(const Event*) {
    EraseIf(&IsOfClearClass, CLEARED_BY_STATE, 0, 0, 0, LIST_OWN);
    return 0;
}

int CCoolDownMgr2::OnCooldownEnd(const Event* e) {
    Flash flash;
    flash.list = static_cast<int>(e->param1);
    flash.id = static_cast<int>(e->param2);
    // The halves are rebuilt as they are: a low half with its top bit set
    // stays the same owner.
    flash.owner = Owner(static_cast<int>(e->param4), static_cast<int>(e->param3));
    bool known = std::any_of(m_flashes.begin(), m_flashes.end(), [&flash](const Flash& f) {
        return f.list == flash.list && f.id == flash.id && f.owner == flash.owner;
    });
    // A flash that is already running for the same cooldown keeps its age and is not restarted.
    if (!known) m_flashes.push_back(flash);
    return 0;
}
