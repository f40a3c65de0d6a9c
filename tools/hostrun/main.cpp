// hostrun [--world DIR] [--lib DIR] [--quiet] SCENARIO.lua
//
// Loads Wareloft and Forgehall into the stand-in host, creates every module
// they export (numbered from 1 in catalogue order), starts them, plays the
// scenario against the simulated server, stops and unloads them. Prints the
// transcript of what happened, one fact a line, in UTF-8.
// Exit status: 0 done, 1 the scenario failed (message and traceback on
// stderr), 2 the libraries or the world could not be loaded.
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "Gbk.h"
#include "ScenarioApi.h"
#include "StandIn.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: hostrun [--world DIR] [--lib DIR] [--quiet] SCENARIO.lua\n");
    return 2;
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
    const char* scenario = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--world") == 0 && i + 1 < argc)
            options.worldDir = argv[++i];
        else if (std::strcmp(argv[i], "--lib") == 0 && i + 1 < argc)
            options.libDir = argv[++i];
        else if (std::strcmp(argv[i], "--quiet") == 0)
            quiet = true;
        else if (argv[i][0] != '-' && !scenario)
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
    bool ok = hostsim::RunScenario(host, scenario, &error);
    host.Shutdown();
    if (!ok) {
        std::fflush(stdout);
        std::fprintf(stderr, "hostrun: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
