// The stand-in image library: images come from the factory that the host
// installs; without one there are no images.
#include "Glyphbank2Host.h"

namespace {
Glyphbank2Factory g_factory = nullptr;
}

GLYPHBANK2_API IImage* CreateIImageByPath(IRenderer* renderer, const char* path, int reserved1, int reserved2,
                                          int reserved3) {
    if (!g_factory || !path) return nullptr;
    return g_factory(renderer, path, reserved1, reserved2, reserved3);
}

GLYPHBANK2_API void Glyphbank2SetFactory(Glyphbank2Factory factory) { g_factory = factory; }
