// Windows kernel services used by the plug-ins.
//
// On Windows these are the system's own calls. Elsewhere the platform library
// (libWinport) provides the same calls with the same argument orders and
// results, plus a few host-side settings (PlatformHost.h) so that a host can
// drive the clocks and tell where the profile and system folders are.
#pragma once

#include <cstdint>
#include <ctime>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlwapi.h>
#else

typedef int32_t LONG;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef uint16_t WORD;
typedef int BOOL;
typedef void* HMODULE;
typedef void* HWND;
typedef void (*FARPROC)(void);

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define MB_OK 0x00000000u
#define IDOK 1

#define PLATFORM_API __attribute__((visibility("default")))

extern "C" {
// Milliseconds since an arbitrary start, wrapping at 2^32 like the system's.
PLATFORM_API DWORD GetTickCount(void);
PLATFORM_API void GetLocalTime(SYSTEMTIME* out);
PLATFORM_API LONG InterlockedExchange(volatile LONG* target, LONG value);
PLATFORM_API void Sleep(DWORD milliseconds);
// Reads value `key` of section `app` from an INI file; a bare file name is
// looked up in the profile folder. Returns the number of characters copied.
PLATFORM_API DWORD GetPrivateProfileStringA(const char* app, const char* key, const char* fallback,
                                            char* out, DWORD size, const char* file);
// The folder that system libraries are loaded from; 0 when none is known.
PLATFORM_API UINT GetSystemDirectoryA(char* out, UINT size);
PLATFORM_API HMODULE LoadLibraryA(const char* path);
PLATFORM_API BOOL FreeLibrary(HMODULE module);
PLATFORM_API FARPROC GetProcAddress(HMODULE module, const char* name);
PLATFORM_API BOOL DeleteFileA(const char* path);
PLATFORM_API int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
// Bounded formatting: at most size - 1 characters and a terminating zero.
PLATFORM_API int wnsprintfA(char* out, int size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
}

#endif

// The local time of a moment given in seconds since 1970, as the C library's
// localtime converts it: a record overwritten by the next conversion, or null
// when the moment cannot be converted.
#ifdef _WIN32
inline struct tm* LocalTimeOf(time_t seconds) { return localtime(&seconds); }
#else
extern "C" PLATFORM_API struct tm* LocalTimeOf(time_t seconds);
#endif
