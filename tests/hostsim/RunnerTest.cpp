// The runner end to end: it loads both real libraries and plays a scenario.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    for (const char* name : {"smoke.lua", "refine.lua", "cards.lua", "login.lua", "timeup.lua", "outfits.lua",
                             "companions.lua", "reservoir.lua", "attr_workshops.lua", "bag.lua", "sort.lua",
                             "embroidery.lua"}) {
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
    EXPECT_EQ(RunHost("--timeout soon " + std::string(SCENARIO_DIR) + "/smoke.lua").status, 2);
    EXPECT_EQ(RunHost(std::string(SCENARIO_DIR) + "/no-such-scenario.lua").status, 1);
}

// A scenario of one line in a temporary file.
struct TempFile {
    explicit TempFile(const std::string& text, const char* name = "scenario.lua") {
        char folder[] = "/tmp/hostrunXXXXXX";
        if (mkdtemp(folder)) dir = folder;
        path = dir + "/" + name;
        std::ofstream(path) << text;
    }
    ~TempFile() {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

TEST(Runner, TheTimeLimitAndOsExit) {
    TempFile loop("while true do pcall(function() while true do end end) end");
    HostRun late = RunHost("--quiet --timeout 0.5 " + loop.path, true);
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.out.find("ran longer than its limit of 0.5 s"), std::string::npos) << late.out;

    // os.exit ends the scenario with its status; the runner still stops the modules.
    TempFile exits("print('before') pcall(os.exit, 3) print('after')");
    HostRun exited = RunHost("--quiet " + exits.path, true);
    EXPECT_EQ(exited.status, 3);
    EXPECT_EQ(exited.out, "before\n");
}

TEST(Runner, AWorldThatCannotBeLoadedIsReported) {
    for (const char* world : {"layout('big', 1e12, {})",
                              "layout('wrap', 8, { a = {0, 'u8', count = 4294967297, stride = 4294967296} })\n"
                              "named_table('w', 'wrap', { { a = {1, 2, 3} } })"}) {
        TempFile file(world, "world.lua");
        HostRun run = RunHost("--world " + file.dir + " " + std::string(SCENARIO_DIR) + "/smoke.lua", true);
        EXPECT_EQ(run.status, 2) << world;
        EXPECT_NE(run.out.find("hostrun: " + file.path), std::string::npos) << run.out;
    }
}

}  // namespace
