// The plug-in loader on Linux: the dynamic loader, each library with its own
// symbols (RTLD_LOCAL), and libWinport's tick source.
#include "PluginLoader.h"

#include <dlfcn.h>

#include "PlatformHost.h"

namespace hostsim::loader {

std::string LibraryPath(const std::string& folder, const std::string& name) { return folder + "/" + name + ".so"; }

std::string DefaultLibraryFolder() { return STANDIN_LIB_DIR; }

void* Open(const std::string& path, std::string* error) {
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error) {
        const char* message = dlerror();
        *error = message ? message : ("cannot load " + path);
    }
    return handle;
}

void Close(void* handle) {
    if (handle) dlclose(handle);
}

void* Export(void* handle, const char* name) { return handle && name ? dlsym(handle, name) : nullptr; }

void SetTickSource(uint32_t (*source)()) { PlatformSetTickSource(source); }

void SetLocalTimeConverter(struct tm* (*convert)(time_t)) { PlatformSetLocalTimeConverter(convert); }

}  // namespace hostsim::loader
