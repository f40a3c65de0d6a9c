/*
 * Gives the system's monotonic clock in seconds; the starting point is arbitrary, so only the
 * difference of two readings is meaningful.
 */
#include "WallClock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace hostsim {

double MonotonicSeconds() {
#ifdef _WIN32
    return static_cast<double>(GetTickCount64()) / 1000.0;
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
#endif
}

}  // namespace hostsim
