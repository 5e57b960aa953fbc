#include <gtest/gtest.h>

#include "editor/edit/PixelFilters.h"

namespace pix {
namespace {

constexpr Color kGrey = rgb(197, 197, 197);

// A picture filled with `fill` whose top-left 2 x 2 block holds the four given colours
// in the order (0,0), (0,1), (1,0), (1,1).
Image withBlock(int side, Color fill, Color a, Color b, Color c, Color d) {
    Image image(side, side, fill);
    image.set(0, 0, a);
    image.set(0, 1, b);
    image.set(1, 0, c);
    image.set(1, 1, d);
    return image;
}

TEST(FoldRange, KeepsColoursInRangeAndScalesOthersToAFullComponent) {
    const struct {
        int r, g, b;
        Color expected;
    } cases[] = {
        {75, 100, 113, rgb(75, 100, 113)},
        {275, 100, 13, rgb(255, 93, 12)},
        {300, 100, 50, rgb(255, 85, 42)},
        {-10, 100, 50, rgb(0, 255, 139)},
        {-5, -5, -5, rgb(0, 0, 0)},        // all equal and negative: hi becomes 0, then 1
        {-20, 0, -10, rgb(0, 255, 128)},   // 10 * 12.75 = 127.5 rounds to the even 128
        {256, 0, 0, rgb(255, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldRange(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
}

TEST(Blur, PullsEachPixelHalfwayToItsBlockMean) {
    const Image source = withBlock(4, kGrey, kBlack, kBlack, kWhite, kWhite);
    const Image result = blurred(source, wholeImage(source));
    EXPECT_EQ(result.at(0, 0), rgb(63, 63, 63));
    EXPECT_EQ(result.at(0, 1), rgb(63, 63, 63));
    EXPECT_EQ(result.at(1, 0), rgb(191, 191, 191));
    EXPECT_EQ(result.at(1, 1), rgb(191, 191, 191));
    EXPECT_EQ(result.at(3, 3), kGrey) << "a uniform block keeps its colour, transparent or not";
}

TEST(Blur, TransparentPixelsAreAveragedLikeOthers) {
    const Image source = withBlock(2, kGrey, kGrey, kGrey, kBlack, kBlack);
    const Image result = blurred(source, wholeImage(source));
    // Mean 98 per channel; grey goes to (197 + 98) / 2 = 147, black to 49.
    EXPECT_EQ(result.at(0, 0), rgb(147, 147, 147));
    EXPECT_EQ(result.at(1, 1), rgb(49, 49, 49));
}

TEST(BlurWithAlpha, WorksOnPremultipliedColourSoSeeThroughPixelsAddNoColour) {
    // Red beside three see-through (grey-coloured) pixels: the red stays pure red and only
    // its alpha spreads; a plain blur would tint it with the transparent colour.
    const Image source = withBlock(2, kGrey, kRed, kGrey, kGrey, kGrey);
    const Image result = blurredWithAlpha(source, wholeImage(source), kGrey);
    // Alpha: mean 63, red (255 + 63) / 2 = 159, its neighbours 63 / 2 = 31.
    EXPECT_EQ(result.at(0, 0), rgba(255, 0, 0, 159));
    EXPECT_EQ(result.at(1, 1), rgba(255, 0, 0, 31));

    Image halves(2, 2, rgba(0, 0, 255, 100));
    halves.set(0, 0, rgba(255, 0, 0, 200));
    const Image mixed = blurredWithAlpha(halves, wholeImage(halves), kGrey);
    // Each component weighted by its alpha: red 255 * 200 = 51000, block mean 12750, so
    // (51000 + 12750) / 2 over the alpha (200 + 125) / 2 = 162.
    EXPECT_EQ(mixed.at(0, 0), rgba(197, 0, 59, 162));
    EXPECT_EQ(blurredWithAlpha(Image(2, 2, kGrey), wholeImage(Image(2, 2)), kGrey), Image(2, 2, kGrey))
        << "nothing to spread: see-through stays the transparent colour";
}

TEST(SharpenWithAlpha, PushesAlphaAndColourAwayFromTheBlockMean) {
    const Image source = withBlock(2, kGrey, rgba(100, 100, 100, 255), kGrey, kGrey, kGrey);
    const Image result = sharpenedWithAlpha(source, wholeImage(source), kGrey);
    EXPECT_EQ(result.at(0, 0), rgb(100, 100, 100)) << "alpha 2 * 255 - 63 is held to opaque, its colour kept";
    EXPECT_EQ(result.at(1, 1), kGrey) << "alpha below 0 stays see-through";
}

TEST(PerPixelFiltersWithAlpha, KeepAlphaAndLeaveSeeThroughPixels) {
    Image source(2, 1, kGrey);
    source.set(0, 0, rgba(10, 20, 60, 90));
    const Image grey = greyed(source, wholeImage(source), kGrey);
    EXPECT_EQ(grey.at(0, 0), rgba(30, 30, 30, 90));
    EXPECT_EQ(grey.at(1, 0), kGrey);
    Image inverted = source;
    invert(inverted, wholeImage(inverted), kGrey);
    EXPECT_EQ(inverted.at(0, 0), rgba(245, 235, 195, 90));
    EXPECT_EQ(inverted.at(1, 0), kGrey);
}

TEST(Blur, ReadsOnlyThePictureAsItWasBeforeTheRun) {
    // Blocks never overlap, so a result must not depend on an earlier block's output:
    // the second block is blurred from the source, not from the first block's result.
    Image source(4, 2, kWhite);
    source.set(1, 0, kBlack);
    source.set(2, 0, kBlack);
    const Image result = blurred(source, wholeImage(source));
    EXPECT_EQ(result.at(2, 0), result.at(1, 0)) << "both blacks sit in mirror-image blocks";
    EXPECT_EQ(result.at(0, 0), result.at(3, 0));
}

TEST(BlockFilters, AnOddWidthRegionAlsoChangesTheColumnJustRightOfIt) {
    Image source(8, 4, kWhite);
    for (int y = 0; y < 4; ++y) source.set(3, y, kRed);  // the column right of the region
    const FilterRegion region{1, 2, 0, 1};                   // 2 wide: no reach
    const FilterRegion odd{1, 3, 0, 1};                       // 3 wide: the last block is columns 3 and 4
    const Image even = blurred(source, region);
    EXPECT_EQ(even.at(3, 0), kRed);
    const Image reached = blurred(source, odd);
    EXPECT_NE(reached.at(4, 0), kWhite) << "column x1 + 1 belongs to the last block";
    EXPECT_EQ(reached.at(5, 0), kWhite);
    EXPECT_EQ(reached.at(4, 2), kWhite) << "rows below the region are left alone";
    const Image sharp = sharpened(source, odd, kGrey);
    EXPECT_EQ(sharp.at(4, 0), rgb(170, 255, 255)) << "white beside red: (255, 383, 383) folded";
}

TEST(BlockFilters, ABlockReachingPastTheImageEdgeReadsMinusOne) {
    // A one-column image: the block's right half lies outside and reads red -1, green 0,
    // blue 0. Means per channel: red (100 + 100 - 1 - 1) / 4 = 49, green and blue 50.
    Image source(1, 2, rgb(100, 100, 100));
    const Image result = blurred(source, wholeImage(source));
    EXPECT_EQ(result.at(0, 0), rgb((100 + 49) / 2, (100 + 50) / 2, (100 + 50) / 2));
    EXPECT_EQ(result.width, 1) << "writes outside are dropped";
}

TEST(Sharpen, WorkedBlockFoldsTheOverflowingPixel) {
    const Color base = rgb(100, 100, 100);
    const Image source = withBlock(2, kGrey, rgb(200, 100, 50), base, base, base);
    const Image result = sharpened(source, wholeImage(source), kGrey);
    EXPECT_EQ(result.at(0, 0), rgb(255, 93, 12));
    EXPECT_EQ(result.at(0, 1), rgb(75, 100, 113));
    EXPECT_EQ(result.at(1, 1), rgb(75, 100, 113));
}

TEST(Sharpen, ABlockWithOneTransparentPixelStaysAsItWas) {
    const Image source = withBlock(4, kWhite, rgb(200, 100, 50), kGrey, kBlack, rgb(10, 20, 30));
    const Image result = sharpened(source, wholeImage(source), kGrey);
    for (const auto& [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
        EXPECT_EQ(result.at(x, y), source.at(x, y)) << x << "," << y;
}

TEST(Grey, AveragesTheThreeChannels) {
    Image source(3, 1);
    source.set(0, 0, kRed);
    source.set(1, 0, kGrey);
    source.set(2, 0, rgb(10, 20, 31));
    const Image result = greyed(source, wholeImage(source));
    EXPECT_EQ(result.at(0, 0), rgb(85, 85, 85));
    EXPECT_EQ(result.at(1, 0), kGrey) << "the default transparent colour is already grey";
    EXPECT_EQ(result.at(2, 0), rgb(20, 20, 20));
}

TEST(Inverse, SkipsTransparentPixelsAndMayMakeNewOnes) {
    Image image(3, 1);
    image.set(0, 0, kGrey);
    image.set(1, 0, rgb(58, 58, 58));
    image.set(2, 0, rgb(255, 0, 10));
    invert(image, wholeImage(image), kGrey);
    EXPECT_EQ(image.at(0, 0), kGrey);
    EXPECT_EQ(image.at(1, 0), kGrey) << "inverts into the transparent colour";
    EXPECT_EQ(image.at(2, 0), rgb(0, 255, 245));
}

TEST(PerPixelFilters, ChangeExactlyTheRegion) {
    Image source(6, 6, kRed);
    const FilterRegion region{1, 3, 2, 4};
    const Image grey = greyed(source, region);
    Image inverted = source;
    invert(inverted, region, kGrey);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x <= 3 && y >= 2 && y <= 4;
            EXPECT_EQ(grey.at(x, y) != kRed, inside) << x << "," << y;
            EXPECT_EQ(inverted.at(x, y) != kRed, inside) << x << "," << y;
        }
}

}  // namespace
}  // namespace pix
