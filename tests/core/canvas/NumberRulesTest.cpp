/*
 * Checks nearestEven, which rounds to the nearest integer with ties going to the even one, and
 * numericValue, which reads a string's leading number.
 */
#include <gtest/gtest.h>

#include "canvas/NumberRules.h"

namespace pix {
namespace {

TEST(NumberRules, NearestRoundsHalvesToEven) {
    const struct { double in; int out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {6.67, 7}, {320.0 / 48, 7}, {320.0 / 24, 13}, {0.5, 0}, {1.5, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(nearestEven(c.in), c.out) << c.in;
}

TEST(NumberRules, NumericValueTakesTheLeadingNumber) {
    const struct { const char* in; double out; } cases[] = {
        {"3", 3}, {"12abc", 12}, {" 2.5", 2.5}, {"abc", 0}, {"", 0}, {"-1", -1}, {".", 0}, {"0", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace pix
