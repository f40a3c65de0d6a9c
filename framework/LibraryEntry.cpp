// The library entry point. All set-up happens in the static constructors, so
// the entry point only answers success.
#ifdef _WIN32
#include "Platform.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
