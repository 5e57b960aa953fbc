/*
 * Checks the fixed colour tables iconPalette returns for depths 1, 4 and 8, and the empty table it
 * returns for other depths. It then checks that nearestPaletteIndex picks the entry at the
 * smallest RGB distance and keeps the lower index on a tie.
 */
#include <gtest/gtest.h>

#include "formats/ico/IconPalette.h"

namespace pix {
namespace {

TEST(IconPalette, TablesHaveTheFixedEntriesOfEachDepth) {
    EXPECT_EQ(iconPalette(1), (std::vector<Color>{kBlack, kWhite}));
    const std::vector<Color>& four = iconPalette(4);
    ASSERT_EQ(four.size(), 16u);
    EXPECT_EQ(four[1], rgb(128, 0, 0));
    EXPECT_EQ(four[7], rgb(192, 192, 192));
    EXPECT_EQ(four[8], rgb(128, 128, 128));
    EXPECT_EQ(four[14], rgb(0, 255, 255));

    const std::vector<Color>& eight = iconPalette(8);
    ASSERT_EQ(eight.size(), 256u);
    EXPECT_EQ(eight[0], kBlack);
    // Entries 8, 9, 246 and 247 lie outside the cube that fills 10 to 245, so these checks sit on
    // the cube's edges.
    EXPECT_EQ(eight[8], rgb(192, 220, 192));
    EXPECT_EQ(eight[9], rgb(166, 202, 240));
    EXPECT_EQ(eight[10], rgb(64, 32, 0));
    EXPECT_EQ(eight[245], rgb(160, 192, 192));
    EXPECT_EQ(eight[246], rgb(255, 251, 240));
    EXPECT_EQ(eight[247], rgb(160, 160, 164));
    EXPECT_EQ(eight[255], kWhite);

    EXPECT_TRUE(iconPalette(2).empty());
    EXPECT_TRUE(iconPalette(24).empty());
}

TEST(IconPalette, NearestEntryByRgbDistanceLowestIndexOnTie) {
    struct Case {
        int depth;
        Color color;
        int index;
    };
    // At depth 4, grey 200 is nearest silver at 7 and pure red is entry 9. At depth 8, pure red is
    // 249 and (1, 1, 1) lands on black.
    const Case cases[] = {
        {1, rgb(128, 128, 128), 1},   // 3*127^2 to white beats 3*128^2 to black
        {1, rgb(127, 127, 127), 0},
        {4, rgb(200, 200, 200), 7},
        {4, rgb(255, 0, 0), 9},
        {8, rgb(128, 128, 128), 164},  // the cube's copy comes before entry 248
        {8, rgb(255, 0, 0), 249},
        {8, rgb(1, 1, 1), 0},
        {1, rgb(0, 0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestPaletteIndex(iconPalette(c.depth), c.color), c.index) << "depth " << c.depth << " colour " << c.color;
    // Equal distance to two entries: the lower index wins.
    EXPECT_EQ(nearestPaletteIndex({rgb(10, 0, 0), rgb(0, 0, 0)}, rgb(5, 0, 0)), 0);
}

}  // namespace
}  // namespace pix
