// POSIX implementation of the Windows kernel services the plug-ins use.
#include "PlatformHost.h"

#include <dlfcn.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Null in one of these pointers selects the built-in behaviour. No lock guards them, so a host
// should set them before other threads make calls.
DWORD (*g_tickSource)(void) = nullptr;
void (*g_localTimeSource)(SYSTEMTIME*) = nullptr;
struct tm* (*g_localTimeConverter)(time_t) = nullptr;
void (*g_sleepObserver)(DWORD) = nullptr;
int (*g_messageBoxHandler)(const char*, const char*, UINT) = nullptr;
std::string g_systemFolder;

DWORD MonotonicTick() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);  // wraps at 2^32 as the system tick does
}

}  // namespace

extern "C" {

DWORD GetTickCount(void) { return g_tickSource ? g_tickSource() : MonotonicTick(); }

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    if (g_localTimeSource) {
        g_localTimeSource(out);
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // The C fields count years from 1900 and months from 0: tm_year 125 with tm_mon 0 becomes 2025
    // and 1. Weekdays start at Sunday as 0 in both structures.
    out->wYear = static_cast<WORD>(local.tm_year + 1900);
    out->wMonth = static_cast<WORD>(local.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    out->wDay = static_cast<WORD>(local.tm_mday);
    out->wHour = static_cast<WORD>(local.tm_hour);
    out->wMinute = static_cast<WORD>(local.tm_min);
    out->wSecond = static_cast<WORD>(local.tm_sec);
    out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

struct tm* LocalTimeOf(time_t seconds) {
    if (g_localTimeConverter) return g_localTimeConverter(seconds);
    // Static storage keeps the returned pointer usable after the call, but all threads share this
    // one record.
    static tm local;
    return localtime_r(&seconds, &local);
}

LONG InterlockedExchange(volatile LONG* target, LONG value) {
    // atomic_ref takes no volatile object here, hence the cast. The result is the value held
    // before the exchange.
    return std::atomic_ref<LONG>(*const_cast<LONG*>(target)).exchange(value);
}

void Sleep(DWORD milliseconds) {
    if (g_sleepObserver) g_sleepObserver(milliseconds);
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    // 1500 ms becomes 1 s and 500000000 ns; the split keeps the nanoseconds below the one billion
    // nanosleep accepts. An interrupted call writes the remaining time back to span, so the loop
    // sleeps only the rest.
    timespec span{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&span, &span) != 0) {
    }
}

UINT GetSystemDirectoryA(char* out, UINT size) {
    if (g_systemFolder.empty()) return 0;
    UINT needed = static_cast<UINT>(g_systemFolder.size());
    // Success returns the length without the terminator, failure the size including it. For a
    // folder of 8 characters, size 9 copies and returns 8, while size 8 returns 9 and leaves out
    // untouched.
    if (!out || size <= needed) return needed + 1;  // the size a buffer would need
    std::memcpy(out, g_systemFolder.c_str(), needed + 1);
    return needed;
}

HMODULE LoadLibraryA(const char* path) {
    if (!path || !*path) return nullptr;
    // RTLD_NOW makes an unresolved function fail the load here instead of at its first call;
    // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded later.
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

// dlclose answers 0 for success, the reverse of BOOL.
BOOL FreeLibrary(HMODULE module) { return module && dlclose(module) == 0 ? TRUE : FALSE; }

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL DeleteFileA(const char* path) { return path && unlink(path) == 0 ? TRUE : FALSE; }

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
    return g_messageBoxHandler ? g_messageBoxHandler(text, caption, type) : IDOK;
}

int wnsprintfA(char* out, int size, const char* format, ...) {
    if (!out || size <= 0) return 0;
    va_list args;
    va_start(args, format);
    int written = vsnprintf(out, static_cast<size_t>(size), format ? format : "", args);
    va_end(args);
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the whole text needed, so 20 characters into a size of 8 are
    // reported as 7.
    return written < size ? written : size - 1;  // characters actually stored
}

void PlatformSetTickSource(DWORD (*source)(void)) { g_tickSource = source; }
void PlatformSetLocalTimeSource(void (*source)(SYSTEMTIME*)) { g_localTimeSource = source; }
void PlatformSetLocalTimeConverter(struct tm* (*convert)(time_t)) { g_localTimeConverter = convert; }
// The folder is copied, so the caller's string may go away afterwards.
void PlatformSetSystemFolder(const char* folder) { g_systemFolder = folder ? folder : ""; }
void PlatformSetSleepObserver(void (*observer)(DWORD)) { g_sleepObserver = observer; }
void PlatformSetMessageBoxHandler(int (*handler)(const char*, const char*, UINT)) { g_messageBoxHandler = handler; }

}  // extern "C"
