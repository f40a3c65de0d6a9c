/*
 * Sets a deadline that needs no help from the stuck code: a sleeping thread on Windows, SIGALRM
 * elsewhere. Either ends in GiveUp unless StopWatchdog comes first.
 */
#include "Watchdog.h"

#include <stdint.h>
#include <stdlib.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace {

const char kStuck[] = "hostrun: the scenario is stuck in a module past its time limit\n";

// Runs in a signal handler on POSIX, so it keeps to write and _exit; stdio could deadlock on a
// lock the interrupted code holds.
[[noreturn]] void GiveUp() {
#ifdef _WIN32
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), kStuck, sizeof kStuck - 1, &written, nullptr);
#else
    ssize_t written = write(STDERR_FILENO, kStuck, sizeof kStuck - 1);
    (void)written;
#endif
    _exit(1);
}

#ifdef _WIN32
volatile LONG g_stopped = 0;

DWORD WINAPI Watch(LPVOID seconds) {
    Sleep(static_cast<DWORD>(reinterpret_cast<uintptr_t>(seconds)) * 1000);
    // Exchanging 0 for 0 is just an atomic read.
    if (InterlockedCompareExchange(&g_stopped, 0, 0) == 0) GiveUp();
    return 0;
}
#else
void Alarm(int) { GiveUp(); }
#endif

}  // namespace

void StartWatchdog(unsigned seconds) {
#ifdef _WIN32
    InterlockedExchange(&g_stopped, 0);
    HANDLE thread = CreateThread(nullptr, 0, Watch, reinterpret_cast<LPVOID>(static_cast<uintptr_t>(seconds)), 0, nullptr);
    // The thread runs on without its handle.
    if (thread) CloseHandle(thread);
#else
    signal(SIGALRM, Alarm);
    alarm(seconds);
#endif
}

void StopWatchdog() {
#ifdef _WIN32
    InterlockedExchange(&g_stopped, 1);
#else
    alarm(0);
#endif
}
