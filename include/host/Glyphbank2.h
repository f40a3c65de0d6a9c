// The host's image library.
#pragma once

class IImage;
class IRenderer;

#if defined(_WIN32)
#if defined(GLYPHBANK2_BUILD)
#define GLYPHBANK2_API extern "C" __declspec(dllexport)
#else
#define GLYPHBANK2_API extern "C" __declspec(dllimport)
#endif
#else
#define GLYPHBANK2_API extern "C" __attribute__((visibility("default")))
#endif

// An image for an image file, or null. Called with (renderer, path, 0, 0, 0).
GLYPHBANK2_API IImage* CreateIImageByPath(IRenderer* renderer, const char* path, int reserved1, int reserved2,
                                          int reserved3);
