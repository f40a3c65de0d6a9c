// The item module's start, tick and stop through the real library.
#include "WareloftFixture.h"

#include <set>

#include "Events.h"
#include "QuietModules.h"
#include "ItemEvents.h"
#include "host/HostKeys.h"

namespace {

class LifecycleTest : public WareloftTest {
protected:
    // Modules of the other library that the peer table binds, under their
    // keys, so that only the peers a test takes away are missing.
    void BeforeStart() override {
        host.registry().Put(KEY_EQUIP_OTHER, &equipTools);
        host.registry().Put(KEY_EQUIP_SUIT_SYSTEM, &outfits);
        host.registry().Put(KEY_HPMP_CONTAINER, &reservoir);
    }

    // Restarts the module with the peers under `missing` taken away and
    // answers the soft asserts of that start, in order.
    std::vector<std::string> AssertsOfStartWithout(const std::vector<std::string>& missing) {
        host.Stop();
        std::vector<std::pair<std::string, IModule*>> saved;
        for (const std::string& key : missing) {
            saved.emplace_back(key, host.registry().FindModule(key.c_str()));
            host.RemovePeer(key);
        }
        size_t from = host.host().channelLog().lines.size();
        host.Start();
        for (const auto& [key, view] : saved) host.registry().Put(key, view);
        std::vector<std::string> asserts;
        const auto& lines = host.host().channelLog().lines;
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].channel == "StarfenLog" && lines[i].text.rfind("Assert File:", 0) == 0 &&
                lines[i].text.find("Wareloft_") != std::string::npos)  // the item module's own
                asserts.push_back(lines[i].text);
        return asserts;
    }

    QuietEquipOther equipTools;
    QuietEquipSuitSystem outfits;
    QuietHpMpContainer reservoir;
};

// Peers with an assert of their own report right after their lookup, in the
// order of binding; a group reports once, after its last member, group 2
// before group 1.
TEST_F(LifecycleTest, MissingPeersAreReportedInTheirOrder) {
    EXPECT_TRUE(AssertsOfStartWithout({}).empty());
    const std::vector<std::string> none = AssertsOfStartWithout({KEY_FIGHTING_CAPABILITY});
    ASSERT_EQ(none.size(), 1u);  // the combat-power module
    const std::string& combatPower = none[0];

    // Each with the combat-power module missing as well.
    auto onlyAdded = [&](std::vector<std::string> keys, size_t at) {
        keys.push_back(KEY_FIGHTING_CAPABILITY);
        std::vector<std::string> asserts = AssertsOfStartWithout(keys);
        EXPECT_EQ(asserts.size(), 2u);
        if (asserts.size() != 2) return std::string();
        EXPECT_EQ(asserts[1 - at], combatPower);
        return asserts[at];
    };
    const std::string groundMap = onlyAdded({HOSTKEY_GROUND_MAP}, 0);
    const std::string serverClock = onlyAdded({HOSTKEY_SERVER_CLOCK}, 0);
    const std::string group2 = onlyAdded({HOSTKEY_VAULTKEY}, 1);
    const std::string group1 = onlyAdded({HOSTKEY_BARTERHALL}, 1);
    EXPECT_EQ(onlyAdded({HOSTKEY_LAURELRY}, 1), group2);
    EXPECT_EQ(onlyAdded({HOSTKEY_TOWNFOLK}, 1), group1);
    std::set<std::string> distinct = {groundMap, serverClock, combatPower, group2, group1};
    EXPECT_EQ(distinct.size(), 5u);

    EXPECT_EQ(AssertsOfStartWithout({HOSTKEY_TOWNFOLK, HOSTKEY_VAULTKEY, HOSTKEY_SERVER_CLOCK, HOSTKEY_BARTERHALL,
                                     HOSTKEY_LAURELRY, HOSTKEY_GROUND_MAP, KEY_FIGHTING_CAPABILITY}),
              (std::vector<std::string>{groundMap, serverClock, combatPower, group2, group1}));
}

TEST_F(LifecycleTest, ContainersAreSetUpWithTheirCapacities) {
    struct Case {
        int container;
        int pages;
        int cells;
    } cases[] = {
        {0, 1, 1},  {1, 1, 24}, {31, 5, 4}, {44, 1, 0}, {45, 1, 6},   {66, 1, 1320},
        {74, 1, 30}, {94, 1, 336}, {100, 1, 0}, {121, 1, 2}, {122, 1, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host.items().GetPageCount(c.container), c.pages) << c.container;
        hostsim::ItemContainer* first = host.items().Container(c.container, 0);
        ASSERT_NE(first, nullptr) << c.container;
        EXPECT_EQ(first->GetCapacity(), c.cells) << c.container;
    }
    // Container 31 is only paged; 45, 46, 82 and 83 are paged first and then set up plainly.
    std::vector<std::string> paged;
    for (const auto& call : host.calls().Of("IGoodsbase::InitPagedContainer")) paged.push_back(call.args);
    EXPECT_EQ(paged, (std::vector<std::string>{"31, 4, 5", "45, 6, 5", "46, 3, 5", "82, 6, 5", "83, 3, 5"}));
    size_t plain = 0;
    for (const auto& call : host.calls().Of("IGoodsbase::InitContainer")) {
        ++plain;
        EXPECT_NE(call.args, "31, 4") << "31 has no plain set-up";
    }
    EXPECT_EQ(plain, 122u);
}

TEST_F(LifecycleTest, StartAnnouncesItselfAndReadsTheItemEffects) {
    const std::string expected = std::to_string(wareloft()->GetId()) + ", 2200, 9, 1, 1, 0, 0";
    size_t raised = 0;
    for (const auto& call : host.calls().Of("IModuleRegistry::DispatchEvent4")) raised += call.args == expected;
    EXPECT_EQ(raised, 1u);

    // The data file is opened and closed again under the same name.
    size_t opened = 0;
    for (const auto& call : host.calls().Of("ILedgerin::OpenTable")) opened += call.args == FILE_ITEM_EFFECTS;
    EXPECT_EQ(opened, 1u);
    ASSERT_EQ(host.calls().Of("ILedgerin::CloseTable").size(), 1u);
    EXPECT_EQ(host.calls().Of("ILedgerin::CloseTable")[0].args, FILE_ITEM_EFFECTS);
    EXPECT_EQ(host.ledgerin().OpenCounts().count(hostsim::NormalizeTableName(FILE_ITEM_EFFECTS)), 0u);
}

// The first tick after a start only takes the server time; the second ticks
// the item system. A missing server clock does not keep every tick the first.
TEST_F(LifecycleTest, TheFirstTickOnlyTakesTheServerTime) {
    for (bool withClock : {true, false}) {
        AssertsOfStartWithout(withClock ? std::vector<std::string>{} : std::vector<std::string>{HOSTKEY_SERVER_CLOCK});
        host.calls().Clear();
        host.Tick(100);
        EXPECT_EQ(host.calls().Count("IGoodsbase::Tick"), 0u) << withClock;
        host.Tick(100);
        ASSERT_EQ(host.calls().Count("IGoodsbase::Tick"), 1u) << withClock;
        EXPECT_EQ(host.calls().Of("IGoodsbase::Tick")[0].args, "100");
    }
    // A stop request for an object that is not listed changes nothing.
    StandInItem stranger;
    EXPECT_EQ(host.Event(EVT_ITEM, ITEM_STOP_TICK, reinterpret_cast<intptr_t>(&stranger)), 0);
    EXPECT_EQ(host.Event(EVT_ITEM, ITEM_STOP_TICK, 0), 0);
    host.Tick(100);
    EXPECT_EQ(host.calls().Count("IGoodsbase::Tick"), 2u);
}

TEST_F(LifecycleTest, StopReleasesWhatTheModuleMade) {
    // A second start without a stop releases what the first one made (the
    // sprites and effects of the other library's modules counted alike).
    const int sprites = host.effects().LiveSprites();
    const int effects = host.effects().LiveEffects();
    EXPECT_GE(sprites, 1);
    host.Event(EVT_MODULE, MODULE_START);
    EXPECT_EQ(host.effects().LiveSprites(), sprites);
    EXPECT_EQ(host.effects().LiveEffects(), effects);

    // A skill entry's object belongs to the host's skill data: it is released
    // and detached before the containers are cleared.
    StandInItem skillObject;
    const int aliveBefore = hostsim::HostItem::Alive();
    Put(CONTAINER_SHORTCUT_BAR, 3, ITEM_CATEGORY_SKILL, 30010101, 1, &skillObject);
    host.calls().Clear();
    host.Stop();

    // Every module that registered with the UI module leaves it; the item module once.
    size_t unregistered = 0;
    for (const auto& call : host.calls().Of("IVistapane::UnregisterModule"))
        unregistered += call.args == std::to_string(wareloft()->GetId());
    EXPECT_EQ(unregistered, 1u);
    EXPECT_EQ(host.effects().LiveSprites(), 0);
    EXPECT_EQ(host.effects().LiveEffects(), 0);
    EXPECT_EQ(hostsim::Image::Alive(), 0);
    EXPECT_EQ(skillObject.releases, 1);
    EXPECT_EQ(host.calls().Count("IGoodsbase::ClearAll"), 1u);
    // The placeholder item of the start goes with the skill entry.
    EXPECT_EQ(hostsim::HostItem::Alive(), aliveBefore - 1);
}

}  // namespace
