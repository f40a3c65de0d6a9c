// The module base and the factory contract, through a real dynamic load.
#include "TestPluginFixture.h"

namespace {

using ModuleBase = TestPluginFixture;

TEST_F(ModuleBase, AFreshModule) {
    for (const char* factory : {"CreateTestTicking", "CreateTestListening", "CreateTestPlain"}) {
        IModule* module = Factory(factory)(&host, &host.registry(), "Fresh");
        ASSERT_NE(module, nullptr) << factory;
        // A module has id -1 until SetId is called, and Unload later chooses its path by whether
        // an id was set.
        EXPECT_EQ(module->GetId(), -1);
        EXPECT_STREQ(module->GetName(), "Fresh");
        EXPECT_EQ(module->GetRegistry(), &host.registry());
        EXPECT_EQ(module->GetConstOne(), 1);
        EXPECT_EQ(module->GetConst256(), 256);
        EXPECT_EQ(module->DefaultCall(1, 2, 3, 4, 5, 6), 0);
        module->SetId(12);
        EXPECT_EQ(module->GetId(), 12);
        module->Release();
    }
}

TEST_F(ModuleBase, SingletonFollowsTheObject) {
    IModule* module = Factory("CreateTestTicking")(&host, &host.registry(), "Ticking");
    ASSERT_NE(module, nullptr);
    // The singleton holds the address of the whole object. dynamic_cast to void* yields that
    // address, whichever base the IModule pointer refers to.
    EXPECT_EQ(singleton(0), dynamic_cast<void*>(module));
    // The count is compared with a reading taken first, so modules destroyed earlier do not
    // matter.
    int before = destroyed(0);
    module->Release();
    EXPECT_EQ(singleton(0), nullptr);
    EXPECT_EQ(destroyed(0), before + 1);
}

TEST_F(ModuleBase, UnloadWithoutAnIdDeletesDirectly) {
    IModule* module = Factory("CreateTestPlain")(&host, &host.registry(), "Plain");
    ASSERT_NE(module, nullptr);
    int before = destroyed(2);
    // The id is still -1, so the module deletes itself without a DestroyObject call. The pointer
    // is dead from here on, and only the plugin's counters and the host's log are read.
    module->Unload();
    EXPECT_EQ(destroyed(2), before + 1);
    EXPECT_EQ(host.calls().Count("IModuleRegistry::DestroyObject"), 0u);
    EXPECT_EQ(singleton(2), nullptr);
}

TEST_F(ModuleBase, UnloadWithAnIdAsksTheRegistry) {
    // A module the registry knows: it destroys it and answers 0.
    IModule* known = host.CreateModule(Factory("CreateTestTicking"), "Ticking", "Test.Ticking");
    ASSERT_NE(known, nullptr);
    // The id has to be read before Unload, which destroys the module.
    int id = known->GetId();
    int before = destroyed(0);
    EXPECT_EQ(known->Unload(), 0);
    EXPECT_EQ(destroyed(0), before + 1);
    ASSERT_EQ(host.calls().Of("IModuleRegistry::DestroyObject").size(), 1u);
    EXPECT_EQ(host.calls().Of("IModuleRegistry::DestroyObject")[0].args, "Ticking, " + std::to_string(id));
    EXPECT_EQ(host.FindEntry(id), nullptr);

    // A module with an id the registry does not know: its answer (-1) comes
    // back and the deletion stays with the registry, which did not delete it.
    for (const char* factory : {"CreateTestPlain", "CreateTestListening"}) {
        IModule* unknown = Factory(factory)(&host, &host.registry(), "Stranger");
        unknown->SetId(99);
        EXPECT_EQ(unknown->Unload(), -1) << factory;
        // Reading the name shows that the object outlived the refused Unload. The test still owns
        // it and has to release it.
        EXPECT_STREQ(unknown->GetName(), "Stranger");
        unknown->Release();
    }
}

// When its init fails, the factory destroys the object itself, so a caller that gets null has
// nothing to release.
TEST_F(ModuleBase, AFailingInitDeletesAndAnswersNull) {
    int before = destroyed(3);
    EXPECT_EQ(Factory("CreateTestFailing")(&host, &host.registry(), "Failing"), nullptr);
    EXPECT_EQ(destroyed(3), before + 1);
    EXPECT_EQ(singleton(3), nullptr);
}

TEST_F(ModuleBase, HostAndRegistryArriveInOrder) {
    // The forwarders show which argument was kept as host and which as registry:
    // SendEventTo goes to the host, SendRegistryEvent to the registry.
    IModule* module = host.CreateModule(Factory("CreateTestListening"), "Listening", "");
    ASSERT_NE(module, nullptr);
    // 2600/1301 is a row of the base map, which the OnEvent walk does not reach, so this event
    // leaves no entry in Calls().
    module->SendEventTo4(module->GetId(), 2600, 1301, 0, 0, 0, 0);
    EXPECT_EQ(host.calls().Count("IModuleHost::DispatchEventTo4"), 1u);
    // Type 2 is the module's own row, so its handler records the 10 expected below.
    module->SendRegistryEvent4(2, 1, 0, 0, 0, 0);
    EXPECT_EQ(host.calls().Count("IModuleRegistry::DispatchEvent4"), 1u);
    EXPECT_EQ(Calls(), (std::vector<int>{10}));  // only the own row answered
}

TEST_F(ModuleBase, BothMemberLayoutsKeepTheirIdentity) {
    IModule* own = host.CreateModule(Factory("CreateTestPlain"), "Plain", "Test.Plain");
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->GetName(), "Plain");
    EXPECT_EQ(own->GetRegistry(), &host.registry());
    // The values 1 to 4 differ, so a swapped or dropped argument would show in the logged text.
    own->SendEvent4(3300, 5, 1, 2, 3, 4);
    auto dispatched = host.calls().Of("IModuleRegistry::DispatchEvent4");
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].args, std::to_string(own->GetId()) + ", 3300, 5, 1, 2, 3, 4");
    // An answer of 0 means the registry knew the module and destroyed it.
    EXPECT_EQ(own->Unload(), 0);
}

TEST_F(ModuleBase, TicksReachTheUpdateView) {
    host.CreateModule(Factory("CreateTestTicking"), "Ticking", "");
    host.Tick(33);
    EXPECT_EQ(lastTick(), 33);
    host.CreateModule(Factory("CreateTestListening"), "Listening", "");
    // The second tick has another length, so the check cannot pass on the 33 left by the first.
    host.Tick(17);
    EXPECT_EQ(lastTick(), 17);
}

}  // namespace
