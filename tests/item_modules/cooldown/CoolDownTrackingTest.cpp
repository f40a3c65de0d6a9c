// Cooldown tracking: casts, the tick, lengths, groups, role data and the
// server's cooldown messages, through the real library.
#include <functional>

#include "CoolDownTest.h"
#include "ItemRecords.h"
#include "host/HostKeys.h"

namespace {

constexpr float TURN = 628.3185f;

// A role-data body with the cooldown blocks empty.
std::string RoleBody() { return std::string(role_cooldowns::END, '\0'); }

void PutTime(std::string& body, int index, int id, int remainingTenths) {
    bytes::Writer w(body.data(), body.size());
    w.I8(role_cooldowns::TIMES_COUNT, static_cast<int8_t>(index + 1));
    w.I32(role_cooldowns::TIMES + index * role_cooldowns::TIME_SIZE, id);
    w.I32(role_cooldowns::TIMES + index * role_cooldowns::TIME_SIZE + 4, remainingTenths);
}

void PutPetSlot(std::string& body, int pet, int slot, uint64_t owner, int id, int endSeconds, int endMicros) {
    bytes::Writer w(body.data(), body.size());
    if (body[role_cooldowns::PETS_COUNT] < pet + 1) w.I8(role_cooldowns::PETS_COUNT, static_cast<int8_t>(pet + 1));
    size_t entry = role_cooldowns::PETS + pet * role_cooldowns::PET_SIZE;
    w.Bytes(entry + role_cooldowns::PET_OWNER, &owner, sizeof owner);
    size_t at = entry + role_cooldowns::PET_SLOTS + slot * role_cooldowns::SLOT_SIZE;
    w.I32(at, id);
    w.I32(at + 4, endSeconds);
    w.I32(at + 8, endMicros);
}

// MSG_COMMON of kind 59 with one record.
std::string CommonCooldowns(int id, int remainingTenths) {
    std::string body(common_cooldowns::RESULT + 2, '\0');
    bytes::Writer w(body.data(), body.size());
    w.U8(common_cooldowns::KIND, common_cooldowns::COMMON_KIND_COOLDOWNS);
    w.I8(common_cooldowns::COUNT, 1);
    w.I32(common_cooldowns::RECORDS, id);
    w.I32(common_cooldowns::RECORDS + 4, remainingTenths);
    return body;
}

using CoolDownTracking = CoolDownTest;

// A skill's cooldown from the cast to its end, and the ready flash after it.
TEST_F(CoolDownTracking, CastRunsExpiresAndFlashes) {
    Look();
    Cast(SKILL_S);
    EXPECT_EQ(Events(), (std::vector<Raised>{Start(0, SKILL_S, PLAYER_GUID)}));
    Query q = Player(SKILL_S);
    EXPECT_TRUE(q.running);
    EXPECT_FLOAT_EQ(q.fraction, 0.0f);

    host.AdvanceClock(750);
    q = Player(SKILL_S);
    EXPECT_TRUE(q.running);
    EXPECT_FLOAT_EQ(q.fraction, 0.5f);
    EXPECT_FLOAT_EQ(q.rate, TURN / 1500);

    host.AdvanceClock(749);
    Look();
    host.Tick(0);
    EXPECT_TRUE(Events().empty());
    host.AdvanceClock(1);
    host.Tick(0);  // 1500 ms: the end
    EXPECT_EQ(Events(), (std::vector<Raised>{End(0, SKILL_S, PLAYER_GUID)}));
    EXPECT_FALSE(Player(SKILL_S).running);

    // The flash is drawn for 800 ms after the end.
    std::string cell = Cell(100, 200, 36, 36);
    host.Tick(799);
    Look();
    mgr()->DrawOverlay(Args(cell), SKILL_S, PLAYER_LO, PLAYER_HI, 0);
    EXPECT_EQ(host.calls().Count("IImage::DrawPart"), 1u);
    host.Tick(1);
    Look();
    mgr()->DrawOverlay(Args(cell), SKILL_S, PLAYER_LO, PLAYER_HI, 0);
    EXPECT_EQ(host.calls().Count("IImage::DrawPart"), 0u);
}

// The tick count wraps at 2^32; a cooldown running across the wrap goes on.
TEST_F(CoolDownTracking, TickCountWrapEndsNothingEarly) {
    host.SetTickCount(0xFFFFFF00u);
    Cast(SKILL_S);
    host.Tick(750);
    EXPECT_LT(host.TickCount(), 0x1000u);
    Query q = Player(SKILL_S);
    EXPECT_TRUE(q.running);
    EXPECT_FLOAT_EQ(q.fraction, 0.5f);
    host.Tick(749);
    EXPECT_TRUE(Player(SKILL_S).running);
    host.Tick(1);
    EXPECT_FALSE(Player(SKILL_S).running);
}

// A cooldown of weeks (beyond 2^31 ms) runs its whole length, across a wrap
// of the host's 32-bit tick count as well.
TEST_F(CoolDownTracking, ACooldownOfWeeksRunsItsWholeLength) {
    constexpr int SKILL_OF_WEEKS = 31100801;
    constexpr int64_t LENGTH_MS = 3000000000;  // 30,000,000 tenths of a second
    std::string record(skill_record::SIZE, '\0');
    bytes::Writer w(record.data(), record.size());
    w.I32(skill_record::SKILL_ID, SKILL_OF_WEEKS);
    w.I32(skill_record::COOLDOWN, static_cast<int32_t>(LENGTH_MS / 100));
    host.tables().FindNamed("skill_levels")->AddRow(record);
    host.SetTickCount(0xC0000000u);  // the count wraps about a third of the way

    Cast(SKILL_OF_WEEKS);
    for (int64_t at : {int64_t{1000000000}, int64_t{2000000000}, int64_t{2500000000}, LENGTH_MS - 1000000}) {
        host.SetTickCount(static_cast<uint32_t>(0xC0000000u + at));
        host.Tick(0);
        Query q = Player(SKILL_OF_WEEKS);
        EXPECT_TRUE(q.running) << at;
        EXPECT_NEAR(q.fraction, static_cast<double>(at) / LENGTH_MS, 1e-6) << at;
    }
    host.SetTickCount(static_cast<uint32_t>(0xC0000000u + LENGTH_MS));
    host.Tick(0);
    EXPECT_FALSE(Player(SKILL_OF_WEEKS).running);
}

// A cast starts the groups of its skill's chain, the main player's group 7
// under the main player whoever casts.
TEST_F(CoolDownTracking, CastStartsGroupChain) {
    Look();
    Cast(SKILL_GROUP_5);
    Cast(SKILL_GROUP_7, PET_ID, 2);
    EXPECT_EQ(Events(), (std::vector<Raised>{Start(1, 5, PLAYER_GUID), Start(1, 6, PLAYER_GUID),
                                             Start(0, SKILL_GROUP_5, PLAYER_GUID), Start(1, 7, PLAYER_GUID),
                                             Start(0, SKILL_GROUP_7, PET_GUID)}));
    // At 1 s the skill's own 10 s outlasts its groups (3 s and 5 s) and shows.
    host.AdvanceClock(1000);
    Query q = Player(SKILL_GROUP_5);
    EXPECT_TRUE(q.running);
    EXPECT_FLOAT_EQ(q.fraction, 0.1f);

    // With only its groups running, the group that ends last shows (6: 5 s).
    host.Server(MSG_COMMON, CommonCooldowns(SKILL_GROUP_5, 0));
    EXPECT_TRUE(mgr()->QueryPlayerCoolDown(SKILL_GROUP_5, nullptr, nullptr));
    q = Player(SKILL_GROUP_5);
    EXPECT_TRUE(q.running);
    EXPECT_FLOAT_EQ(q.fraction, 0.2f);
    EXPECT_FLOAT_EQ(q.rate, TURN / 5000);
}

// A cyclic group table ends the chain at the group seen before.
TEST_F(CoolDownTracking, CyclicGroupChainEnds) {
    bytes::Writer(host.tables().FindNamed(COOLDOWN_GROUP_TABLE)->Row(6), cooldown_group_row::SIZE)
        .I32(cooldown_group_row::NEXT, 5);
    Look();
    Cast(SKILL_GROUP_5);
    EXPECT_EQ(Events(), (std::vector<Raised>{Start(1, 5, PLAYER_GUID), Start(1, 6, PLAYER_GUID),
                                             Start(0, SKILL_GROUP_5, PLAYER_GUID)}));
    EXPECT_TRUE(Player(SKILL_GROUP_5).running);
}

// A shared cooldown waits in the pending list; cast again before it was
// confirmed, the one entry is re-timed (its end moves one duration on).
TEST_F(CoolDownTracking, SharedCastTwiceRetimesOnePendingEntry) {
    host.skills().shared[SKILL_SHARED] = 20;  // 2 s
    Look();
    Cast(SKILL_SHARED, PLAYER_ID, 1);
    EXPECT_TRUE(mgr()->IsPending(PLAYER_LO, PLAYER_HI));
    host.AdvanceClock(500);
    Cast(SKILL_SHARED, PLAYER_ID, 2);
    EXPECT_TRUE(Events().empty());  // pending entries raise nothing

    host.AdvanceClock(1750);  // 1750 of the new 3500 ms
    Query q = Player(SKILL_SHARED);
    EXPECT_TRUE(q.running);
    EXPECT_FLOAT_EQ(q.fraction, 0.5f);
    host.Tick(1799);  // 3549 ms: still inside the 50 ms grace
    EXPECT_TRUE(mgr()->IsPending(PLAYER_LO, PLAYER_HI));
    host.Tick(1);
    EXPECT_FALSE(mgr()->IsPending(PLAYER_LO, PLAYER_HI));
}

// An entry of no length answers "not running" without dividing by it.
TEST_F(CoolDownTracking, ZeroDurationIsNotRunning) {
    host.skills().shared[SKILL_SHARED] = 0;
    Cast(SKILL_SHARED);
    Query q = Player(SKILL_SHARED);
    EXPECT_FALSE(q.running);
    EXPECT_FLOAT_EQ(q.fraction, 1.0f);
    EXPECT_FLOAT_EQ(q.rate, -1.0f);  // not written
}

// Lengths: the record's base, the extra cooldown by state, the retired
// extra modes, the skill-state override, the family bonus and shared values.
struct LengthCase {
    const char* name;
    void (*setUp)(hostsim::StandIn& host);
    int skill;
    int expectedMs;        // GetCoolDownMs for the player
    int expectedDuration;  // GetSkillDuration, tenths of a second
};

void HoldState12(hostsim::StandIn& host) { host.actors().mainPlayer->state().flags.insert(12); }
void RetireExtraMode(hostsim::StandIn& host) {
    bytes::Writer(host.tables().FindNamed("skill_levels")->Row(SKILL_IN_STATE), skill_record::SIZE)
        .U8(skill_record::EXTRA_COOLDOWN_MODE, 19);
    HoldState12(host);
}

class CoolDownLength : public CoolDownTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CoolDownLength, Of) {
    const LengthCase& c = GetParam();
    if (c.setUp) c.setUp(host);
    EXPECT_EQ(mgr()->GetCoolDownMs(c.skill, PLAYER_LO, PLAYER_HI, 0, 0), c.expectedMs);
    EXPECT_EQ(mgr()->GetSkillDuration(c.skill, PLAYER_LO, PLAYER_HI), c.expectedDuration);
}

const LengthCase kLengthCases[] = {
    {"Base", nullptr, SKILL_S, 1500, 15},
    {"StateNotHeld", nullptr, SKILL_IN_STATE, 2000, 20},
    {"StateHeldAddsTheExtra", HoldState12, SKILL_IN_STATE, 3000, 30},
    {"RetiredExtraModeAddsNothing", RetireExtraMode, SKILL_IN_STATE, 2000, 20},
    {"SkillStateOverrides", [](hostsim::StandIn& h) { h.skillState().values[SKILL_S] = 40; }, SKILL_S, 1500, 40},
    {"FamilyBonus",
     [](hostsim::StandIn& h) {
         h.skills().familyBonusIds[SKILL_S / 100] = 3;
         h.skills().familyBonusValues[3] = 5;
     },
     SKILL_S, 1500, 20},
    {"SharedValue", [](hostsim::StandIn& h) { h.skills().shared[SKILL_S] = 12; }, SKILL_S, 1200, 12},
    {"NoRecord", nullptr, 31199999, -1, 0},
};
INSTANTIATE_TEST_SUITE_P(Skills, CoolDownLength, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A retired extra mode is named on the channel log; a required state needs
// the owner's actor.
TEST_F(CoolDownTracking, RetiredModeLoggedAndStateNeedsActor) {
    RetireExtraMode(host);
    mgr()->GetCoolDownMs(SKILL_IN_STATE, PLAYER_LO, PLAYER_HI, 0, 0);
    EXPECT_EQ(host.host().channelLog().lines.back().text, "这个模式已经废弃了，进来的话很有可能是表配错的原因");
    EXPECT_EQ(mgr()->GetCoolDownMs(SKILL_IN_STATE, 77, 0, 0, 0), -1);
}

// The rebuild from role data, case by case.
TEST_F(CoolDownTracking, RoleData) {
    struct Case {
        const char* name;
        std::function<void(std::string&, CoolDownTracking&)> fill;
        int skill;
        uint64_t owner;
        std::vector<Raised> raised;
        bool running;
        float fraction;
        float rate;
    };
    const int now = 1800000000;  // the stand-in's server seconds
    const Case cases[] = {
        {"remaining 0 adds nothing", [](std::string& b, CoolDownTracking&) { PutTime(b, 0, SKILL_S, 0); }, SKILL_S,
         PLAYER_GUID, {}, false, -1.0f, -1.0f},
        {"remaining 1 s of 1.5 s", [](std::string& b, CoolDownTracking&) { PutTime(b, 0, SKILL_S, 10); }, SKILL_S,
         PLAYER_GUID, {Start(0, SKILL_S, PLAYER_GUID)}, true, 1.0f / 3, TURN / 1500},
        // A daily group shows 0.5 s left of 10.5 s.
        {"daily group remaining 5", [](std::string& b, CoolDownTracking&) { PutTime(b, 0, 9, 5); }, SKILL_DAILY,
         PLAYER_GUID, {Start(1, 9, PLAYER_GUID)}, true, 10000.0f / 10500, TURN / 10500},
        {"group without a row", [](std::string& b, CoolDownTracking&) { PutTime(b, 0, 99, 50); }, SKILL_S,
         PLAYER_GUID, {}, false, -1.0f, -1.0f},
        // A pet's end time: 1 s from now, under the pet.
        {"pet skill slot", [now](std::string& b, CoolDownTracking&) { PutPetSlot(b, 0, 3, PET_GUID, SKILL_S, now + 1, 0); },
         SKILL_S, PET_GUID, {Start(0, SKILL_S, PET_GUID)}, true, 1.0f / 3, TURN / 1500},
        {"pet end time already past", [now](std::string& b, CoolDownTracking&) { PutPetSlot(b, 0, 0, PET_GUID, SKILL_S, now - 1, 0); },
         SKILL_S, PET_GUID, {}, false, -1.0f, -1.0f},
        {"pet end time out of range", [now](std::string& b, CoolDownTracking&) {
             PutPetSlot(b, 0, 0, PET_GUID, SKILL_S, now + 2147483, 0);
         }, SKILL_S, PET_GUID, {}, false, -1.0f, -1.0f},
        // Group 7 of a pet's slot belongs to the main player.
        {"pet slot of group 7", [now](std::string& b, CoolDownTracking&) { PutPetSlot(b, 0, 0, PET_GUID, 7, now + 1, 0); },
         SKILL_GROUP_7, PLAYER_GUID, {Start(1, 7, PLAYER_GUID)}, true, 0.5f, TURN / 2000},
        // The pets' count names no more entries than fit before block 1: an
        // entry "33" would lie over block 1's bytes.
        {"pet count clamped to the block", [now](std::string& b, CoolDownTracking&) {
             b[role_cooldowns::PETS_COUNT] = 100;
             PutPetSlot(b, 32, 0, PLAYER_GUID, SKILL_S, now + 1, 0);
         }, SKILL_S, PLAYER_GUID, {}, false, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = RoleBody();
        c.fill(body, *this);
        Look();
        host.Server(MSG_ROLE_DATA, body);
        EXPECT_EQ(Events(), c.raised);
        float fraction = -1.0f, rate = -1.0f;
        EXPECT_EQ(mgr()->QueryCoolDown(c.skill, static_cast<int>(static_cast<uint32_t>(c.owner)),
                                       static_cast<int>(c.owner >> 32), &fraction, &rate),
                  c.running);
        EXPECT_FLOAT_EQ(fraction, c.fraction);
        EXPECT_FLOAT_EQ(rate, c.rate);
    }
    // An end time out of range is logged at level 3.
    ASSERT_FALSE(host.host().sourceLog().lines.empty());
    EXPECT_EQ(host.host().sourceLog().lines.front().level, 3);
    EXPECT_EQ(host.host().sourceLog().lines.front().line, 217);
}

// MSG_RESET empties the lists and rebuilds them from its body.
TEST_F(CoolDownTracking, ResetClearsAndRebuilds) {
    std::string body = RoleBody();
    PutTime(body, 0, SKILL_S, 10);
    host.Server(MSG_ROLE_DATA, body);
    Cast(SKILL_CLASS_8);
    ASSERT_TRUE(Player(SKILL_CLASS_8).running);
    host.Server(MSG_RESET, std::string());
    EXPECT_FALSE(Player(SKILL_S).running);
    EXPECT_FALSE(Player(SKILL_CLASS_8).running);
    host.Server(MSG_RESET, body);
    EXPECT_TRUE(Player(SKILL_S).running);
    EXPECT_FALSE(Player(SKILL_CLASS_8).running);
}

// The server's kind 59 replaces a skill's entry silently; remaining 0 only removes it.
TEST_F(CoolDownTracking, CommonCooldownsReplaceSilently) {
    Cast(SKILL_S);
    Look();
    host.Server(MSG_COMMON, CommonCooldowns(SKILL_S, 0));
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Player(SKILL_S).running);

    host.Server(MSG_COMMON, CommonCooldowns(SKILL_S, 10));
    EXPECT_EQ(Events(), (std::vector<Raised>{Start(0, SKILL_S, PLAYER_GUID)}));
    EXPECT_FLOAT_EQ(Player(SKILL_S).fraction, 1.0f / 3);
}

// Clears by clear class end the entries with ITEM_COOLDOWN_END; a failed
// attack removes its cast's entries without.
TEST_F(CoolDownTracking, ClearsAndFailedAttacks) {
    Cast(SKILL_S, PLAYER_ID, 1);
    Cast(SKILL_CLASS_8, PLAYER_ID, 2);
    Cast(SKILL_IN_STATE, PLAYER_ID, 3);
    Cast(SKILL_GROUP_5, PLAYER_ID, 4);
    Look();
    host.Event(EVT_GAME_STATE, STATE_COOLDOWN_RESET);
    EXPECT_EQ(Events(), (std::vector<Raised>{End(0, SKILL_IN_STATE, PLAYER_GUID)}));

    Look();
    host.Server(MSG_COOLDOWN_CLEAR, std::string("\0\0\x09", 3));
    EXPECT_EQ(Events(), (std::vector<Raised>{End(0, SKILL_S, PLAYER_GUID), End(0, SKILL_GROUP_5, PLAYER_GUID),
                                             End(0, SKILL_CLASS_8, PLAYER_GUID)}));
    ASSERT_TRUE(Player(SKILL_GROUP_5).running);  // its groups run on

    std::string fail(attack_fail::SIZE, '\0');
    bytes::Writer w(fail.data(), fail.size());
    w.I16(attack_fail::ERROR_CODE, 3);
    w.U8(attack_fail::ATTACKER, attack_fail::MAIN_PLAYER);
    w.I32(attack_fail::ACTION_KEY, 4);
    Look();
    host.Event(EVT_CLIENT, CLIENT_ATTACK_FAIL, reinterpret_cast<intptr_t>(fail.data()));
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Player(SKILL_GROUP_5).running);
    EXPECT_EQ(host.host().sourceLog().lines.back().text, "AttackFail err(3)");
    EXPECT_EQ(host.host().sourceLog().lines.back().level, 4);
}

TEST_F(CoolDownTracking, DisablingEmptiesTheLists) {
    Cast(SKILL_S);
    mgr()->SetEnabled(false);
    EXPECT_FALSE(Player(SKILL_S).running);
    mgr()->SetEnabled(true);
    EXPECT_FALSE(Player(SKILL_S).running);
}

// Without the item module items have no cooldowns; without a main player the
// player's skills count as cooling and the player's items not.
TEST_F(CoolDownTracking, MissingItemModuleAndPlayer) {
    host.Stop();
    host.registry().Remove(KEY_WARELOFT);
    host.Start();
    float fraction = -1.0f, rate = -1.0f;
    EXPECT_FALSE(mgr()->QueryItemCoolDown(20100001, PLAYER_LO, PLAYER_HI, &fraction, &rate));
    host.actors().Remove(PLAYER_ID);
    EXPECT_TRUE(mgr()->QueryPlayerCoolDown(SKILL_S, &fraction, &rate));
    EXPECT_FALSE(mgr()->QueryPlayerItemCoolDown(20100001, &fraction, &rate));
}

// Without the skill data every query answers "cooling" and the module goes on.
class CoolDownWithoutSkillData : public CoolDownTest {
    void BeforeStart() override {
        CoolDownTest::BeforeStart();
        host.RemovePeer(HOSTKEY_SKILL_DATA);
    }
};

TEST_F(CoolDownWithoutSkillData, AnswersCoolingAndGoesOn) {
    EXPECT_FALSE(host.facts().Logs().empty());  // the soft assert
    Cast(SKILL_S);
    host.Tick(100);
    EXPECT_TRUE(Player(SKILL_S).running);
    EXPECT_TRUE(mgr()->IsPending(PLAYER_LO, PLAYER_HI));
}

}  // namespace
