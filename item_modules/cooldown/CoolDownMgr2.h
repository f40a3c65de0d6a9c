// The cooldown module: running cooldowns of skills and cooldown groups per
// owner, learned from casts, role data and server messages, expired on the
// tick, queried by the cell drawing code and drawn over icon cells.
//
// Sources by concern: CoolDownMgr2_Events.cpp (factory, event rows, peers,
// casts and server messages), CoolDownMgr2_Timing.cpp (the lists, the tick,
// cooldown lengths, group chains and the queries), CoolDownMgr2_RoleData.cpp
// (the rebuild from role data) and CoolDownMgr2_Drawing.cpp (sweep, remaining
// time, ready flash).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "Bytes.h"
#include "ICoolDownMgr2.h"
#include "ItemMessages.h"
#include "RoleRecord.h"
#include "kernel.h"

class IActor;
class IActorMgr;
class IDataTable;
class IImage;
class ILedgerin;
class IRenderer;
class IServerClock;
class ISkillData;
class ISkillState;
class ITidings;
class IWareloft;

// The cooldown-group table, opened through the host's table loader.
inline constexpr char COOLDOWN_GROUP_TABLE[] = "ResBin\\Mfx\\core_cooldown_group.bin";

// The module's images.
inline constexpr char COOLDOWN_IMAGE_QUADRANT[] = "ui\\cooldown\\quadrant.tga";
inline constexpr char COOLDOWN_IMAGE_SWEEP[] = "ui\\cooldown\\sweep.tga";
inline constexpr char COOLDOWN_IMAGE_FLASH[] = "ui\\cooldown\\flash.tga";
inline constexpr char COOLDOWN_IMAGE_SECOND_DIGITS[] = "ui\\cooldown\\digits_second.tga";
inline constexpr char COOLDOWN_IMAGE_DIGITS[] = "ui\\cooldown\\digits.tga";
inline constexpr char COOLDOWN_IMAGE_MINUTE[] = "ui\\cooldown\\unit_minute.tga";
inline constexpr char COOLDOWN_IMAGE_HOUR[] = "ui\\cooldown\\unit_hour.tga";
inline constexpr char COOLDOWN_IMAGE_DAY[] = "ui\\cooldown\\unit_day.tga";

// Records the module reads, by offset.
namespace cooldown_group_row {  // a row of the cooldown-group table, keyed by group id
inline constexpr size_t GROUP_ID = 0;    // int32
inline constexpr size_t NEXT = 4;        // int32: the next group of the chain, 0 ends it
inline constexpr size_t KIND = 8;        // uint8: 1 the owner's attribute 11, 2 until midnight, else VALUE
inline constexpr size_t VALUE = 9;       // int32, 1/100 s
inline constexpr size_t SIZE = 13;
inline constexpr int KIND_ATTRIBUTE = 1;
inline constexpr int KIND_DAILY = 2;
}  // namespace cooldown_group_row

namespace cast_info {  // the actor manager's 16-byte record of a cast
inline constexpr size_t START_TICK = 12;  // int32; -1: now
inline constexpr size_t SIZE = 16;
}  // namespace cast_info

namespace attack_fail {  // CastFailInfo, EVT_CLIENT CLIENT_ATTACK_FAIL
inline constexpr size_t ERROR_CODE = 0;  // int16
inline constexpr size_t ATTACKER = 2;    // uint8: 1 the main player, 2 the main pet
inline constexpr size_t ACTION_KEY = 3;  // int32
inline constexpr size_t SIZE = 7;
inline constexpr int MAIN_PLAYER = 1;
inline constexpr int MAIN_PET = 2;
}  // namespace attack_fail

namespace common_cooldowns {  // MSG_COMMON of kind COMMON_KIND_COOLDOWNS
inline constexpr int COMMON_KIND_COOLDOWNS = 59;
inline constexpr size_t KIND = 0;        // uint8
inline constexpr size_t COUNT = 1;       // int8
inline constexpr size_t RECORDS = 2;     // RECORD_SIZE each: int32 id, int32 remaining (1/10 s)
inline constexpr size_t RECORD_SIZE = 8;
inline constexpr size_t RESULT = 10251;  // int16 nResult, 0 = success
}  // namespace common_cooldowns

namespace cooldown_clear {  // MSG_COOLDOWN_CLEAR
inline constexpr size_t RESULT = 0;  // int16, 0
inline constexpr size_t KIND = 2;    // uint8
inline constexpr int KIND_CLEAR = 9;
}  // namespace cooldown_clear

// The cooldown blocks of the role data (MSG_ROLE_DATA and MSG_RESET bodies).
namespace role_cooldowns {
// Block 1: remaining times of skills and groups.
inline constexpr size_t TIMES_COUNT = 99237;  // int8
inline constexpr size_t TIMES = 99238;        // TIME_SIZE each: int32 id, int32 remaining (1/10 s)
inline constexpr size_t TIME_SIZE = 8;
inline constexpr int TIMES_ROOM = 127;        // what an int8 count can name
// Block 2: the pets of the role part, each with eight slots of end times.
inline constexpr size_t PETS_COUNT = role_record::ROLE_PART + role_part::PET_COUNT;  // int8
inline constexpr size_t PETS = role_record::ROLE_PART + role_part::PETS;             // PET_SIZE each
inline constexpr size_t PET_SIZE = role_part::PET_SIZE;
inline constexpr size_t PET_OWNER = 0;        // uint64
inline constexpr size_t PET_SLOTS = 1626;     // SLOT_COUNT slots of SLOT_SIZE bytes
inline constexpr size_t SLOT_COUNT = 8;
inline constexpr size_t SLOT_SIZE = 12;       // int32 id, int32 end seconds, int32 end microseconds
// The pets' block has room for this many entries before block 1 begins.
inline constexpr int PETS_ROOM = static_cast<int>((TIMES_COUNT - PETS) / PET_SIZE);
// Everything the rebuild may read lies before this offset.
inline constexpr size_t END = TIMES + TIMES_ROOM * TIME_SIZE;
static_assert(PET_SLOTS + SLOT_COUNT * SLOT_SIZE == PET_SIZE);
static_assert(PETS + PETS_ROOM * PET_SIZE <= TIMES_COUNT);
}  // namespace role_cooldowns

class CCoolDownMgr2 : public CSingleton<CCoolDownMgr2>, public TModuleHelper<ICoolDownMgr2> {
    DECLARE_EVENT_MAP()

public:
    CCoolDownMgr2();
    ~CCoolDownMgr2() override;

    // ICoolDownMgr2
    bool QueryCoolDown(int id, int ownerLo, int ownerHi, float* fraction, float* rate) override;
    bool QueryPlayerCoolDown(int id, float* fraction, float* rate) override;
    bool QueryItemCoolDown(int itemId, int ownerLo, int ownerHi, float* fraction, float* rate) override;
    bool QueryPlayerItemCoolDown(int itemId, float* fraction, float* rate) override;
    bool IsPending(int ownerLo, int ownerHi) override;
    int GetSkillDuration(int id, int ownerLo, int ownerHi) override;
    void SetEnabled(bool enabled) override;
    int GetCoolDownMs(int skillId, int ownerLo, int ownerHi, int castValue1, int castValue2) override;
    void EraseIf(CoolDownPredicate predicate, int a, int b, int c, int user, int list) override;
    void DrawOverlay(const ItemCellArgs* cell, int id, int ownerLo, int ownerHi, int unused) override;
    void DrawSweep(const ItemCellArgs* cell, float fraction, float rate) override;
    void DrawRemainingTime(float seconds, const ItemCellArgs* cell) override;

    // IUpdateAble
    int Update(int elapsedMs) override;

private:
    // One cooling thing of one owner. The own list holds skills, the group
    // list cooldown groups, the pending list the shared cooldowns of casts not
    // yet confirmed (only these carry cast values). Ticks are 64-bit
    // milliseconds built from the host's 32-bit tick count (Now); the entry
    // runs while 0 <= now - start < duration.
    struct Entry {
        int32_t actionKey = 0;
        uint64_t owner = 0;
        int32_t id = 0;
        int32_t castValue1 = 0;
        int32_t castValue2 = 0;
        int64_t start = 0;
        int64_t duration = 0;
    };
    // A list of entries in insertion order. The first entry of an id and
    // owner is found through an index, made at the first look after entries
    // were taken out and kept up as entries are added: the overlay looks
    // every cooling cell up in every frame.
    class EntryList {
    public:
        using List = std::list<Entry>;
        using iterator = List::iterator;
        using const_iterator = List::const_iterator;
        iterator begin() { return m_entries.begin(); }
        iterator end() { return m_entries.end(); }
        const_iterator begin() const { return m_entries.begin(); }
        const_iterator end() const { return m_entries.end(); }
        void push_back(const Entry& entry) {
            m_entries.push_back(entry);
            if (m_indexed) m_index.emplace(Key{entry.id, entry.owner}, &m_entries.back());  // the first stays
        }
        template <class Predicate>
        void remove_if(Predicate predicate) {
            m_entries.remove_if(predicate);
            m_indexed = false;
        }
        iterator erase(iterator at) {
            m_indexed = false;
            return m_entries.erase(at);
        }
        void clear() {
            m_entries.clear();
            m_indexed = false;
        }
        // Moves one entry to the end of `out`.
        void MoveTo(List& out, iterator at) {
            out.splice(out.end(), m_entries, at);
            m_indexed = false;
        }
        // The first entry of the id and owner, or null.
        Entry* Find(int id, uint64_t owner);

    private:
        struct Key {
            int id;
            uint64_t owner;
            bool operator==(const Key&) const = default;
        };
        struct KeyHash {
            size_t operator()(const Key& key) const {
                return std::hash<uint64_t>()(key.owner * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(key.id));
            }
        };
        List m_entries;
        bool m_indexed = false;
        std::unordered_map<Key, Entry*, KeyHash> m_index;
    };

    // A ready flash: list 0 a skill, 1 a group.
    struct Flash {
        int list = 0;
        int id = 0;
        uint64_t owner = 0;
        int age = 0;
    };

    enum ImageSlot {
        IMAGE_QUADRANT,       // shade of a quadrant not yet swept
        IMAGE_SWEEP,          // shade rotated with the sweep
        IMAGE_FLASH,          // frames of the ready flash
        IMAGE_SECOND_DIGITS,  // digits of the later half of a second
        IMAGE_DIGITS,         // digits of everything else
        IMAGE_MINUTE_UNIT,
        IMAGE_HOUR_UNIT,
        IMAGE_DAY_UNIT,
        IMAGE_COUNT
    };

    struct Ray {
        int dx = 0;
        int dy = 0;
    };
    static constexpr size_t RAY_COUNT = 300;

    // Cooldown values of records, tables and the server count tenths of a second.
    static constexpr int64_t TENTHS_TO_MS = 100;
    // The group whose entries belong to the main player, whoever cast.
    static constexpr int MAIN_PLAYER_GROUP = 7;
    static constexpr int LIST_OWN = 0;
    static constexpr int LIST_GROUP = 1;
    // A query and the ready flash look at a group and up to three successors.
    static constexpr size_t QUERY_CHAIN = 4;
    // A ready flash plays this long.
    static constexpr int FLASH_MS = 800;

    // Event rows (CoolDownMgr2_Events.cpp, CoolDownMgr2_RoleData.cpp).
    int OnModuleStart(const Event* e);
    int OnModuleStop(const Event* e);
    int OnRoleData(const Event* e);
    int OnResetMsg(const Event* e);
    int OnCastPending(const Event* e);
    int OnAttackFail(const Event* e);
    int OnCommonMsg(const Event* e);
    int OnCooldownClearMsg(const Event* e);
    int OnCooldownReset(const Event* e);
    int OnCooldownEnd(const Event* e);

    // Casts (CoolDownMgr2_Events.cpp).
    void StartSharedCast(const Entry& cast, int64_t length);
    void StartCast(const Entry& cast, int group, int64_t length);
    // EraseIf's predicate for skills of a clear class (the record's GROUP byte).
    static bool IsOfClearClass(int id, int ownerLo, int ownerHi, int clearClass, int, int, int);

    // Role data (CoolDownMgr2_RoleData.cpp).
    void RebuildFromRole(bytes::View body);
    // False when the rebuild must end (a group slot without owner).
    bool AddPetSlot(bytes::View slot, uint64_t petOwner, int64_t now);
    // Entries that end leftMs from now, unless the list has one of the id and owner.
    void AddRoleSkill(int id, uint64_t owner, int64_t leftMs, int64_t now);
    void AddRoleGroup(int id, uint64_t owner, int64_t leftMs, int64_t now, bool dailyFromNow);

    // Lists and lengths (CoolDownMgr2_Timing.cpp).
    // The host's tick count with its wraps counted, so that cooldowns of
    // months and a wrap of the host's 32-bit count are both right.
    int64_t Now();
    // A 32-bit tick of the host (a cast's start) as a tick of Now, taken as
    // the nearest to now.
    int64_t FromHostTick(uint32_t tick, int64_t now) const;
    static int64_t Elapsed(int64_t now, int64_t start) { return now - start; }
    static uint64_t Owner(int lo, int hi) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) | static_cast<uint32_t>(lo);
    }
    static int OwnerLo(uint64_t owner) { return static_cast<int32_t>(static_cast<uint32_t>(owner)); }
    static int OwnerHi(uint64_t owner) { return static_cast<int32_t>(static_cast<uint32_t>(owner >> 32)); }
    // How far an entry has run, 0 to 1 (below 0 before its start unless
    // clamped); 1 for an entry of no length, which never runs.
    static float Fraction(const Entry& entry, int64_t now, bool clampBelow);

    uint64_t MainPlayerGuid();
    IActor* ActorOf(uint64_t owner);
    bytes::View SkillRecord(int skillId);
    int CoolDownGroupOf(int skillId);  // -1 without a record, 0 none
    bytes::View GroupRow(int group);
    // The group and the groups its row links to, at most `most` of them; a
    // group seen before ends the chain, so a cyclic table cannot loop.
    std::vector<int> GroupChain(int group, size_t most);
    // The chain a query and a ready flash look at (at most QUERY_CHAIN
    // groups), kept in place: the overlay asks for it in every cell.
    struct QueryChain {
        int ids[QUERY_CHAIN] = {};
        size_t count = 0;
        size_t size() const { return count; }
        int back() const { return ids[count - 1]; }
        void push_back(int id) { ids[count++] = id; }
        const int* begin() const { return ids; }
        const int* end() const { return ids + count; }
    };
    QueryChain GroupChainOfQuery(int group);
    template <class Chain>
    void FillChain(int group, size_t most, Chain& chain);
    // What a query learned of a skill on its way: its cooldown group (the
    // record's, -1 without one) and whether its cooldown is shared, each once
    // asked. The overlay of a cell reads them from here, so a cell asks for
    // the skill's record and its sharing once a frame.
    struct SkillFacts {
        bool groupKnown = false;
        int group = -1;
        bool sharedKnown = false;
        bool shared = false;
    };
    bool Query(int id, uint64_t owner, float* fraction, float* rate, SkillFacts* facts);
    int GroupOf(int id, SkillFacts* facts);
    bool IsShared(int id, SkillFacts* facts);
    // The owner a group's entry is kept under: the main player for group 7.
    uint64_t GroupOwner(int group, uint64_t owner);
    int64_t SkillLength(int skillId, uint64_t owner, int castValue1, int castValue2);
    // GetCoolDownMs in 64 bits (-1 without what it needs).
    int64_t CoolDownLengthMs(int skillId, uint64_t owner, int castValue1, int castValue2);
    int64_t GroupLength(int group, uint64_t owner);  // -1 without a row
    int64_t MillisecondsToMidnight();

    static Entry* Find(EntryList& list, int id, uint64_t owner);
    // Appends unless the list has an entry of the same id and owner; raises
    // ITEM_COOLDOWN_START for an addition.
    void AddUnique(EntryList& list, int listNo, const Entry& entry);
    void Append(EntryList& list, int listNo, const Entry& entry);
    void Announce(int code, int listNo, const Entry& entry);
    void ClearLists();
    void Expire(EntryList& list, int listNo, int64_t now);
    // The group entry of the chain that ends last, or null.
    Entry* LatestGroupEntry(const QueryChain& chain, uint64_t owner, int64_t now);

    void ReleaseImages();

    // Drawing (CoolDownMgr2_Drawing.cpp).
    void BuildRays();
    // Runs of ray indexes [first, end), in ray order, that hold every ray
    // whose angle may lie in a band.
    struct RayRange {
        size_t first = 0;
        size_t end = 0;
    };
    struct RayRanges {
        RayRange ranges[2];
    };
    static float RayAngle(size_t i);
    static RayRanges BandRays(float low, float g);
    void DrawReadyFlash(const ItemCellArgs* cell, int id, uint64_t owner, SkillFacts* facts);

    // Peers, found at module start.
    ISkillData* m_skillData = nullptr;
    ISkillState* m_skillState = nullptr;
    IActorMgr* m_actorMgr = nullptr;
    IServerClock* m_serverClock = nullptr;
    ILedgerin* m_ledgerin = nullptr;
    IDataTable* m_groupTable = nullptr;
    IRenderer* m_renderer = nullptr;
    ITidings* m_notices = nullptr;
    IWareloft* m_itemModule = nullptr;

    // The host tick of the last reading and the wraps counted so far.
    uint32_t m_lastHostTick = 0;
    int64_t m_hostTickWraps = 0;

    EntryList m_own;
    EntryList m_groups;
    EntryList m_pending;
    std::list<Flash> m_flashes;
    bool m_enabled = true;

    IImage* m_images[IMAGE_COUNT] = {};
    std::array<Ray, RAY_COUNT> m_rays{};
};
