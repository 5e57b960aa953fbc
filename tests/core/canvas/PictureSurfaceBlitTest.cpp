/*
 * Exercises PictureSurface::blit and copyScaled on small surfaces built from character art,
 * reading results back as art. blit maps a destination rectangle onto a source rectangle in
 * logical units: negative extents mirror, sizes stretch by nearest neighbour, pixels combine by a
 * RasterOp, and anything outside either surface is dropped. copyScaled draws an Image, with -1
 * extents meaning the natural size or the rest of the picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SurfaceArt.h"
#include "canvas/PictureSurface.h"

namespace pix {
namespace {

using surfaceart::art;
using surfaceart::imageFromArt;
using surfaceart::Legend;

// Character-to-colour mapping used by imageFromArt and art in these tests.
const Legend kLegend{{{'.', kWhite}, {'#', kBlack}, {'r', kRed}, {'g', kGreen}, {'b', kBlue}}};

// Sizes the surface from the art, taking the width from the first row, then loads the picture into
// it.
PictureSurface surfaceFrom(const std::vector<std::string>& rows) {
    PictureSurface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    s.setPicture(imageFromArt(rows, kLegend));
    return s;
}

TEST(PictureSurfaceBlit, NegativeExtentsMirror) {
    const PictureSurface src = surfaceFrom({"rgb.", "#..."});
    struct Case {
        const char* name;
        double dx, dy, dw, dh, sx, sy, sw, sh;
        std::vector<std::string> expected;
    };
    // A negative width runs leftwards from its x, so x 3 with width -4 covers pixels 3 down to 0;
    // flipping both sides cancels out.
    const Case cases[] = {
        {"plain copy", 0, 0, 4, 2, 0, 0, 4, 2, {"rgb.", "#..."}},
        {"destination runs left", 3, 0, -4, 2, 0, 0, 4, 2, {".bgr", "...#"}},
        {"destination runs up", 0, 1, 4, -2, 0, 0, 4, 2, {"#...", "rgb."}},
        {"source runs left", 0, 0, 4, 2, 3, 0, -4, 2, {".bgr", "...#"}},
        {"both run left", 3, 0, -4, 2, 3, 0, -4, 2, {"rgb.", "#..."}},
    };
    for (const auto& c : cases) {
        PictureSurface dst(4, 2);
        dst.blit(c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, RasterOp::Copy);
        EXPECT_EQ(art(dst.drawing(), kLegend), c.expected) << c.name;
    }
}

TEST(PictureSurfaceBlit, StretchesByNearestNeighbourInLogicalUnits) {
    const PictureSurface src = surfaceFrom({"rg", "b#"});
    PictureSurface canvas(8, 4);
    canvas.setScale(4, 2);  // two pixels per unit
    // Destination units 1 to 3 become pixels 2 to 5, and each source pixel fills a 2 by 2 block.
    canvas.blit(1, 0, 2, 2, src, 0, 0, 2, 2, RasterOp::Copy);
    EXPECT_EQ(art(canvas.drawing(), kLegend), (std::vector<std::string>{
                                                  "..rrgg..",
                                                  "..rrgg..",
                                                  "..bb##..",
                                                  "..bb##..",
                                              }));
}

TEST(PictureSurfaceBlit, MaskAndThenSpriteLayAnImageWithHolesOverTheDestination) {
    // Where the pasted picture is transparent the mask is white and the sprite black, so
    // the destination shows through; elsewhere the mask clears it and the sprite paints.
    PictureSurface dst = surfaceFrom({"gggg", "gggg", "gggg"});
    const PictureSurface mask = surfaceFrom({"#.", ".#"});
    const PictureSurface sprite = surfaceFrom({"r#", "#b"});
    // At (2,1) the white mask keeps the green and ORing the sprite's black adds nothing; at (1,1)
    // the black mask clears it and the red shows.
    dst.blit(1, 1, 2, 2, mask, 0, 0, 2, 2, RasterOp::And);
    dst.blit(1, 1, 2, 2, sprite, 0, 0, 2, 2, RasterOp::Or);
    EXPECT_EQ(art(dst.drawing(), kLegend), (std::vector<std::string>{"gggg", "grgg", "ggbg"}));
}

TEST(PictureSurfaceBlit, PartsOutsideEitherSurfaceAreDropped) {
    const PictureSurface src = surfaceFrom({"rg", "b#"});
    PictureSurface dst(3, 3);
    // Only destination pixel (2,0) lies on the surface; it maps to source (0,1), the blue.
    dst.blit(2, -1, 2, 2, src, 0, 0, 2, 2, RasterOp::Copy);
    dst.blit(0, 2, 2, 1, src, 1, 1, 2, 1, RasterOp::Copy);  // second source column is outside
    // Pixel (0,2) reads source (1,1), black; pixel (1,2) would read source column 2 and stays
    // white.
    EXPECT_EQ(art(dst.drawing(), kLegend), (std::vector<std::string>{"..b", "...", "#.."}));
    // A huge stretch centred on the surface: only the surface's own pixels are visited,
    // and they all lie just past the middle, in the source's last pixel.
    dst.blit(-1e12, -1e12, 2e12, 2e12, src, 0, 0, 2, 2, RasterOp::Copy);
    EXPECT_EQ(art(dst.drawing(), kLegend), (std::vector<std::string>{"###", "###", "###"}));
}

TEST(PictureSurfaceBlit, OntoItselfReadsTheSurfaceAsItWas) {
    PictureSurface s = surfaceFrom({"rgb."});
    // Copying x 0..2 onto 1..3 must give rrgb; reading pixels already overwritten would give rrrr.
    s.blit(1, 0, 3, 1, s, 0, 0, 3, 1, RasterOp::Copy);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"rrgb"}));
}

TEST(PictureSurfaceCopyScaled, NaturalSizeStretchAndSourceRectangle) {
    const Image picture = imageFromArt({"rg", "b#"}, kLegend);
    struct Case {
        const char* name;
        double dx, dy, dw, dh;
        int sx, sy, sw, sh;
        std::vector<std::string> expected;
    };
    // Destination extents of -1 take the source rectangle's size; source extents of -1 run to the
    // picture's edge, so (1,1) with -1 is just the black pixel. Hanging over the edge, only (0,3)
    // lands, showing source (1,0).
    const Case cases[] = {
        {"natural size at an offset", 1, 1, -1, -1, 0, 0, -1, -1, {"....", ".rg.", ".b#.", "...."}},
        {"stretched to the whole surface", 0, 0, 4, 4, 0, 0, -1, -1, {"rrgg", "rrgg", "bb##", "bb##"}},
        {"one source pixel, natural", 3, 0, -1, -1, 1, 1, -1, -1, {"...#", "....", "....", "...."}},
        {"source column stretched", 0, 0, 1, 4, 1, 0, 1, -1, {"g...", "g...", "#...", "#..."}},
        {"hanging over the edge", -1, 3, -1, -1, 0, 0, -1, -1, {"....", "....", "....", "g..."}},
    };
    for (const auto& c : cases) {
        PictureSurface s(4, 4);
        s.copyScaled(picture, c.dx, c.dy, c.dw, c.dh, c.sx, c.sy, c.sw, c.sh);
        EXPECT_EQ(art(s.drawing(), kLegend), c.expected) << c.name;
    }
}

TEST(PictureSurfaceCopyScaled, ShrinksALargerPictureOntoASmallerSurface) {
    const Image picture = imageFromArt({"rrgg", "rrgg", "bb##", "bb##"}, kLegend);
    PictureSurface s(2, 2);
    // Each destination pixel takes one source pixel of its 2 by 2 block; the blocks are uniform,
    // so the art is the same whichever is chosen.
    s.copyScaled(picture, 0, 0, 2, 2);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"rg", "b#"}));
}

}  // namespace
}  // namespace pix
