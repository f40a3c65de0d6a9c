// A test fixture with both real libraries loaded into the stand-in host and
// every module created and started. In a few lines a test sends a server
// message, calls a hook, ticks, and reads what went out:
//
//   TEST_F(LibrariesTest, Something) {
//       host.Server(MSG_PACKAGE, body);
//       host.Hook(UIHOOK_CELL_DROP, record);
//       host.Tick(100);
//       auto sent = host.facts().TakeRequests();
//       auto fired = host.facts().TakeScripts();
//       size_t draws = host.calls().Count("IRenderer::FillRect");
//   }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "StandIn.h"

class LibrariesTest : public ::testing::Test {
protected:
    // A stand-in with other options (another library folder, no world).
    explicit LibrariesTest(hostsim::StandInOptions options = hostsim::StandInOptions()) : host(std::move(options)) {}

    // Override to change the host before the modules are created and started.
    virtual void BeforeStart() {}
    // Override to change the host after the modules are created, before they
    // start (a test's own module under the key of one of them, say).
    virtual void AfterCreate() {}

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.Load(&error)) << error;
        BeforeStart();
        host.CreateModules();
        AfterCreate();
        host.Start();
    }
    void TearDown() override { host.Shutdown(); }

    hostsim::StandIn host;
};
