// How the stand-in loads a plug-in library, finds its exports and gives it
// the host's clock. One seam, two implementations: the dynamic loader and
// libWinport on Linux (PluginLoader_Posix.cpp), the system's LoadLibraryA and
// GetProcAddress on Windows (PluginLoader_Windows.cpp).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace hostsim::loader {

// The path of library `name` ("Wareloft") in `folder` on this platform:
// "folder/Wareloft.so" on Linux, "folder\Wareloft.dll" on Windows.
std::string LibraryPath(const std::string& folder, const std::string& name);
// Where the plug-ins are loaded from by default: the build's output folder on
// Linux, the program's own folder on Windows (the DLLs lie beside the host).
std::string DefaultLibraryFolder();

// Loads a library; null with the loader's reason in `error`.
void* Open(const std::string& path, std::string* error);
void Close(void* handle);
// An exported function by its plain name, or null.
void* Export(void* handle, const char* name);

// The tick count the plug-ins' GetTickCount answers from now on; null gives
// them the system's again. On Linux this is libWinport's tick source; on
// Windows every library opened here has its import of GetTickCount bound to
// the source, the way the host's clock drives the modules.
void SetTickSource(uint32_t (*source)());
// How the plug-ins convert moments to local time (LocalTimeOf) from now on;
// null gives them the system's zone again. On Windows the libraries convert
// with the C library themselves, in the system's zone.
void SetLocalTimeConverter(struct tm* (*convert)(time_t seconds));

}  // namespace hostsim::loader
