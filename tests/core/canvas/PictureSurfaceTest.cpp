/*
 * Tests PictureSurface's pixel access, logical-to-pixel scaling, its two layers, and its line, box
 * and text drawing. A surface keeps a drawing and a committed picture: drawing calls change the
 * drawing, commit copies it into the committed picture and clearDrawing copies it back, while
 * setPicture, clearPicture and resize set both. Logical coordinates map to pixels by flooring the
 * scaled value, and anything off the surface is dropped.
 */
#include "canvas/PictureSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "support/SurfaceArt.h"
#include "canvas/GlyphMask.h"

namespace pix {
namespace {

using surfaceart::art;
using surfaceart::Legend;

const Legend kLegend{{{'.', kWhite}, {'#', kBlack}, {'r', kRed}, {'b', kBlue}}};

// Returns the coordinates of every pixel of colour c in the drawing layer.
std::set<std::pair<int, int>> pixelsOf(const PictureSurface& s, Color c) {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < s.pixelHeight(); ++y)
        for (int x = 0; x < s.pixelWidth(); ++x)
            if (s.drawing().at(x, y) == c) found.insert({x, y});
    return found;
}

TEST(PictureSurfaceAccess, ReadsOutsideGiveNoColourAndWritesOutsideAreDropped) {
    PictureSurface s(4, 3);
    s.setPixel(1, 2, kRed);
    EXPECT_EQ(s.getPixel(1, 2), kRed);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [x, y] : {std::pair{-1.0, 0.0}, {0.0, -1.0}, {4.0, 0.0}, {0.0, 3.0}, {-0.5, 1.0}, {nan, 1.0},
                        {1e300, 1.0}, {-1e300, 1.0}}) {
        // Each point falls outside: -0.5 floors to column -1, and NaN and ±1e300 are outside too;
        // the writes there must be dropped.
        EXPECT_EQ(s.getPixel(x, y), kNoColor) << x << "," << y;
        s.setPixel(x, y, kBlue);
    }
    EXPECT_TRUE(pixelsOf(s, kBlue).empty());
}

TEST(PictureSurfaceAccess, NonIntegerScaleMapsByFloor) {
    // 320 logical units on 357 pixels: a cell of 10 units is 11.15 pixels wide.
    PictureSurface s(357, 259);
    s.setScale(320, 320);
    EXPECT_EQ(s.pixelX(0), 0);
    // 10 * 357 / 320 = 11.16 floors to 11, 20 gives 22.3 and so 22, and 320 reaches 357, one past
    // the last pixel.
    EXPECT_EQ(s.pixelX(10), 11);
    EXPECT_EQ(s.pixelX(20), 22);
    EXPECT_EQ(s.pixelX(319.99), 356);
    EXPECT_EQ(s.pixelX(320), 357);
    // Vertically, 10 * 259 / 320 = 8.09 floors to 8.
    EXPECT_EQ(s.pixelY(10), 8);
    // 1.2 * 5 is 5.999...: the small tolerance keeps such products on the intended pixel.
    PictureSurface unit(6, 6);
    unit.setScale(1.2, 1.2);
    EXPECT_EQ(unit.pixelX(1.2), 6);
    // With 5 pixels per unit, 0.2 * 3 units maps to pixel 3.
    EXPECT_EQ(unit.pixelX(0.2 * 3), 3);
}

TEST(PictureSurfaceAccess, FilledCellsTileAZoomedCanvasWithoutGaps) {
    // The canvas render: one filled box per image pixel, both corners included, later
    // cells overwriting the shared edge.
    PictureSurface canvas(357, 259);
    canvas.setScale(16 * 20, 16 * 20);
    const auto colourOf = [](int i, int j) { return rgb(i, j, 7); };
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) canvas.drawBox(i * 20, j * 20, i * 20 + 20, j * 20 + 20, colourOf(i, j), true);
    for (int y = 0; y < canvas.pixelHeight(); ++y)
        for (int x = 0; x < canvas.pixelWidth(); ++x) {
            // A pixel shows the cell under its right (bottom) end: the cell that starts in it.
            const int i = static_cast<int>(std::floor(((x + 1) * 320.0 / 357 - 1e-9) / 20));
            const int j = static_cast<int>(std::floor(((y + 1) * 320.0 / 259 - 1e-9) / 20));
            ASSERT_EQ(canvas.drawing().at(x, y), colourOf(i, j)) << x << "," << y;
        }
}

TEST(PictureSurfaceLayers, ClearDrawingCommitAndSnapshotKeepTheirOwnCopies) {
    PictureSurface s(3, 2);
    s.setPixel(0, 0, kRed);
    // setPixel writes only the drawing, so the committed picture is still white.
    EXPECT_EQ(s.committed().at(0, 0), kWhite);
    s.commit();
    s.setPixel(1, 0, kBlue);
    const Image before = s.snapshot();
    // clearDrawing brings back the committed red at (0,0) and drops the uncommitted blue at (1,0).
    s.clearDrawing();
    EXPECT_EQ(s.getPixel(0, 0), kRed);
    EXPECT_EQ(s.getPixel(1, 0), kWhite);
    EXPECT_EQ(before.at(1, 0), kBlue) << "a snapshot must not follow later changes";
    s.setPixel(2, 1, kBlue);
    // The layers stay separate after clearDrawing: new drawing doesn't reach the committed
    // picture.
    EXPECT_EQ(s.committed().at(2, 1), kWhite);
}

TEST(PictureSurfaceLayers, SetPictureKeepsTheSurfaceSizeAndFillsTheRestWithBackColor) {
    PictureSurface s(3, 3);
    s.backColor = kBlue;
    const Image small = surfaceart::imageFromArt({"rr", "##"}, kLegend);
    // The 2 by 2 picture lands in the top left; the rest of the 3 by 3 surface takes backColor, in
    // both layers.
    s.setPicture(small);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"rrb", "##b", "bbb"}));
    EXPECT_EQ(s.committed(), s.drawing());
    const Image big = surfaceart::imageFromArt({"r#r#", "#r#r", "r#r#", "####"}, kLegend);
    // A larger picture is cropped to the surface's 3 by 3.
    s.setPicture(big);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"r#r", "#r#", "r#r"}));
    s.clearPicture();
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"bbb", "bbb", "bbb"}));
    EXPECT_EQ(s.committed(), s.drawing());
}

TEST(PictureSurfaceLayers, ClearedPictureIsTheBackColorOfThatMoment) {
    PictureSurface s(2, 2);
    s.setPixel(0, 0, kRed);
    s.commit();
    s.backColor = kBlue;
    s.clearPicture();
    s.backColor = kRed;  // later changes of backColor do not reach the cleared picture
    s.setPixel(1, 1, kBlack);
    // clearDrawing restores blue, the backColor when clearPicture ran, not the red set afterwards.
    s.clearDrawing();
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"bb", "bb"}));
    s.setPixel(1, 1, kBlack);
    EXPECT_EQ(art(s.committed(), kLegend), (std::vector<std::string>{"bb", "bb"}));
    s.clearPicture();
    // This clearPicture uses red; resizing to 3 by 1 keeps columns 0 and 1 and fills new column 2
    // with backColor, also red.
    s.resize(3, 1);
    EXPECT_EQ(art(s.committed(), kLegend), (std::vector<std::string>{"rrr"}));
    s.setPixel(2, 0, kBlack);
    s.commit();
    s.clearDrawing();
    // A committed pixel survives clearDrawing.
    EXPECT_EQ(s.getPixel(2, 0), kBlack);
}

TEST(PictureSurfaceLayers, ResizeKeepsPixelsInPlaceAndAPixelScaleFollows) {
    PictureSurface s(2, 2);
    s.setPixel(1, 1, kRed);
    s.commit();
    s.backColor = kBlue;
    // Growing 2 by 2 to 3 by 3 keeps (1,1) red and fills the new right column and bottom row with
    // backColor blue in both layers.
    s.resize(3, 3);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"..b", ".rb", "bbb"}));
    EXPECT_EQ(s.committed(), s.drawing());
    // With no scale chosen, the logical width follows the pixel width.
    EXPECT_EQ(s.scaleWidth(), 3);
    EXPECT_EQ(s.getPixel(2, 2), kBlue);

    PictureSurface canvas(100, 100);
    canvas.setScale(320, 320);
    canvas.resize(200, 50);
    EXPECT_EQ(canvas.scaleWidth(), 320) << "a chosen scale stays";
    // 160 units on 200 pixels with scale 320 give 160 * 200 / 320 = 100.
    EXPECT_EQ(canvas.pixelX(160), 100);
}

// One drawLine call: its end points and the exact set of red pixels it must leave.
struct LineCase {
    const char* name;
    double x1, y1, x2, y2;
    std::set<std::pair<int, int>> expected;
};

TEST(PictureSurfaceLine, CoversTheFirstEndButNotTheSecond) {
    // A line starts on the floor of its first point and stops one pixel short of the second; in
    // 'same pixel' both ends floor to (5,5), so nothing is drawn.
    const LineCase cases[] = {
        {"rightwards", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"leftwards", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {"downwards", 1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}}},
        {"upwards", 1, 4, 1, 1, {{1, 4}, {1, 3}, {1, 2}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
        {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {"one step", 5, 5, 6, 5, {{5, 5}}},
        {"same pixel", 5.2, 5.7, 5.9, 5.1, {}},
    };
    for (const auto& c : cases) {
        PictureSurface s(8, 8);
        s.drawLine(c.x1, c.y1, c.x2, c.y2, kRed);
        EXPECT_EQ(pixelsOf(s, kRed), c.expected) << c.name;
    }
}

TEST(PictureSurfaceLine, SteepAndShallowLinesHaveNoGaps) {
    for (auto [x2, y2] : {std::pair{7, 19}, {19, 7}, {-13, 5}, {3, -17}}) {
        PictureSurface s(40, 40);
        s.drawLine(20, 20, 20 + x2, 20 + y2, kRed);
        const auto pixels = pixelsOf(s, kRed);
        // With the far end left out, a line covers as many pixels as its longer side, e.g. 19 for
        // (7,19).
        EXPECT_EQ(pixels.size(), static_cast<size_t>(std::max(std::abs(x2), std::abs(y2))));
        // Every pixel but the last has a neighbour one step further along the long axis.
        for (auto [x, y] : pixels) {
            // The last pixel is the one a single step from the excluded end.
            const bool isLast = std::max(std::abs(x - 20 - x2), std::abs(y - 20 - y2)) == 1;
            bool hasNext = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((dx || dy) && pixels.count({x + dx, y + dy}) &&
                        std::max(std::abs(x + dx - 20 - x2), std::abs(y + dy - 20 - y2)) <
                            std::max(std::abs(x - 20 - x2), std::abs(y - 20 - y2)))
                        hasNext = true;
            EXPECT_TRUE(isLast || hasNext) << x << "," << y;
        }
    }
}

TEST(PictureSurfaceLine, GridLinesOnAZoomedCanvasHitExactlyOneRowOrColumn) {
    PictureSurface canvas(357, 259);
    // 48 cells of 7 units on 357 by 259 pixels; each grid line at k * 7 must land on exactly one
    // pixel row or column.
    canvas.setScale(48 * 7, 48 * 7);
    for (int k = 0; k <= 48; ++k) {
        canvas.clearPicture();
        // The line runs from 0 to 336 units; 336 maps to pixel 357 and is excluded, leaving all
        // 357 columns.
        canvas.drawLine(0, k * 7, 336, k * 7, kRed);
        const auto pixels = pixelsOf(canvas, kRed);
        std::set<int> rows;
        for (auto [x, y] : pixels) rows.insert(y);
        // k = 48 puts y at 336, which maps to pixel 259, just below the surface.
        if (k == 48) {
            EXPECT_TRUE(pixels.empty()) << "the closing line lies just past the last row";
            continue;
        }
        ASSERT_EQ(rows.size(), 1u) << k;
        EXPECT_EQ(pixels.size(), 357u) << k;
        canvas.clearPicture();
        canvas.drawLine(k * 7, 0, k * 7, 336, kRed);
        std::set<int> columns;
        for (auto [x, y] : pixelsOf(canvas, kRed)) columns.insert(x);
        ASSERT_EQ(columns.size(), 1u) << k;
    }
}

TEST(PictureSurfaceLine, WidePenIsASquareAndFarEndsAreClipped) {
    PictureSurface s(8, 8);
    s.drawWidth = 3;
    // Each step of the line from x 2 to 4 stamps a 3 by 3 square, giving columns 1 to 5 and rows 3
    // to 5.
    s.drawLine(2, 4, 5, 4, kRed);
    EXPECT_EQ(art(s.drawing(), kLegend, 0, 2, 8, 5),
              (std::vector<std::string>{"........", ".rrrrr..", ".rrrrr..", ".rrrrr..", "........"}));
    PictureSurface far(8, 8);
    far.drawLine(-1e12, -1e12, 1e12, 1e12, kRed);
    // Only the 8 pixels of the diagonal that lie on the surface are drawn.
    EXPECT_EQ(pixelsOf(far, kRed).size(), 8u);
}

TEST(PictureSurfaceBox, CornersInAnyOrderGiveTheSameBox) {
    const std::pair<std::pair<int, int>, std::pair<int, int>> orders[] = {
        {{1, 1}, {4, 3}}, {{4, 3}, {1, 1}}, {{4, 1}, {1, 3}}, {{1, 3}, {4, 1}}};
    for (bool filled : {true, false}) {
        for (const auto& [a, b] : orders) {
            PictureSurface s(6, 5);
            // Both corners are included in any order, so every call covers x 1 to 4 and y 1 to 3.
            s.drawBox(a.first, a.second, b.first, b.second, kRed, filled);
            const std::vector<std::string> expected =
                filled ? std::vector<std::string>{"......", ".rrrr.", ".rrrr.", ".rrrr.", "......"}
                       : std::vector<std::string>{"......", ".rrrr.", ".r..r.", ".rrrr.", "......"};
            EXPECT_EQ(art(s.drawing(), kLegend), expected) << a.first << "," << a.second << " filled " << filled;
        }
    }
}

TEST(PictureSurfaceBox, OutlineInsideFollowsFillStyle) {
    PictureSurface s(5, 4);
    s.fillColor = kBlue;
    // By default the outline's inside is left as it was; with FillStyle::Solid it is painted in
    // fillColor.
    s.drawBox(0, 0, 4, 3, kRed, false);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"rrrrr", "r...r", "r...r", "rrrrr"}));
    s.fillStyle = FillStyle::Solid;
    s.drawBox(0, 0, 4, 3, kRed, false);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"rrrrr", "rbbbr", "rbbbr", "rrrrr"}));
    PictureSurface wide(6, 6);
    wide.drawWidth = 2;
    // A width-2 outline keeps the box's outer edge and adds one pixel on its inside.
    wide.drawBox(0, 0, 5, 5, kBlue, false);
    EXPECT_EQ(art(wide.drawing(), kLegend),
              (std::vector<std::string>{"bbbbbb", "bbbbbb", "bb..bb", "bb..bb", "bbbbbb", "bbbbbb"}))
        << "a wide outline grows inwards";
    s.clearPicture();
    s.drawBox(3, 2, 3, 2, kRed, false);
    EXPECT_EQ(pixelsOf(s, kRed), (std::set<std::pair<int, int>>{{3, 2}})) << "a one-pixel box is its corner";
}

TEST(PictureSurfaceText, SetsPixelsOfHalfCoverageOrMoreInForeColor) {
    PictureSurface s(6, 4);
    s.foreColor = kRed;
    // GlyphMask is width, height and row-major coverage: values of 128 or more paint, so 255 and
    // 128 set (2,1) and (4,1), 127 does not, and 200 sets (3,2).
    s.drawText(2, 1, GlyphMask{3, 2, {255, 127, 128, 0, 200, 10}});
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{"......", "..r.r.", "...r..", "......"}));

    s.clearPicture();
    // The two bytes cover the first row's first two pixels, (4,3) and (5,3).
    s.drawText(4, 3, GlyphMask{4, 4, {255, 255}});  // shorter than it claims: read as far as it goes
    EXPECT_EQ(pixelsOf(s, kRed), (std::set<std::pair<int, int>>{{4, 3}, {5, 3}}));
}

}  // namespace
}  // namespace pix
