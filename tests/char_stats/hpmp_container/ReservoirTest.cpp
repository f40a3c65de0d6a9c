// The reservoir put in, replaced and taken out; its price; the requests and
// the server's replies; the automatic refill.
#include "ReservoirFixture.h"
#include "HpMpContainer.h"
#include "NpcService.h"
#include "RoleData.h"
#include "RoleRecord.h"
#include "host/HostKeys.h"

namespace {

// A put is done by the server's reply and not by the request: the reply names a bag cell, and the
// module then builds its own container's single cell from it. The option is read last, after a
// tick, so that anything a put started late would have shown up by then.
TEST_F(Reservoir, ThePutReplyPlacesAReferenceQuietly) {
    Give(CELL, RESERVOIR);
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(host.Server(MSG_HPMP, Reply(0, HPMP_OP_PUT, CELL)), 1);

    EXPECT_TRUE(Module()->HasContainer());
    EXPECT_EQ(Module()->GetContainerPos(), CELL);
    std::vector<hostsim::CellInfo> slot = host.Cells(CONTAINER_HPMP);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0].index, 0);
    // The container's cell holds a reference and not the item. The reservoir itself stays in the
    // bag, where its reference count goes to 1, so each way of taking it out has to give that
    // count back.
    EXPECT_EQ(slot[0].category, ITEM_CATEGORY_REFERENCE);
    EXPECT_EQ(slot[0].id, RESERVOIR);
    EXPECT_EQ(Referenced(CELL), 1);
    EXPECT_EQ(InfoArgs(), std::vector<std::string>{""});
    // Set and put: the network sender is told twice.
    EXPECT_EQ(host.CallsSince(mark, "INetSender::Notify").size(), 2u);
    // Put in by request: no drain plays, and the option waits for the server.
    host.Tick(100);
    EXPECT_TRUE(host.CallsSince(mark, "IGlintry::MoveEffect").empty());
    EXPECT_EQ(Lua("return lua_UpdateHpMpContainerInfo().nAutoRecover"), std::vector<double>{0});
}

TEST_F(Reservoir, TheInfoTableCarriesThePoolsAndThePrice) {
    EXPECT_TRUE(Lua("return lua_UpdateHpMpContainerInfo()").empty());  // nothing without a reservoir
    Pools pools;
    pools.current = {400, 900, 700, 1000};
    pools.heal = {10, 20, 30, 40};
    PutIn(pools);
    // The four pools stand in the order player HP, player MP, pet HP, pet MP, in current as in
    // heal. Every value here differs between neighbours, so two swapped fields would fail. The
    // price in the table is the gold one, the same 1 that GetRefillCost(1) gives below.
    EXPECT_EQ(Lua("local t = lua_UpdateHpMpContainerInfo()\n"
                  "return t.nActHpTotal, t.nActHpCur, t.nActHpRecov, t.nActMpCur, t.nActMpRecov,\n"
                  "  t.nPetHpCur, t.nPetHpRecov, t.nPetMpCur, t.nPetMpRecov, t.nGlodNeed, t.nAutoRecover"),
              (std::vector<double>{1000, 400, 10, 900, 20, 700, 30, 1000, 40, 1, 0}));
    EXPECT_EQ(Module()->GetRefillCost(1), 1);
    // Player HP lacks 600 and player MP 100, which makes 7 silver at 1 per 100. Pet HP lacks 300,
    // which makes 1.5 at 1 per 200. The sum of 8.5 is charged as 9.
    EXPECT_EQ(Module()->GetRefillCost(0), 9);
}

// Each case starts and ends with nothing put in, so no case depends on the one before it. The
// attributes on cells 6 and 7 are set by hand to make those items look locked or in use by another
// container.
TEST_F(Reservoir, SetContainerRefusesWhatCannotBeTheReservoir) {
    Give(3, POTION);
    Give(4, RESERVOIR_WITHOUT_ROW);
    Give(6, RESERVOIR)->SetAttr(ITEM_ATTR_LOCKED, 1);
    Give(7, RESERVOIR)->SetAttr(ITEM_ATTR_REFERENCED, 1);
    // The negative cell is -2 because -1 is a valid argument: it clears the container and returns
    // true.
    const struct {
        const char* name;
        int cell;
        bool result;
    } cases[] = {
        {"a cell the bag does not have", 200, false},
        {"a negative cell", -2, false},
        {"an empty cell", 10, false},
        {"a locked item", 6, false},
        {"an item referenced elsewhere", 7, false},
        {"an item that is no reservoir", 3, true},
        // Without its table row the placing is taken back.
        {"a reservoir without a table row", 4, false},
    };
    for (const auto& c : cases) {
        // The result alone does not tell whether a reservoir is in. An item that is no reservoir
        // gives true and still places nothing, so a caller has to ask HasContainer.
        EXPECT_EQ(Module()->SetContainer(c.cell, false), c.result) << c.name;
        EXPECT_FALSE(Module()->HasContainer()) << c.name;
        EXPECT_TRUE(host.Cells(CONTAINER_HPMP).empty()) << c.name;
    }
    // The reservoir without a row got as far as being placed, so taking it back must also release
    // the bag item. A count left at 1 would make the item look referenced elsewhere and have it
    // refused from then on.
    EXPECT_EQ(Referenced(4), 0);
    EXPECT_EQ(Referenced(3), 0);
    // The bad cells 200 and -2 are turned away by the module's own check, before the host's
    // container is asked for them.
    EXPECT_EQ(host.items().RefusedCells(), 0);
}

// A second SetContainer needs no clearing in between. It releases the first item's reference
// before the test looks, and the container still has one cell, now for bag cell 8.
TEST_F(Reservoir, AnotherReservoirReplacesTheFirstAndMinusOneClears) {
    Give(CELL, RESERVOIR);
    Give(8, RESERVOIR);
    ASSERT_TRUE(Module()->SetContainer(CELL, false));
    ASSERT_TRUE(Module()->SetContainer(8, false));
    EXPECT_EQ(Referenced(CELL), 0);
    EXPECT_EQ(Referenced(8), 1);
    ASSERT_EQ(host.Cells(CONTAINER_HPMP).size(), 1u);
    EXPECT_EQ(Module()->GetContainerPos(), 8);

    EXPECT_TRUE(Module()->SetContainer(-1, false));
    EXPECT_FALSE(Module()->HasContainer());
    EXPECT_EQ(Module()->GetContainerPos(), -1);
    EXPECT_EQ(Referenced(8), 0);
    EXPECT_TRUE(host.Cells(CONTAINER_HPMP).empty());
}

// The item module hands the role data's reservoir cell over at login.
TEST_F(Reservoir, TheRoleDataSetsTheReservoir) {
    hostsim::CharacterSpec character = host.world().Character();
    std::string instance(item_instance::SIZE, '\0');
    bytes::Writer out(instance.data(), instance.size());
    out.U32(item_instance::GUID, 0x7777);
    out.I8(item_instance::CELL, CELL);
    out.I32(item_instance::ITEM_ID, RESERVOIR);
    out.I8(item_instance::COUNT, 1);
    character.bag.push_back(instance);
    std::string record = hostsim::BuildRoleRecord(character);
    // Two bytes of the record decide: a flag that says whether a reservoir is set, and its bag
    // cell. The bag in the same record must hold the item at that cell, which is why the instance
    // is added to the character first.
    record[role_record::HPMP_SET] = 1;
    record[role_record::HPMP_CELL] = CELL;
    host.registry().SetStateName(HOST_STATE_IN_GAME);
    host.MainPlayer();
    host.DeliverRoleData(record, character.id);
    EXPECT_EQ(Module()->GetContainerPos(), CELL);
    EXPECT_EQ(Referenced(CELL), 1);

    // The cell byte still names CELL and the item is still in the bag. The cleared flag alone
    // takes the reservoir out, so the cell must not be read without it.
    record[role_record::HPMP_SET] = 0;
    host.DeliverRoleData(record, character.id);
    EXPECT_FALSE(Module()->HasContainer());
    EXPECT_TRUE(host.Cells(CONTAINER_HPMP).empty());
}

// The silver prices fit 1 per 100 missing from a player pool and 1 per 200 missing from a pet
// pool, with a fraction counted up. Every pool empty: 2000 / 100 + 2000 / 200 = 30. Pets at a
// quarter: 1500 / 200 = 7.5, so 8. The large reservoir: 150000 / 100 + 150000 / 200 = 2250.
TEST_F(Reservoir, ThePriceSumsWhatThePoolsLack) {
    const struct {
        const char* name;
        Pools pools;
        int silver, gold;
    } cases[] = {
        {"full", Pools{}, 0, 0},
        {"player HP at half", Pools{{500, 1000, 1000, 1000}}, 5, 1},
        {"every pool empty", Pools{{0, 0, 0, 0}}, 30, 1},
        {"pets at a quarter", Pools{{1000, 1000, 250, 250}}, 8, 1},
        {"a large reservoir", Pools{{0, 0, 0, 0}, {90000, 60000, 120000, 30000}}, 2250, 8},
        // A pool above its total needs nothing and lowers no other price.
        {"one pool over-full", Pools{{1000, 2000, 500, 1000}}, 3, 1},
    };
    EXPECT_EQ(Module()->GetRefillCost(0), 0);  // no reservoir
    for (const auto& c : cases) {
        Give(CELL, RESERVOIR, c.pools);
        ASSERT_TRUE(Module()->SetContainer(CELL, true)) << c.name;
        EXPECT_EQ(Module()->GetRefillCost(0), c.silver) << c.name;
        EXPECT_EQ(Module()->GetRefillCost(1), c.gold) << c.name;
        // Kind 0 is silver and kind 1 is gold; another kind costs 0.
        EXPECT_EQ(Module()->GetRefillCost(2), 0) << c.name;
        // The stored amount comes back as it is, without a cap at the total: the over-full case
        // reads 2000 here, while its price counts that pool as lacking nothing.
        EXPECT_EQ(Module()->GetReservoir(RESERVOIR_PLAYER_MP), c.pools.current[1]) << c.name;
        EXPECT_EQ(Module()->GetReservoir(100), 0) << c.name;
        Module()->SetContainer(-1, false);
    }
}

TEST_F(Reservoir, PutTakeOutAndRefillRequests) {
    // The four bytes of the id all differ, so a wrong byte order in the relayed requests would
    // show.
    host.peers().npcs.npcId = 0x01020304;
    Give(CELL, RESERVOIR);
    // Nothing to take out or refill yet.
    Module()->RequestPutOrTakeOut(-1);
    Module()->RequestRefill();
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, MSG_RESERVOIR_NONE_TO_TAKE_OUT);
    EXPECT_EQ(shown[1].id, MSG_RESERVOIR_NONE_TO_REFILL);
    EXPECT_TRUE(Sent().empty());

    // A cell the bag does not have is never named.
    Module()->RequestPutOrTakeOut(200);
    EXPECT_TRUE(Sent().empty());
    Module()->RequestPutOrTakeOut(0);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "net");
    EXPECT_EQ(sent[0].msg, MSG_HPMP);
    // A put goes straight to the server as the operation and the bag cell. Taking out and
    // refilling are wrapped in an NPC service message that carries the NPC's id.
    EXPECT_EQ(sent[0].bytes, Bytes({HPMP_OP_PUT, 0}));

    ASSERT_TRUE(Module()->SetContainer(CELL, true));
    Module()->RequestPutOrTakeOut(6);  // a reservoir is in: nothing
    EXPECT_TRUE(Sent().empty());
    Module()->RequestPutOrTakeOut(-1);
    // With the lock on hold the refill request waits, so Sent finds the take-out alone. The
    // take-out request has not removed the reservoir, since that is left to the reply, and so the
    // refill still has something to fill.
    host.lock().SetMode(hostsim::LockMode::Hold);
    Module()->RequestRefill();
    EXPECT_TRUE(Sent().size() == 1u);
    EXPECT_EQ(host.lock().GrantPending(), 1);
    // Requests returns everything since the start of the test, where Sent goes on from its last
    // call. The put is therefore sent[0] again, and the refill released by the lock comes last.
    sent = host.facts().Requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].path, "net");
    EXPECT_EQ(sent[1].msg, MSG_NPC_SERVICE);
    EXPECT_EQ(sent[1].bytes, Relay(0x01020304, HPMP_OP_TAKE_OUT));
    EXPECT_EQ(sent[2].path, "guarded");
    EXPECT_EQ(sent[2].msg, MSG_NPC_SERVICE);
    EXPECT_EQ(sent[2].lock, LOCK_TYPE_HPMP_REFILL);
    EXPECT_EQ(sent[2].value, -1);
    EXPECT_EQ(sent[2].bytes, Relay(0x01020304, HPMP_OP_REFILL));
}

// The fixture's own BeforeStart runs first and sets up the host; the NPC peer is then removed from
// that host.
class ReservoirWithoutNpcs : public Reservoir {
    void BeforeStart() override {
        Reservoir::BeforeStart();
        host.RemovePeer(HOSTKEY_TOWNFOLK);
    }
};

TEST_F(ReservoirWithoutNpcs, OneSoftAssertAndNoRequests) {
    size_t asserts = 0;
    for (const std::string& line : host.facts().Logs()) asserts += line.find("HpMpContainer") != std::string::npos;
    EXPECT_EQ(asserts, 1u);
    Give(CELL, RESERVOIR);
    Module()->RequestPutOrTakeOut(CELL);
    // No reservoir is put in here, which with the peer present would show the message that there
    // is none to refill. Without the peer the request ends before that check, so no message
    // appears either.
    Module()->RequestRefill();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(host.facts().TakeMessages().empty());
}

TEST_F(Reservoir, RefillRepliesFillThePoolsAndSayWhatTheyCost) {
    PutIn(Pools{{500, 1000, 1000, 1000}});
    host.facts().TakeMessages();
    InfoArgs();
    const struct {
        int op;
        int message;
        int cost;
    } cases[] = {{HPMP_OP_REFILL, MSG_RESERVOIR_REFILLED, 5}, {HPMP_OP_AUTO_REFILL, MSG_RESERVOIR_AUTO_REFILLED, 1}};
    for (const auto& c : cases) {
        // The drained item is written over the same bag cell without a new SetContainer. The
        // module reads the pools through its reference, so the second case starts at 500 again
        // after the first one filled the pool.
        Give(CELL, RESERVOIR, Pools{{500, 1000, 1000, 1000}});
        EXPECT_EQ(host.Server(MSG_HPMP, Reply(0, c.op)), 1) << c.op;
        EXPECT_EQ(Module()->GetReservoir(RESERVOIR_PLAYER_HP), 1000) << c.op;
        EXPECT_EQ(Module()->GetRefillCost(0), 0) << c.op;
        std::vector<hostsim::Message> shown = host.facts().TakeMessages();
        ASSERT_EQ(shown.size(), 2u) << c.op;
        EXPECT_EQ(shown[0].kind, "info");
        EXPECT_EQ(shown[1].kind, "text");
        EXPECT_EQ(shown[1].id, c.message);
        // The price has to be taken before the pools are filled. After the reply GetRefillCost
        // gives 0, yet the message says 5 silver for a refill by request and 1 gold for an
        // automatic one.
        EXPECT_EQ(shown[1].values, hostsim::Values{c.cost});
        EXPECT_EQ(host.calls().Of("ITidings::AddInfoLine").back().values[2].Int(), c.cost);
        EXPECT_EQ(InfoArgs(), std::vector<std::string>{""}) << c.op;
    }
    // Full pools cost nothing: no price is shown.
    EXPECT_EQ(host.Server(MSG_HPMP, Reply(0, HPMP_OP_REFILL)), 1);
    EXPECT_TRUE(host.facts().TakeMessages().empty());
}

// The result code of a refusal is itself the id of the message shown. The reservoir stays in until
// a reply with result 0 arrives.
TEST_F(Reservoir, ARefusalIsShownAndChangesNothing) {
    PutIn();
    host.facts().TakeMessages();
    EXPECT_EQ(host.Server(MSG_HPMP, Reply(55390, HPMP_OP_TAKE_OUT)), 1);
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 55390);
    EXPECT_TRUE(Module()->HasContainer());

    EXPECT_EQ(host.Server(MSG_HPMP, Reply(0, HPMP_OP_TAKE_OUT)), 1);
    shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, MSG_RESERVOIR_TAKEN_OUT);
    EXPECT_FALSE(Module()->HasContainer());
    EXPECT_EQ(Referenced(CELL), 0);
    EXPECT_TRUE(host.Cells(CONTAINER_HPMP).empty());
    // A put reply naming a cell the bag does not have puts nothing in.
    PutIn();
    EXPECT_EQ(host.Server(MSG_HPMP, Reply(0, HPMP_OP_PUT, 250)), 1);
    // The reservoir that PutIn had placed is gone as well: a put reply with a bad cell leaves the
    // container empty and does not keep the old one.
    EXPECT_FALSE(Module()->HasContainer());
    EXPECT_EQ(host.items().RefusedCells(), 0);
}

TEST_F(Reservoir, OnlyTheServerSetsTheRefillOption) {
    EXPECT_EQ(Option(1, 0, 1), 0);  // no reservoir
    PutIn();
    InfoArgs();
    // The script asks; the option changes only when the server answers.
    Lua("lua_UpdateHpMpContainerInfo(1)");
    EXPECT_EQ(host.calls().Of("INetSender::SetOption").back().values, (hostsim::Values{0, 1, 6}));
    EXPECT_EQ(Lua("return lua_UpdateHpMpContainerInfo().nAutoRecover"), std::vector<double>{0});
    // The rows build on each other. Another sub-kind or a nonzero second field gives 0 and changes
    // nothing. A value of 2 is answered with 1 but leaves the option off. Then sub-kind 1 turns it
    // on and sub-kind 2 turns it off.
    const struct {
        int subKind, zero, value;
        int answer;
        double after;
    } cases[] = {
        {3, 0, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 0, 2, 1, 0}, {1, 0, 1, 1, 1}, {2, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Option(c.subKind, c.zero, c.value), c.answer) << c.subKind << c.zero << c.value;
        EXPECT_EQ(Lua("return lua_UpdateHpMpContainerInfo().nAutoRecover"), std::vector<double>{c.after});
    }
    // A request goes out when the wanted state differs from the current one, so the count stays at
    // the one call made above.
    Lua("lua_UpdateHpMpContainerInfo(0)");  // already off: nothing asked
    EXPECT_EQ(host.calls().Count("INetSender::SetOption"), 1u);
    Lua("lua_UpdateHpMpContainerInfo(true)");
    EXPECT_EQ(host.calls().Of("INetSender::SetOption").back().values, (hostsim::Values{0, 1, 6}));
}

// The pool holds 99 of 10000, below the 100 that are one percent. No server reply comes in this
// test, so the pool stays low and each check that can pay asks again.
TEST_F(Reservoir, TheAutomaticRefillChecksEvery4000Ms) {
    Items()->SetGold(10);
    PutIn(Pools{{99, 1000, 1000, 1000}, {10000, 1000, 1000, 1000}});
    ASSERT_EQ(Option(1, 0, 1), 1);
    Sent();
    // 39 ticks of 100 ms make 3900 ms, one tick short of the period; the next tick completes the
    // 4000.
    for (int i = 0; i < 39; ++i) host.Tick(100);
    EXPECT_TRUE(Sent().empty());
    host.Tick(100);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MSG_HPMP);
    EXPECT_EQ(sent[0].bytes, Bytes({HPMP_OP_AUTO_REFILL}));

    // Gold below the price: nothing, and the next check 4000 ms later.
    Items()->SetGold(0);
    for (int i = 0; i < 40; ++i) host.Tick(100);
    EXPECT_TRUE(Sent().empty());
    // The check that failed for lack of gold has started a new period. Gold arriving right after
    // it is not noticed until another 4000 ms have passed.
    Items()->SetGold(1);
    for (int i = 0; i < 39; ++i) host.Tick(100);
    EXPECT_TRUE(Sent().empty());
    host.Tick(100);
    EXPECT_EQ(Sent().size(), 1u);
    // One tick longer than the period still checks.
    host.Tick(5000);
    EXPECT_EQ(Sent().size(), 1u);
    // Off again: no check.
    Option(1, 0, 0);
    host.Tick(5000);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Reservoir, APoolIsLowBelowOnePercentOfItsTotal) {
    Items()->SetGold(10);
    for (int current : {99, 100}) {
        // Pet MP is the one pool that is not full. At 100 of 10000 it still lacks 9900, but it is
        // exactly one percent and so not low: a pool being short of its total is not enough to ask
        // for a refill.
        PutIn(Pools{{1000, 1000, 1000, current}, {1000, 1000, 1000, 10000}});
        Option(1, 0, 1);
        Sent();
        host.Tick(4000);
        EXPECT_EQ(Sent().size(), current == 99 ? 1u : 0u) << current;
        Module()->SetContainer(-1, false);
    }
}

}  // namespace
