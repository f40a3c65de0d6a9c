// The decoder's guard: 1 while a call works on the cache or the output buffer.
#pragma once

#include "Platform.h"

extern volatile LONG g_decodeGuard;
inline constexpr int kDecodeGuardYields = 1000;
