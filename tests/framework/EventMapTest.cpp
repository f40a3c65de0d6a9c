// Event-map registration, the row walk and the forwarders.
#include "TestPluginFixture.h"

namespace {

using EventMapTest = TestPluginFixture;

TEST_F(EventMapTest, RegistrationCarriesTheIdAndTheListenerView) {
    // Calling the factory directly leaves out host.CreateModule, so the id and the registration
    // are done by hand and the rows checked below come from this one RegisterEvents call.
    IModule* module = Factory("CreateTestTicking")(&host, &host.registry(), "Ticking");
    ASSERT_NE(module, nullptr);
    module->SetId(7);
    IEventListener* view = dynamic_cast<IEventListener*>(module);
    ASSERT_NE(view, nullptr);
    // The listener view is a base at another address than the IModule view. The registry has to be
    // given the converted pointer, which is why the rows are compared with view and not with
    // module.
    ASSERT_NE(static_cast<void*>(view), static_cast<void*>(module));
    EXPECT_EQ(view->RegisterEvents(&host.registry()), 0);
    const auto& rows = host.registry().Listeners();
    ASSERT_EQ(rows.size(), 3u);
    // The two equal 3300/17 rows both stay: registration does not merge duplicates, since each row
    // has its own handler.
    int expected[3][2] = {{3300, 0}, {3300, 17}, {3300, 17}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].type, expected[i][0]);
        EXPECT_EQ(rows[i].code, expected[i][1]);
        EXPECT_EQ(rows[i].moduleId, 7);
        EXPECT_EQ(rows[i].listener, view);
    }
    EXPECT_EQ(view->UnregisterEvents(&host.registry()), 0);
    EXPECT_TRUE(host.registry().Listeners().empty());
    EXPECT_EQ(view->RegisterEvents(nullptr), -1);
    module->Release();
}

TEST_F(EventMapTest, RegistrationFollowsTheBaseChain) {
    IModule* module = host.CreateModule(Factory("CreateTestListening"), "Listening", "");
    ASSERT_NE(module, nullptr);
    const auto& rows = host.registry().Listeners();
    ASSERT_EQ(rows.size(), 2u);  // own row, then the base map's
    EXPECT_EQ(rows[0].type, 2);
    EXPECT_EQ(rows[1].type, 2600);
    EXPECT_EQ(rows[1].code, 1301);
    // The walk of OnEvent stays on the class's own rows.
    EXPECT_EQ(host.Raise(2600, 1301), 0);
    // The base map's 2600/1301 row is registered, yet raising that event runs no handler and
    // answers 0.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventMapTest, AMapThatEndsAtOnceRegistersNothing) {
    IModule* module = host.CreateModule(Factory("CreateTestPlain"), "Plain", "");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(host.registry().Listeners().empty());
    Event e{};
    e.type = 3300;
    EXPECT_EQ(dynamic_cast<IEventListener*>(module)->OnEvent(&e), 0);
}

// An event of code 17 matches all three rows, because a row of code 0 takes any code of its type.
// answers[i] is what handler i + 1 returns, and calls lists the handlers expected to run. An
// answer of 1 or 2 ends the walk; other answers are overwritten by the next matching row, so {-1,
// 4, 0} gives 0 and the -1 is lost.
TEST_F(EventMapTest, RowWalk) {
    IModule* module = host.CreateModule(Factory("CreateTestTicking"), "Ticking", "");
    IEventListener* view = dynamic_cast<IEventListener*>(module);
    struct Case {
        int answers[3];
        int code;
        std::vector<int> calls;
        int result;
    } cases[] = {
        {{0, 0, 5}, 17, {1, 2, 3}, 5},  // no stop: the last handler's result
        {{3, 0, 0}, 17, {1, 2, 3}, 0},  // 3 does not stop
        {{-1, 4, 0}, 17, {1, 2, 3}, 0},
        {{0, 4, -1}, 17, {1, 2, 3}, -1},
        {{1, 0, 0}, 17, {1}, 1},        // 1 stops at once
        {{0, 2, 0}, 17, {1, 2}, 2},     // so does 2
        {{0, 0, 0}, 5, {1}, 0},         // 3300/5 matches only the row of code 0
        {{7, 0, 0}, 5, {1}, 7},
    };
    for (const Case& c : cases) {
        setAnswers(c.answers[0], c.answers[1], c.answers[2]);
        Event e{};
        e.type = 3300;
        e.code = c.code;
        EXPECT_EQ(view->OnEvent(&e), c.result) << c.answers[0] << " " << c.answers[1] << " " << c.answers[2];
        // This holds only if no calls of the previous case are left in the log.
        EXPECT_EQ(Calls(), c.calls);
    }
    // No row has type 2, so the walk ends without a handler and answers 0.
    Event other{};
    other.type = 2;
    other.code = 1;
    EXPECT_EQ(view->OnEvent(&other), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventMapTest, ForwardersWithoutHostOrRegistry) {
    // With neither host nor registry each forwarder has to answer -1 by itself instead of calling
    // through a null pointer.
    IModule* bare = Factory("CreateTestTicking")(nullptr, nullptr, "Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->SendRegistryEvent(3300, 17, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(bare->SendRegistryEvent4(3300, 17, 0, 0, 0, 0), -1);
    EXPECT_EQ(bare->SendEvent(3300, 17, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(bare->SendEvent4(3300, 17, 0, 0, 0, 0), -1);
    EXPECT_EQ(bare->SendEventTo(1, 3300, 17, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(bare->SendEventTo4(1, 3300, 17, 0, 0, 0, 0), -1);
    bare->Release();

    IModule* module = host.CreateModule(Factory("CreateTestTicking"), "Ticking", "");
    // The module has its host again, but the host has no registry to offer. The zero counts below
    // show that the -1 comes from the forwarder and not from a dispatch that failed.
    host.SetRegistryMissing(true);
    EXPECT_EQ(module->SendEvent(3300, 17, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(module->SendEvent4(3300, 17, 0, 0, 0, 0), -1);
    EXPECT_EQ(host.calls().Count("IModuleRegistry::DispatchEvent"), 0u);
    EXPECT_EQ(host.calls().Count("IModuleRegistry::DispatchEvent4"), 0u);
    host.SetRegistryMissing(false);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventMapTest, ForwardedEventsComeBackNestedWithTheAnswer) {
    IModule* module = host.CreateModule(Factory("CreateTestTicking"), "Ticking", "");
    // Handler 1 answers 0 and the walk goes on, handler 2 answers 1 and stops it, so handler 3
    // never runs and 1 travels back to the sender.
    setAnswers(0, 1, 0);
    // The sender is a listener of its own event: the listeners run inside the
    // call and their answer is the forwarder's result.
    EXPECT_EQ(module->SendEvent4(3300, 17, 0, 0, 0, 0), 1);
    EXPECT_EQ(Calls(), (std::vector<int>{1, 2}));
    auto sent = host.calls().Of("IModuleRegistry::DispatchEvent4");
    ASSERT_EQ(sent.size(), 1u);
    // The sender's id goes in front of the type, the code and the four values.
    EXPECT_EQ(sent[0].args, std::to_string(module->GetId()) + ", 3300, 17, 0, 0, 0, 0");
    // Code 5 matches only the row of code 0, so handler 1 alone runs and its 0 is the result.
    EXPECT_EQ(module->SendEventTo(module->GetId(), 3300, 5, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(Calls(), (std::vector<int>{1}));
}

}  // namespace
