// The extra lines of an item's tooltip: the record a tooltip builder hands
// to IEquipOther::AddTooltipLines, which appends the lines the item's id
// earns. The record is the builder's: an int32 count, then the lines, each
// of tooltip_line::SIZE bytes; TooltipLineList names it with the number of
// lines it has room for, so nothing is written past its end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tooltip_lines {
inline constexpr size_t COUNT = 0;    // int32: the lines filled
inline constexpr size_t ENTRIES = 4;  // tooltip_line entries
}

namespace tooltip_line {  // one line
inline constexpr size_t ZERO = 0;            // int32: 0
inline constexpr size_t LINE_ID = 4;         // int32
inline constexpr size_t TEXT = 8;            // at most TEXT_ROOM bytes
inline constexpr size_t TEXT_ROOM = 1024;
inline constexpr size_t TEXT_END = 1032;     // uint8: always 0, after the longest text
inline constexpr size_t TEXT_INDEX = 23080;  // int32: which of the tools' line texts it is
inline constexpr size_t COLOUR = 23084;      // int32: a colour tag, LINE_COLOUR
inline constexpr size_t RESERVED_A = 23088;  // int32: 0
inline constexpr size_t RESERVED_B = 23092;  // int32: 0
inline constexpr size_t STYLE = 23096;       // int32: LINE_STYLE
inline constexpr size_t SIZE = 23108;
inline constexpr int32_t LINE_COLOUR = 7;
inline constexpr int32_t LINE_STYLE = 3;
static_assert(TEXT + TEXT_ROOM == TEXT_END);
}  // namespace tooltip_line

struct TooltipLineList {
    unsigned char* record = nullptr;  // count, then lines
    int capacity = 0;                 // the lines the record has room for
};
