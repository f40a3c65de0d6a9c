// The host's scene offset (found under HOSTKEY_SCENE_OFFSET): a record of two
// int32, the offset from screen to scene coordinates, read as bytes.
#pragma once

#include <cstddef>

namespace scene_offset {
inline constexpr size_t DX = 0;  // int32
inline constexpr size_t DY = 4;  // int32
inline constexpr size_t SIZE = 8;
}
