// hostrun [--lib DIR]: loads Wareloft and Forgehall into the stand-in host,
// creates every module they export, starts and stops them, and says what ran.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Catalogue.h"
#include "Events.h"
#include "StandInHost.h"

namespace {

std::string ExecutableFolder() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    std::string text(path);
    size_t slash = text.rfind('/');
    return slash == std::string::npos ? "." : text.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    std::string libDir = ExecutableFolder();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lib") == 0 && i + 1 < argc) {
            libDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: hostrun [--lib DIR]\n");
            return 2;
        }
    }

    hostsim::StandInHost host;
    for (const char* library : {"Wareloft", "Forgehall"}) {
        std::string error;
        hostsim::PluginLibrary* plugin = host.LoadPlugin(libDir + "/" + library + ".so", &error);
        if (!plugin) {
            std::fprintf(stderr, "hostrun: cannot load %s: %s\n", library, error.c_str());
            return 2;
        }
        int made = 0;
        for (size_t i = 0; i < hostsim::kFactoryCount; ++i) {
            const hostsim::FactoryInfo& info = hostsim::kFactories[i];
            if (std::strcmp(info.library, library) != 0) continue;
            ModuleFactory factory = plugin->Factory(info.factory);
            if (factory && host.CreateModule(factory, info.name, info.key)) ++made;
        }
        std::printf("library %s: %d modules\n", library, made);
    }
    size_t modules = host.Modules().size();
    host.Raise(EVT_MODULE, MODULE_START);
    host.Tick(0);
    host.Raise(EVT_MODULE, MODULE_STOP);
    host.UnloadAll();
    std::printf("started and stopped %zu modules\n", modules);
    return 0;
}
