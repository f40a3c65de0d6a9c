// A Windows program for the tests of the windows flavour: it shows what
// a plug-in library did as the system loaded it, and how the stand-in's
// loader binds it, where no transcript can.
//
//   windows_probe mapi LIBRARY...   loads the libraries with LoadLibraryA and
//                                   prints "MAPI32 <file>" for the mail library
//                                   they loaded, or "MAPI32 none"
//   windows_probe tick LIBRARY      loads the library through the stand-in's
//                                   loader with the tick source fixed at 4242,
//                                   then without it, and prints what its
//                                   ReadTickCount answers each time
//   windows_probe gbk               prints the stand-in's GBK table (GbkTable.h)
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "GbkTable.h"
#include "Platform.h"
#include "PluginLoader.h"

namespace {

int Mapi(int count, char** libraries) {
    for (int i = 0; i < count; ++i) {
        if (!LoadLibraryA(libraries[i])) {
            std::printf("cannot load %s\n", libraries[i]);
            return 1;
        }
    }
    HMODULE mail = GetModuleHandleA("MAPI32.dll");
    char file[MAX_PATH] = {};
    if (mail && GetModuleFileNameA(mail, file, sizeof file) > 0)
        std::printf("MAPI32 %s\n", file);
    else
        std::printf("MAPI32 none\n");
    return 0;
}

uint32_t FixedTick() { return 4242; }

int Tick(const char* library) {
    hostsim::loader::SetTickSource(&FixedTick);
    std::string error;
    void* handle = hostsim::loader::Open(library, &error);
    if (!handle) {
        std::printf("cannot load %s: %s\n", library, error.c_str());
        return 1;
    }
    auto read = reinterpret_cast<unsigned (*)()>(hostsim::loader::Export(handle, "ReadTickCount"));
    if (!read) return 1;
    std::printf("bound %u\n", read());
    hostsim::loader::SetTickSource(nullptr);
    unsigned before = GetTickCount();
    unsigned tick = read();
    std::printf("system %s\n", tick - before < 60000u ? "yes" : "no");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end as on Linux
    if (argc >= 3 && std::strcmp(argv[1], "mapi") == 0) return Mapi(argc - 2, argv + 2);
    if (argc == 3 && std::strcmp(argv[1], "tick") == 0) return Tick(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "gbk") == 0) return std::fputs(GbkTable().c_str(), stdout) < 0;
    std::fprintf(stderr, "usage: windows_probe mapi LIBRARY... | tick LIBRARY | gbk\n");
    return 2;
}
