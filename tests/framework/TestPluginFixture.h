// The stand-in host with the test plug-in loaded, and the plug-in's probes.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "StandInHost.h"

// Each test gets a fresh host, and the probes are plain function pointers looked up by name in the
// loaded library.
class TestPluginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        plugin = host.LoadPlugin(std::string(PLUGIN_DIR) + "/TestPlugin.so", &error);
        ASSERT_NE(plugin, nullptr) << error;
        // RTLD_NOLOAD yields a handle only if the library is already loaded, so the probes read
        // the very copy the host uses. It still adds a reference, which TearDown gives back.
        handle = dlopen((std::string(PLUGIN_DIR) + "/TestPlugin.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        setAnswers = reinterpret_cast<void (*)(int, int, int)>(dlsym(handle, "TestPluginSetAnswers"));
        takeCalls = reinterpret_cast<int (*)(int*, int)>(dlsym(handle, "TestPluginTakeCalls"));
        singleton = reinterpret_cast<void* (*)(int)>(dlsym(handle, "TestPluginSingleton"));
        destroyed = reinterpret_cast<int (*)(int)>(dlsym(handle, "TestPluginDestroyed"));
        lastTick = reinterpret_cast<int (*)()>(dlsym(handle, "TestPluginLastTick"));
        ASSERT_TRUE(setAnswers && takeCalls && singleton && destroyed && lastTick);
        setAnswers(0, 0, 0);
        // The result is dropped, so that calls recorded during loading do not show up in the
        // test's own list.
        Calls();
    }
    void TearDown() override {
        // The host unloads first, while the handle still holds the library in memory. The handle
        // is null if SetUp stopped early.
        host.UnloadAll();
        if (handle) dlclose(handle);
    }

    ModuleFactory Factory(const char* name) { return plugin->Factory(name); }
    std::vector<int> Calls() {
        int out[32];
        int n = takeCalls(out, 32);
        return std::vector<int>(out, out + n);
    }

    hostsim::StandInHost host;
    hostsim::PluginLibrary* plugin = nullptr;
    void* handle = nullptr;
    void (*setAnswers)(int, int, int) = nullptr;
    int (*takeCalls)(int*, int) = nullptr;
    void* (*singleton)(int) = nullptr;
    int (*destroyed)(int) = nullptr;
    int (*lastTick)() = nullptr;
};
