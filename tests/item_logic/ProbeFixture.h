// The item module of the probe library (probe/) in the stand-in, with its own
// operations reached through IWareloftProbe (the server's records are built
// with ServerRecords.h).
#pragma once

#include <dlfcn.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "ItemEvents.h"
#include "PackageProtocol.h"
#include "QuietModules.h"
#include "RoleRecord.h"
#include "ServerRecords.h"
#include "WareloftFixture.h"
#include "WareloftProbe.h"

class ProbeTest : public WareloftTest {
protected:
    ProbeTest() : WareloftTest(hostsim::StandInOptions{"", PROBE_DIR}) {}

    void SetUp() override {
        WareloftTest::SetUp();
        // The stand-in loaded the probe library already; this only finds it.
        void* library = dlopen(PROBE_DIR "/Wareloft.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr) << dlerror();
        auto entry = reinterpret_cast<WareloftProbeEntry>(dlsym(library, WARELOFT_PROBE_ENTRY));
        dlclose(library);
        ASSERT_NE(entry, nullptr);
        probe = entry();
        ASSERT_NE(probe, nullptr);
    }

    // The main player, made when there is none.
    hostsim::Actor& Player() {
        if (!host.actors().mainPlayer) host.actors().Add(77, 0x7700000001ull, true);
        return *host.actors().mainPlayer;
    }

    // The requests since the last call.
    std::vector<hostsim::Request> Sent() { return host.facts().TakeRequests(); }

    // The UI scripts' name check (mode 0, with the name) and rename (mode 1).
    void CheckName(int mode, const std::string& name = std::string()) {
        lua_State* L = host.ui().Lua();
        lua_getglobal(L, "lua_Item_CheckName");
        lua_pushinteger(L, mode);
        lua_pushlstring(L, name.data(), name.size());
        EXPECT_EQ(lua_pcall(L, 2, 0, 0), 0);
    }

    IWareloftProbe* probe = nullptr;
};

// The probe library with an outfit module that records what the item module
// hands it, found under its key in place of the library's own.
class ProbeWithOutfitsTest : public ProbeTest {
protected:
    void AfterCreate() override { host.registry().Put(KEY_EQUIP_SUIT_SYSTEM, &outfits); }
    void TearDown() override {
        ProbeTest::TearDown();
        host.registry().Remove(KEY_EQUIP_SUIT_SYSTEM);
    }

    RecordingOutfits outfits;
};
