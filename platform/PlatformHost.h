// Host-side settings of the platform library (not on Windows, where the
// system's own services run). A host or test uses them to make time
// deterministic and to say where profile files and system libraries live.
#pragma once

#include "Platform.h"

#ifndef _WIN32
extern "C" {
// Replaces the tick source; null goes back to the monotonic clock.
PLATFORM_API void PlatformSetTickSource(DWORD (*source)(void));
// Replaces the local-time source; null goes back to the system's local time.
PLATFORM_API void PlatformSetLocalTimeSource(void (*source)(SYSTEMTIME* out));
// Replaces the conversion of moments to local time (LocalTimeOf), so a host
// can fix the zone; null goes back to the system's zone.
PLATFORM_API void PlatformSetLocalTimeConverter(struct tm* (*convert)(time_t seconds));
// Folder in which bare INI file names are read; null or "" is the working folder.
PLATFORM_API void PlatformSetProfileFolder(const char* folder);
// Folder that GetSystemDirectoryA names; null or "" means none is known.
PLATFORM_API void PlatformSetSystemFolder(const char* folder);
// Called with the argument of every Sleep; null removes the observer.
PLATFORM_API void PlatformSetSleepObserver(void (*observer)(DWORD milliseconds));
// Called by MessageBoxA instead of showing anything; its result is returned.
PLATFORM_API void PlatformSetMessageBoxHandler(int (*handler)(const char* text, const char* caption, UINT type));
}
#endif
