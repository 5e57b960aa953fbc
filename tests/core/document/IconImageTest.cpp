/*
 * Checks how an icon image converts to and from the editor's picture, and how images are
 * resampled. In the conversion, the transparent colour T and kNoColor both read as see-through; an
 * alpha below 128 comes back as kNoColor and 128 or more as the opaque colour; PNG storage forces
 * depth 32 whatever depth was asked.
 */
#include <gtest/gtest.h>

#include "document/IconImage.h"
#include "document/Resample.h"

namespace pix {
namespace {

TEST(IconImage, TheEditorsPictureConvertsBothWaysWithItsTransparentColour) {
    constexpr Color T = rgb(197, 197, 197);
    Image picture(3, 1);
    picture.pixels = {kRed, T, kNoColor};
    const IconImage image = IconImage::fromImage(picture, T, 8);
    EXPECT_EQ(image.depth(), 8);
    EXPECT_EQ(image.pixels().pixels, (std::vector<Rgba>{{255, 0, 0, 255}, {}, {}}));
    EXPECT_EQ(image.toImage().pixels, (std::vector<Color>{kRed, kNoColor, kNoColor}));

    RgbaImage soft(2, 1);
    soft.pixels = {{1, 2, 3, 127}, {4, 5, 6, 128}};
    EXPECT_EQ(IconImage(soft).toImage().pixels, (std::vector<Color>{kNoColor, rgb(4, 5, 6)}));
    EXPECT_EQ(IconImage(soft, 8, IconStorage::Png).depth(), 32);
}

TEST(Resample, ShrinkingAveragesTheCoveredAreaByOpacityAndGrowingRepeatsPixels) {
    RgbaImage source(2, 2);
    source.pixels = {{200, 0, 0, 255}, {0, 100, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Two opaque pixels above two clear ones: the colour averages only the opaque pair, (200+0)/2
    // = 100 and (0+100)/2 = 50, while the alpha averages all four, 510/4 = 127.5, giving 128.
    const RgbaImage one = resampled(source, 1, 1);
    // See-through pixels lend no colour, only their opacity.
    EXPECT_EQ(one.pixels[0], (Rgba{100, 50, 0, 128}));

    RgbaImage thirds(3, 1);
    thirds.pixels = {{90, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 90, 255}};
    const RgbaImage two = resampled(thirds, 2, 1);
    // Each output pixel covers one and a half source pixels: 90 across the first whole pixel and 0
    // across the half after it give 90/1.5 = 60.
    EXPECT_EQ(two.pixels[0], (Rgba{60, 0, 0, 255}));
    EXPECT_EQ(two.pixels[1], (Rgba{0, 0, 60, 255}));

    const RgbaImage grown = resampled(source, 4, 3);
    // Growing from 2 by 2 to 4 by 3 repeats pixels, so output column 1 still comes from source
    // column 0.
    EXPECT_EQ(grown.at(1, 0), source.at(0, 0));
    EXPECT_EQ(grown.at(2, 1), source.at(1, 0));
    EXPECT_EQ(grown.at(3, 2), source.at(1, 1));
}

}  // namespace
}  // namespace pix
