/*
 * Tests PictureSurface::floodFill, which replaces the 4-connected area of the seed colour around a
 * start point with fillColor. Cases cover a closed outline, a gap that is only diagonal, calls
 * that must change nothing, and areas large and winding enough to need a fill without deep
 * recursion.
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

const Legend kLegend{{{'.', kWhite}, {'#', kBlack}, {'r', kRed}}};

// Sets fillColor to red so filled pixels read back as 'r' in the art.
PictureSurface surfaceFrom(const std::vector<std::string>& rows) {
    PictureSurface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    s.setPicture(imageFromArt(rows, kLegend));
    s.fillColor = kRed;
    return s;
}

TEST(PictureSurfaceFill, FillsTheClosedOutlineInsideOnly) {
    PictureSurface s = surfaceFrom({
        "........",
        ".#####..",
        ".#...#..",
        ".#.#.#..",
        ".#####..",
        "........",
    });
    // The seed kWhite matches the start pixel (2,2); the lone black pixel at (3,3) inside stays as
    // it is.
    s.floodFill(2, 2, kWhite);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{
                                             "........",
                                             ".#####..",
                                             ".#rrr#..",
                                             ".#r#r#..",
                                             ".#####..",
                                             "........",
                                         }));
}

TEST(PictureSurfaceFill, ADiagonalGapDoesNotLeak) {
    // Fill is 4-connected: pixels that touch only at a corner are separate areas, so an
    // outline drawn as an 8-connected line (lines and ellipses) holds the fill.
    PictureSurface s = surfaceFrom({
        "..#..",
        ".#.#.",
        "#...#",
        ".#.#.",
        "..#..",
    });
    s.floodFill(2, 2, kWhite);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{
                                             "..#..",
                                             ".#r#.",
                                             "#rrr#",
                                             ".#r#.",
                                             "..#..",
                                         }));
}

TEST(PictureSurfaceFill, NothingChangesForAWrongSeedAnOutsidePointOrTheSameColour) {
    const std::vector<std::string> rows{"..#", ".##", "..."};
    struct Case {
        const char* name;
        int x, y;
        Color seed, fill;
    };
    // floodFill must change nothing when the start pixel is not the seed colour, lies off the
    // surface, or when fillColor equals the seed.
    const Case cases[] = {
        {"seed differs from the pixel", 0, 0, kBlack, kRed},
        {"left of the surface", -1, 0, kWhite, kRed},
        {"below the surface", 0, 3, kWhite, kRed},
        {"fill colour equals the seed", 0, 0, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        PictureSurface s = surfaceFrom(rows);
        s.fillColor = c.fill;
        s.floodFill(c.x, c.y, c.seed);
        EXPECT_EQ(art(s.drawing(), kLegend), rows) << c.name;
    }
}

TEST(PictureSurfaceFill, LargeAndWindingAreasFillWithoutDeepRecursion) {
    // A serpentine corridor: every row is joined to the next at alternating ends.
    const int n = 2000;
    PictureSurface s(n, n);
    s.fillColor = kRed;
    for (int y = 1; y < n; y += 2) {
        // Wall rows are the odd y; drawLine stops before x = n, so it covers columns 0 to n - 1
        // before one pixel is reopened.
        s.drawLine(0, y, n, y, kBlack);
        // Row 1 has (1 / 2) % 2 = 0, so its gap is at the right end; row 3 gives 1 and opens at
        // the left, and so on.
        s.setPixel((y / 2) % 2 == 0 ? n - 1 : 0, y, kWhite);
    }
    s.floodFill(0, 0, kWhite);
    // Row n - 2 is reached only by passing every gap, while wall pixel (5,1) keeps its black.
    EXPECT_EQ(s.getPixel(n - 1, n - 2), kRed);
    EXPECT_EQ(s.getPixel(n / 2, n - 2), kRed);
    EXPECT_EQ(s.getPixel(5, 1), kBlack);

    PictureSurface open(n, n);
    open.fillColor = kRed;
    // An unobstructed 2000 by 2000 white surface must turn entirely red.
    open.floodFill(n / 2, n / 2, kWhite);
    EXPECT_EQ(open.drawing(), Image(n, n, kRed));
}

}  // namespace
}  // namespace pix
