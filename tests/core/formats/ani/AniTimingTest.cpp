/*
 * Tests conversion between milliseconds and sixtieths of a second: rounding to the nearest, halves
 * to even, never below one, saturating at the largest 32-bit value, and coming back unchanged
 * through millisecondsOfJiffies.
 */
#include "formats/ani/AniTiming.h"

#include <gtest/gtest.h>

#include <limits>

namespace pix {
namespace {

TEST(AniTiming, MillisecondsGiveTheNearestSixtiethsHalvesToTheEvenOneAtLeastOne) {
    const struct {
        double milliseconds;
        std::uint32_t jiffies;
    } cases[] = {
        {0, 1},      {8, 1},      {25, 2},     {75, 4},     {125, 8},  {175, 10},
        {1000, 60},  {1008, 60},  {1009, 61},  {1e12, std::numeric_limits<std::uint32_t>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(jiffiesOfMilliseconds(c.milliseconds), c.jiffies) << c.milliseconds << " ms";
}

TEST(AniTiming, MillisecondsAndSixtiethsComeBackTheSame) {
    for (std::uint32_t jiffies : {1u, 2u, 3u, 7u, 59u, 60u, 61u, 1000u, 123457u})
        EXPECT_EQ(jiffiesOfMilliseconds(millisecondsOfJiffies(jiffies)), jiffies) << jiffies;
    // 4 sixtieths are 66.67 ms, given as 67.
    EXPECT_EQ(millisecondsOfJiffies(4), 67u);
}

}  // namespace
}  // namespace pix
