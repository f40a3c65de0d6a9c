// The cooldown module in the stand-in with a main player and a pet, and small
// helpers: casting a skill, the cooldown events raised, a cell record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Bytes.h"
#include "CoolDownMgr2.h"
#include "Events.h"
#include "ItemEvents.h"
#include "LibrariesTest.h"
#include "ModuleKeys.h"
#include "host/UiHooks.h"

// Skills and groups of the demo world (data/skills.lua, data/cooldowns.lua).
inline constexpr int SKILL_S = 31100101;          // 1.5 s
inline constexpr int SKILL_GROUP_5 = 31100201;    // 10 s, group 5 -> 6
inline constexpr int SKILL_DAILY = 31100301;      // 30 s, group 9 (until midnight)
inline constexpr int SKILL_GROUP_7 = 31100401;    // 5 s, group 7 (the main player's)
inline constexpr int SKILL_IN_STATE = 31100501;   // 2 s, 1 s more in state 12; clear class 20
inline constexpr int SKILL_CLASS_8 = 31100601;    // 60 s, clear class 8
inline constexpr int SKILL_SHARED = 31100701;     // a shared cooldown when the test says so

// One cooldown event as raised: ITEM_COOLDOWN_START or ITEM_COOLDOWN_END.
struct Raised {
    int code, list, id, hi, lo;
    bool operator==(const Raised&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Raised& r) {
    return out << "(" << r.code << ", " << r.list << ", " << r.id << ", " << r.hi << ", " << r.lo << ")";
}

class CoolDownTest : public LibrariesTest {
protected:
    static constexpr int PLAYER_ID = 1;
    static constexpr int PET_ID = 2;
    // The player's low half has its top bit set: an owner must survive being
    // split into two ints and put back together.
    static constexpr uint64_t PLAYER_GUID = 0x0000000180000005ull;
    static constexpr uint64_t PET_GUID = 0x0000000200000007ull;
    static constexpr int PLAYER_LO = static_cast<int>(0x80000005u);
    static constexpr int PLAYER_HI = 1;

    void BeforeStart() override {
        host.actors().Add(PLAYER_ID, PLAYER_GUID, true);
        host.actors().Add(PET_ID, PET_GUID, false, true);
    }

    ICoolDownMgr2* mgr() {
        ICoolDownMgr2* m = dynamic_cast<ICoolDownMgr2*>(host.registry().FindModule(KEY_COOLDOWN_MGR));
        EXPECT_NE(m, nullptr);
        return m;
    }

    // The item module's cast notice (PendingCastInfo).
    void Cast(int skill, int actorId = PLAYER_ID, int key = 1) {
        std::string info(pending_cast::SIZE, '\0');
        bytes::Writer w(info.data(), info.size());
        w.I32(pending_cast::ACTION_KEY, key);
        w.I32(pending_cast::ACTOR_ID, actorId);
        w.I32(pending_cast::SKILL_ID, skill);
        host.Event(EVT_CLIENT, CLIENT_USE_AT_TARGET, reinterpret_cast<intptr_t>(info.data()));
    }

    // From here on: the calls and the events a test looks at.
    void Look() {
        host.calls().Clear();
        m_mark = host.Now();
    }

    // The cooldown events raised since the last Look, their parameters as values.
    std::vector<Raised> Events() {
        std::vector<Raised> out;
        for (const hostsim::RaisedEvent& e : host.RaisedSince(m_mark, EVT_ITEM)) {
            if (e.code != ITEM_COOLDOWN_START && e.code != ITEM_COOLDOWN_END) continue;
            out.push_back({e.code, static_cast<int>(e.params[0]), static_cast<int>(e.params[1]),
                           static_cast<int>(e.params[2]), static_cast<int>(e.params[3])});
        }
        return out;
    }

    static Raised Start(int list, int id, uint64_t owner) { return Of(ITEM_COOLDOWN_START, list, id, owner); }
    static Raised End(int list, int id, uint64_t owner) { return Of(ITEM_COOLDOWN_END, list, id, owner); }
    static Raised Of(int code, int list, int id, uint64_t owner) {
        return {code, list, id, static_cast<int>(owner >> 32), static_cast<int>(static_cast<uint32_t>(owner))};
    }

    // The player's query: running, how far, and its rate.
    struct Query {
        bool running;
        float fraction;
        float rate;
    };
    Query Player(int skill) {
        Query q{false, -1.0f, -1.0f};
        q.running = mgr()->QueryPlayerCoolDown(skill, &q.fraction, &q.rate);
        return q;
    }

    hostsim::StandIn::Mark m_mark;

    static std::string Cell(int x, int y, int w, int h) {
        std::string cell(hook_draw::SIZE, '\0');
        bytes::Writer r(cell.data(), cell.size());
        r.I32(hook_draw::X, x);
        r.I32(hook_draw::Y, y);
        r.I32(hook_draw::W, w);
        r.I32(hook_draw::H, h);
        return cell;
    }
    static const ItemCellArgs* Args(const std::string& cell) {
        return reinterpret_cast<const ItemCellArgs*>(cell.data());
    }
};
