// Host side of the stand-in image library: the host installs the function that
// makes the images CreateIImageByPath hands out.
#pragma once

#include "host/Glyphbank2.h"

typedef IImage* (*Glyphbank2Factory)(IRenderer* renderer, const char* path, int reserved1, int reserved2,
                                     int reserved3);

GLYPHBANK2_API void Glyphbank2SetFactory(Glyphbank2Factory factory);
