// hostrun [--world DIR] [--lib DIR] [--quiet] [--timeout SECONDS] SCENARIO.lua
//
// Loads Wareloft and Forgehall into the stand-in host, creates every module
// they export (numbered from 1 in catalogue order), starts them, plays the
// scenario against the simulated server, stops and unloads them. Prints the
// transcript of what happened, one fact a line, in UTF-8.
// Exit status: 0 done, 1 the scenario failed or ran past its time limit
// (message and traceback on stderr), 2 the libraries or the world could not
// be loaded; a scenario that calls os.exit(status) ends with that status,
// after the modules were stopped.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "Gbk.h"
#include "ScenarioApi.h"
#include "StandIn.h"
#include "Watchdog.h"

namespace {

constexpr double DEFAULT_TIMEOUT = 300;
// How long past its limit a scenario stuck outside Lua (in a module) may run
// before the runner gives up on it.
constexpr unsigned STUCK_GRACE = 30;

int Usage() {
    std::fprintf(stderr, "usage: hostrun [--world DIR] [--lib DIR] [--quiet] [--timeout SECONDS] SCENARIO.lua\n");
    return 2;
}

bool ParseSeconds(const char* text, double* seconds) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 0) || value > 86400.0 * 365) return false;
    *seconds = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The transcript's bytes are the same on every platform: no line end is
    // widened to CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    hostsim::StandInOptions options;
    bool quiet = false;
    double timeout = DEFAULT_TIMEOUT;
    const char* scenario = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--world") == 0 && i + 1 < argc)
            options.worldDir = argv[++i];
        else if (std::strcmp(argv[i], "--lib") == 0 && i + 1 < argc)
            options.libDir = argv[++i];
        else if (std::strcmp(argv[i], "--quiet") == 0)
            quiet = true;
        else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            if (!ParseSeconds(argv[++i], &timeout)) return Usage();
        } else if (argv[i][0] != '-' && !scenario)
            scenario = argv[i];
        else
            return Usage();
    }
    if (!scenario) return Usage();

    hostsim::StandIn host(options);
    if (!quiet) {
        host.facts().SetSink([](const std::string& line) {
            std::printf("%s\n", hostsim::ToUtf8(line).c_str());
            std::fflush(stdout);
        });
    }
    std::string error;
    if (!host.Load(&error)) {
        std::fprintf(stderr, "hostrun: %s\n", error.c_str());
        return 2;
    }
    host.CreateModules();
    for (const hostsim::ModuleEntry& module : host.host().Modules())
        host.facts().Note("module " + std::to_string(module.id) + " " + module.name);
    host.Start();
    if (timeout > 0) StartWatchdog(static_cast<unsigned>(timeout) + STUCK_GRACE);
    hostsim::ScenarioRun run = hostsim::RunScenario(host, scenario, timeout);
    host.Shutdown();
    StopWatchdog();
    std::fflush(stdout);
    switch (run.end) {
    case hostsim::ScenarioRun::End::Done: return 0;
    case hostsim::ScenarioRun::End::Exited: return run.exitStatus;
    case hostsim::ScenarioRun::End::Failed: break;
    }
    std::fprintf(stderr, "hostrun: %s\n", run.error.c_str());
    return 1;
}
