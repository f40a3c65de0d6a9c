// The runner end to end: it loads both real libraries and plays a scenario.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/Command.h"

namespace {

using HostRun = CommandResult;

// The runner to try: the one this build made, or the command in
// HOSTRUN_COMMAND (the Windows runner under Wine, in the windows flavour).
std::string Runner() {
    const char* command = std::getenv("HOSTRUN_COMMAND");
    return command && *command ? command : HOSTRUN;
}

// Runs the runner with the arguments; stdout (and stderr when asked) captured.
HostRun RunHost(const std::string& arguments, bool withStderr = false) {
    return RunCommand(Runner() + " " + arguments, withStderr);
}

TEST(Runner, PrintsTheTranscriptOfAScenario) {
    HostRun run = RunHost(std::string(TEST_SCENARIO_DIR) + "/transcript.lua");
    EXPECT_EQ(run.status, 0);
    std::string expected =
        "25\n"
        "-1\t255\t-2\t65535\t-70000\t4000000000\tzt\ts1\tab\t26\n"
        "\xe7\xb2\xbe\xe7\x82\xbc\n"  // the transcript is UTF-8
        "0\n"
        "0\t0\t0\n";
    // Module notes come first; the scenario's own lines follow.
    // The scenario's first line is "25" whole (an assert's line number may end in 25).
    size_t start = run.out.find("\n25\n");
    ASSERT_NE(start, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(start + 1), expected);
}

TEST(Runner, TheProjectsScenariosRun) {
    for (const char* name : {"smoke.lua", "refine.lua", "login.lua"}) {
        HostRun run = RunHost(std::string("--quiet ") + SCENARIO_DIR + "/" + name, true);
        EXPECT_EQ(run.status, 0) << name << ":\n" << run.out;
    }
}

TEST(Runner, FailuresAndMistakes) {
    HostRun failed = RunHost(std::string(SCENARIO_DIR) + "/fail.lua", true);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("this scenario fails on purpose"), std::string::npos) << failed.out;
    EXPECT_NE(failed.out.find("stack traceback"), std::string::npos);

    HostRun noLibraries = RunHost("--lib /nonexistent " + std::string(SCENARIO_DIR) + "/smoke.lua", true);
    EXPECT_EQ(noLibraries.status, 2);
    EXPECT_NE(noLibraries.out.find("cannot load Wareloft"), std::string::npos) << noLibraries.out;

    EXPECT_EQ(RunHost("").status, 2);
    EXPECT_EQ(RunHost(std::string(SCENARIO_DIR) + "/no-such-scenario.lua").status, 1);
}

}  // namespace
