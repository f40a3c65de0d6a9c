// Sums of screen coordinates and sizes that come from outside: the boxes of
// cell-draw records, control rectangles, mouse positions, image sizes. Any of
// them may lie at the ends of the int range, where a plain int sum overflows
// (undefined behaviour). Here every term is widened to 64 bits, where sums of
// a few int32 values cannot overflow, and the result is clamped to the int
// range the host's drawing calls take: a box far off the screen stays off it
// instead of wrapping around to the other side.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace sat {

constexpr int Clamp(int64_t value) {
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// a + b + ..., clamped. Subtract by passing a negated term.
template <class... T>
constexpr int Sum(T... terms) {
    return Clamp((int64_t{0} + ... + static_cast<int64_t>(terms)));
}

// Where a thing of `size` starts when centred on the span [start, start + length).
constexpr int Centred(int start, int length, int size) {
    return Clamp(int64_t{start} + (int64_t{length} - size) / 2);
}

// The middle of the span [start, start + length).
constexpr int Middle(int start, int length) { return Clamp(int64_t{start} + int64_t{length} / 2); }

// A coordinate computed in floating point, truncated to the int range: the
// ends of the range beyond them, 0 for a value that is no number.
constexpr int Truncate(long double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<long double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<long double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// The distance between two points, truncated to whole pixels.
inline int Distance(int x0, int y0, int x1, int y1) {
    const double dx = static_cast<double>(int64_t{x1} - x0);
    const double dy = static_cast<double>(int64_t{y1} - y0);
    const double distance = std::sqrt(dx * dx + dy * dy);
    return distance >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(distance);
}

}  // namespace sat
