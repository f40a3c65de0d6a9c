// The table-driven peer binding against the stand-in host's registry: where
// found peers are kept, and what a miss reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PeerBinding.h"
#include "StandIn.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ITickClock.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

using hostsim::StandIn;
using hostsim::StandInOptions;

// A member pointer to tables has the type of this base and not of Owner, so its row also tests
// that conversion.
struct OwnerBase {
    IAssetry* tables = nullptr;
};
struct Owner : OwnerBase {
    IVistapane* ui = nullptr;
    ITickClock* clock = nullptr;
    IActorMgr* actors = nullptr;
    INudgery* messages = nullptr;
    ITidings* tidings = nullptr;
};
struct SharedPeers {
    IRenderer* renderer = nullptr;
};
// It has static storage because its address is a template argument of Peers::Shared, which a local
// object's could not be.
SharedPeers g_shared;

using Peers = TPeerTable<Owner>;

class PeerBinding : public ::testing::Test {
protected:
    PeerBinding() : host(StandInOptions{"", "", false}) {}

    // Binds the rows to cleared targets and returns only the log lines this run added. The fixture
    // is new for each test but g_shared is not, so without the reset a peer found by an earlier
    // test could pass for one found now.
    template <size_t N>
    std::vector<std::string> Bind(const Peers::Row (&rows)[N]) {
        owner = Owner();
        g_shared = SharedPeers();
        size_t before = host.facts().Logs().size();
        BindPeers(owner, &host.host(), "peers.cpp", rows);
        const std::vector<std::string>& logs = host.facts().Logs();
        return std::vector<std::string>(logs.begin() + static_cast<std::ptrdiff_t>(before), logs.end());
    }
    // The file name has to match the one Bind hands to BindPeers.
    static std::string AssertAt(int line) { return "StarfenLog Assert File:peers.cpp Line:" + std::to_string(line); }

    StandIn host;
    Owner owner;
};

TEST_F(PeerBinding, FoundPeersGoWhereTheirRowsKeepThem) {
    static constexpr Peers::Row rows[] = {
        Peers::Peer<&Owner::ui>(PLAIN_NAME(HOSTKEY_VISTAPANE)).Own(),
        Peers::Peer<&Owner::clock>(STORED_NAME(HOSTKEY_TICK_CLOCK)).Back4().Own(),
        Peers::Peer<&Owner::actors>(STORED_NAME(HOSTKEY_ACTOR_MGR)).Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY)).Back4().Own(),
        Peers::Peer<&Owner::tables>(STORED_NAME(HOSTKEY_ASSETRY)).Own(),
        Peers::Shared<&g_shared, &SharedPeers::renderer>(PLAIN_NAME(HOSTKEY_RENDERER)).Own(),
    };
    // An Own row reports only a miss, so a table whose peers are all found logs nothing.
    EXPECT_TRUE(Bind(rows).empty());
    EXPECT_EQ(owner.ui, static_cast<IVistapane*>(&host.ui()));
    EXPECT_EQ(owner.actors, static_cast<IActorMgr*>(&host.actors()));  // inside the game registry, back 4
    EXPECT_EQ(owner.tables, static_cast<IAssetry*>(&host.assetry()));  // a member of the owner's base
    EXPECT_EQ(g_shared.renderer, static_cast<IRenderer*>(&host.renderer()));
    ASSERT_NE(owner.clock, nullptr);
    // Reading a time set on the host through the bound pointer shows that its calls land in the
    // right object, which a check for non-null would not.
    host.SetTickCount(4242);
    EXPECT_EQ(owner.clock->GetTimeMs(), 4242u);  // the back-4 view converted to the interface
}

TEST_F(PeerBinding, WhatAMissReports) {
    // The peers have to be gone before Bind runs, as the lookups happen there.
    host.RemovePeer(HOSTKEY_NUDGERY);
    host.RemovePeer(HOSTKEY_TIDINGS);
    host.RemovePeer(HOSTKEY_RENDERER);
    // An Own row reports its miss at once, a grouped row leaves it to the next GroupReport of its
    // number, and a row with neither stays silent. Rows 1 and 2 are thus reported together by row
    // 7, row 3 by nobody, row 4 by itself, and row 8 by row 9. Row 6 finds no miss in group 2, and
    // row 10 finds group 1 already cleared.
    static constexpr Peers::Row rows[] = {
        Peers::Peer<&Owner::ui>(PLAIN_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        Peers::Peer<&Owner::messages>(PLAIN_NAME(HOSTKEY_NUDGERY)).InGroup(1),     // missing
        Peers::Peer<&Owner::tidings>(PLAIN_NAME(HOSTKEY_TIDINGS)).InGroup(1),      // missing
        Peers::Shared<&g_shared, &SharedPeers::renderer>(PLAIN_NAME(HOSTKEY_RENDERER)),  // missing, quiet
        Peers::Peer<&Owner::actors>(PLAIN_NAME("NoSuchPeer")).Inside(PLAIN_NAME("NoSuchRegistry")).Own(),
        Peers::Peer<&Owner::tables>(PLAIN_NAME(HOSTKEY_ASSETRY)).InGroup(2),
        Peers::GroupReport(2),  // nothing of group 2 was missing
        Peers::GroupReport(1),  // two of group 1: one assert
        Peers::Peer<&Owner::clock>(PLAIN_NAME("NoClock")).InGroup(1),
        Peers::GroupReport(1),  // a group starts afresh after its report
        Peers::GroupReport(1),
    };
    // Asserts come in table order and carry the line of the reporting row, so a group's assert
    // names its GroupReport and not the peers that were missing.
    EXPECT_EQ(Bind(rows), (std::vector<std::string>{AssertAt(rows[4].facts.line), AssertAt(rows[7].facts.line),
                                                    AssertAt(rows[9].facts.line)}));
    EXPECT_EQ(owner.messages, nullptr);
    EXPECT_EQ(owner.actors, nullptr);
    EXPECT_NE(owner.ui, nullptr);  // the module goes on with what was found
    EXPECT_NE(owner.tables, nullptr);
}

TEST_F(PeerBinding, ARowNamesTheLineItStandsOn) {
    // The first row has to stay exactly two lines below this one, and the second right after it,
    // or the expected numbers no longer fit.
    static constexpr int first = __LINE__ + 2;
    static constexpr Peers::Row rows[] = {
        Peers::Peer<&Owner::ui>(PLAIN_NAME("Nothing")).Own(),
        Peers::GroupReport(1),
    };
    EXPECT_EQ(rows[0].facts.line, first);
    EXPECT_EQ(rows[1].facts.line, first + 1);
    // Without a host nothing is found and nothing can be reported.
    BindPeers(owner, nullptr, "peers.cpp", rows);
    // The member is still null from the fixture's construction, and the call above had to return
    // without using the null host.
    EXPECT_EQ(owner.ui, nullptr);
}

}  // namespace
