/*
 * Checks that rgb packs red lowest, then green, then blue (197 * 65793 = 12961221), and that the
 * channel readers undo it.
 */
#include <gtest/gtest.h>

#include "canvas/Color.h"

namespace pix {
namespace {

TEST(Color, PacksRedGreenBlueLittleEndFirst) {
    const Color c = rgb(197, 197, 197);
    EXPECT_EQ(c, 12961221);
    EXPECT_EQ(rgb(255, 0, 255), 255 + 65536 * 255);
    EXPECT_EQ(redOf(rgb(1, 2, 3)), 1);
    EXPECT_EQ(greenOf(rgb(1, 2, 3)), 2);
    EXPECT_EQ(blueOf(rgb(1, 2, 3)), 3);
}

}  // namespace
}  // namespace pix
