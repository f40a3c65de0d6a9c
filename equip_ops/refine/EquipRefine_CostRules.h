// The money arithmetic of one refine, in floating point as the game computes
// it, with results clamped to the int range.
#pragma once

#include <cmath>
#include <limits>

namespace refine_cost {

inline int ToInt(double value) {
    if (!(value > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// ceil(value x percent / 100): the cost before any reduction.
inline int Base(int value, int percent) {
    return ToInt(std::ceil(static_cast<double>(value) * static_cast<double>(percent) / 100.0));
}

// The cost after the family skill's bonuses: floor((permille + 1000) x base /
// 1000 + flat), rounded to single precision before the floor. Without either
// bonus the base stands.
inline int Reduced(int base, int flat, int permille) {
    if (flat == 0 && permille == 0) return base;
    double exact = (static_cast<double>(permille) + 1000.0) * static_cast<double>(base) / 1000.0 + static_cast<double>(flat);
    return ToInt(static_cast<double>(std::floor(static_cast<float>(exact))));
}

}  // namespace refine_cost
