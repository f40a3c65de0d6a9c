// The library folders the runner must refuse, and what it must say: shared by
// the Linux runner's test and the Windows runner's under Wine.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../support/Command.h"

// `runner` is the command that starts the runner; `buildDir` the build folder
// whose no-factories/ and swapped/ folders it is pointed at.
inline void ExpectRefusals(const std::string& runner, const std::string& buildDir, const std::string& scenario) {
    struct Case {
        const char* folder;
        const char* says;
    };
    const Case cases[] = {
        {"no-factories", "exports none of the factories of Wareloft (CreateWareloft, CreateCoolDownMgr2"},
        {"swapped", "are the two libraries swapped?"},
    };
    for (const Case& c : cases) {
        CommandResult run = RunCommand(runner + " --lib " + buildDir + "/" + c.folder + " " + scenario, true);
        EXPECT_EQ(run.status, 2) << c.folder << ":\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.folder << ":\n" << run.out;
        EXPECT_EQ(run.out.find("module 1"), std::string::npos) << "no module is made: " << run.out;
    }
}
