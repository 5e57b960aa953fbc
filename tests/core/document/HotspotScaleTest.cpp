#include <gtest/gtest.h>

#include "document/HotspotScale.h"

namespace pix {
namespace {

TEST(HotspotScale, LandsOnTheNearestPixelInsideTheScaledImage) {
    const struct {
        int coordinate, from, to, expected;
    } cases[] = {
        {0, 32, 64, 0},    // an arrow's tip stays on the tip
        {5, 16, 32, 10},   // enlarged: the first pixel of its block
        {15, 16, 32, 30},
        {31, 32, 16, 15},  // shrunk: the pixel its corner falls in
        {11, 32, 16, 5},
        {3, 24, 16, 2},
        {12, 24, 96, 48},  // a centred hot spot stays centred
        {12, 24, 32, 16},
        {23, 24, 48, 46},
        {40, 24, 24, 23},  // never outside
        {0, 0, 24, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaledHotspotCoordinate(c.coordinate, c.from, c.to), c.expected)
            << c.coordinate << " of " << c.from << " at " << c.to;
}

}  // namespace
}  // namespace pix
