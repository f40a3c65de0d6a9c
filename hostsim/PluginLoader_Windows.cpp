// The plug-in loader on Windows: LoadLibraryA and GetProcAddress, as the host
// loads its plug-ins. The libraries call the system's kernel services
// directly; only their import of GetTickCount is bound to the stand-in's clock
// (through the library's import address table), so that time in the modules
// moves with the stand-in's ticks as it does on Linux.
#include "PluginLoader.h"

#include "Platform.h"

#include <cstring>

namespace hostsim::loader {

namespace {

uint32_t (*g_tickSource)() = nullptr;

DWORD WINAPI StandInTickCount() { return g_tickSource ? g_tickSource() : GetTickCount(); }

std::string LastErrorText(DWORD code) {
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) text[--n] = '\0';
    return "error " + std::to_string(code) + (n > 0 ? std::string(": ") + text : std::string());
}

// Points every import of `function` in the loaded image at `replacement`.
// The image is the loader's own mapping of a library it accepted, so its
// headers are read as the loader laid them out.
void RedirectImport(HMODULE module, const char* function, const void* replacement) {
    auto* base = reinterpret_cast<unsigned char*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return;
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name;
         ++library) {
        DWORD lookup = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + lookup);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            DWORD protection = 0;
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection))
                continue;
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        }
    }
}

}  // namespace

std::string LibraryPath(const std::string& folder, const std::string& name) {
    std::string path = folder + "\\" + name + ".dll";
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string DefaultLibraryFolder() {
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return ".";
    std::string folder(path, n);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

void* Open(const std::string& path, std::string* error) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) {
        if (error) *error = path + ": " + LastErrorText(GetLastError());
        return nullptr;
    }
    RedirectImport(module, "GetTickCount", reinterpret_cast<const void*>(&StandInTickCount));
    return module;
}

void Close(void* handle) {
    if (handle) FreeLibrary(static_cast<HMODULE>(handle));
}

void* Export(void* handle, const char* name) {
    if (!handle || !name) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void SetTickSource(uint32_t (*source)()) { g_tickSource = source; }

void SetLocalTimeConverter(struct tm* (*)(time_t)) {}

}  // namespace hostsim::loader
