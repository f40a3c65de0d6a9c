// The money arithmetic of a refine, with the edge cases of its floating point.
#include <gtest/gtest.h>

#include <climits>

#include "EquipRefine_CostRules.h"

namespace {

TEST(RefineCost, BaseAndFamilyReduction) {
    struct Case {
        int base, flat, permille;
        int cost;
    } cases[] = {
        {1000, 0, -100, 900},
        {1000, 5, -100, 905},
        {1000, 0, 0, 1000},      // no bonus: the base stands
        {3, 0, -333, 2},         // 2.001 floors to 2
        {999, 0, -1, 998},       // 998.001
        {10, -20, 0, -10},       // a flat bonus may take it below zero
        {33554439, 0, -500, 16777220},  // 16777219.5 rounds up in single precision first
        {INT_MAX, 0, 1000, INT_MAX},  // clamped, not overflowed
    };
    for (const Case& c : cases)
        EXPECT_EQ(refine_cost::Reduced(c.base, c.flat, c.permille), c.cost) << c.base << " " << c.flat << " " << c.permille;

    EXPECT_EQ(refine_cost::Base(1000, 100), 1000);
    EXPECT_EQ(refine_cost::Base(1001, 10), 101);  // 100.1 rounds up
    EXPECT_EQ(refine_cost::Base(1000, 0), 0);
    EXPECT_EQ(refine_cost::Base(INT_MAX, 32767), INT_MAX);
}

}  // namespace
