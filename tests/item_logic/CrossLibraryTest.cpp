// A module of another library finds the item module under its key and calls
// IWareloft through the shared declaration.
#include "WareloftFixture.h"

#include <dlfcn.h>

namespace {

class CrossLibraryTest : public WareloftTest {
protected:
    void BeforeStart() override {
        std::string error;
        const std::string path = std::string(PLUGIN_DIR) + "/WareloftClient.so";
        hostsim::PluginLibrary* client = host.host().LoadPlugin(path, &error);
        ASSERT_NE(client, nullptr) << error;
        ASSERT_NE(host.host().CreateModule(client->Factory("CreateWareloftClient"), "WareloftClient", ""), nullptr);
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        report = reinterpret_cast<int (*)(int*, int, char*, int)>(dlsym(handle, "WareloftClientReport"));
        ASSERT_NE(report, nullptr);
    }
    void TearDown() override {
        WareloftTest::TearDown();
        if (handle) dlclose(handle);
    }

    void* handle = nullptr;
    int (*report)(int*, int, char*, int) = nullptr;
};

TEST_F(CrossLibraryTest, AnotherLibrarysModuleCallsTheItemModule) {
    int values[8] = {};
    char name[64] = {};
    ASSERT_EQ(report(values, 8, name, sizeof name), 8);
    EXPECT_EQ(values[0], 1);                     // found under "Wareloft"
    EXPECT_EQ(values[1], ITEM_CATEGORY_EQUIP);
    EXPECT_EQ(values[2], 1938);
    EXPECT_EQ(values[3], 1320);                  // container 66, set up by the start
    EXPECT_EQ(values[4], SERVER_CONTAINER_EQUIPPED);
    EXPECT_EQ(values[5], 1);
    EXPECT_EQ(values[6], 1);
    EXPECT_STREQ(name, "青锋剑");
}

}  // namespace
