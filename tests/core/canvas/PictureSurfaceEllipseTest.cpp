/*
 * Tests PictureSurface::drawEllipse, whose radius argument is the larger radius and whose aspect
 * is the vertical radius over the horizontal one. Outlines are compared as sets of red pixels
 * against art, against their own transpose, or through eightConnected and hasDoubledCorner. Cases
 * sweep whole and half radii, degenerate, invalid and huge arguments, and a scaled surface.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>
#include <utility>

#include "support/SurfaceArt.h"
#include "canvas/PictureSurface.h"

namespace pix {
namespace {

using surfaceart::art;
using surfaceart::Legend;

// Red marks the outline and blue the solid fill, so outlineOf can pick the outline out by colour.
const Legend kLegend{{{'.', kWhite}, {'#', kRed}, {'o', kBlue}}};

using Pixels = std::set<std::pair<int, int>>;

// Collects the coordinates of every red pixel, which is the outline in these tests.
Pixels outlineOf(const PictureSurface& s) {
    Pixels found;
    for (int y = 0; y < s.pixelHeight(); ++y)
        for (int x = 0; x < s.pixelWidth(); ++x)
            if (s.drawing().at(x, y) == kRed) found.insert({x, y});
    return found;
}

// Walks from one pixel across all eight neighbours with an explicit stack; the set is connected
// when the walk reaches every pixel, and an empty set counts as connected.
bool eightConnected(const Pixels& pixels) {
    if (pixels.empty()) return true;
    Pixels seen{*pixels.begin()};
    std::vector<std::pair<int, int>> pending{*pixels.begin()};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (pixels.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second) pending.push_back({x + dx, y + dy});
    }
    return seen.size() == pixels.size();
}

// A pixel with an outline neighbour both beside it and above or below it doubles the line.
bool hasDoubledCorner(const Pixels& pixels) {
    for (auto [x, y] : pixels) {
        const bool side = pixels.count({x - 1, y}) || pixels.count({x + 1, y});
        const bool vertical = pixels.count({x, y - 1}) || pixels.count({x, y + 1});
        if (side && vertical) return true;
    }
    return false;
}

TEST(PictureSurfaceEllipse, RadiiFourAndTwoReachTheirExtremesExactly) {
    PictureSurface s(21, 21);
    // Aspect 0.5 gives horizontal radius 4 and vertical radius 2: the window from (5,7) shows
    // extremes at x 6 and 14 and y 8 and 12.
    s.drawEllipse(10, 10, 4, kRed, 0.5);
    EXPECT_EQ(art(s.drawing(), kLegend, 5, 7, 11, 7), (std::vector<std::string>{
                                                          "...........",
                                                          "...#####...",
                                                          "..#.....#..",
                                                          ".#.......#.",
                                                          "..#.....#..",
                                                          "...#####...",
                                                          "...........",
                                                      }));
    PictureSurface tall(21, 21);
    tall.drawEllipse(10, 10, 4, kRed, 2.0);
    Pixels transposed;
    // Swapping x and y of the flat outline must give the tall one exactly.
    for (auto [x, y] : outlineOf(s)) transposed.insert({y, x});
    EXPECT_EQ(outlineOf(tall), transposed) << "vertical radius 4, horizontal 2 is the same figure turned";
}

TEST(PictureSurfaceEllipse, SolidFillPaintsTheInsideInFillColorAndTheOutlineInTheColour) {
    PictureSurface s(21, 21);
    s.fillStyle = FillStyle::Solid;
    s.fillColor = kBlue;
    // Solid fill paints the inside in fillColor while the outline keeps the colour argument.
    s.drawEllipse(10, 10, 4, kRed, 0.5);
    EXPECT_EQ(art(s.drawing(), kLegend, 5, 7, 11, 7), (std::vector<std::string>{
                                                          "...........",
                                                          "...#####...",
                                                          "..#ooooo#..",
                                                          ".#ooooooo#.",
                                                          "..#ooooo#..",
                                                          "...#####...",
                                                          "...........",
                                                      }));
}

TEST(PictureSurfaceEllipse, OutlinesAreThinGapFreeAndSymmetric) {
    for (int rx = 0; rx <= 14; ++rx) {
        for (int ry = 0; ry <= 14; ++ry) {
            PictureSurface s(31, 31);
            const double r = std::max(rx, ry);
            // r is the larger radius and aspect is ry / rx; with rx 0 the aspect 1e9 makes the
            // horizontal radius r / 1e9, near zero, and two zero radii use aspect 0.
            const double aspect = rx == 0 ? (ry == 0 ? 0.0 : 1e9) : double(ry) / rx;
            s.drawEllipse(15, 15, r, kRed, aspect);
            const Pixels pixels = outlineOf(s);
            ASSERT_TRUE(eightConnected(pixels)) << rx << "x" << ry;
            ASSERT_FALSE(hasDoubledCorner(pixels)) << rx << "x" << ry;
            int left = 99, right = -1, top = 99, bottom = -1;
            for (auto [x, y] : pixels) {
                // Mirroring about centre 15 maps x to 30 - x and y to 30 - y; each outline pixel
                // needs both mirrors present.
                ASSERT_TRUE(pixels.count({30 - x, y}) && pixels.count({x, 30 - y})) << rx << "x" << ry;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
            // The outline must reach exactly the centre plus and minus each radius.
            EXPECT_EQ(left, 15 - rx) << rx << "x" << ry;
            EXPECT_EQ(right, 15 + rx) << rx << "x" << ry;
            EXPECT_EQ(top, 15 - ry) << rx << "x" << ry;
            EXPECT_EQ(bottom, 15 + ry) << rx << "x" << ry;
        }
    }
}

TEST(PictureSurfaceEllipse, AHalfRadiusDrawsLikeTheWholeRadiusBelowIt) {
    // A dragged box of odd width has a half radius; an ellipse centred on a pixel can only
    // be symmetric with whole radii, so the figure stays inside the dragged box.
    struct Case {
        double r, aspect;
        double wholeR, wholeAspect;
    };
    // Radius 2.5 with aspect 0.4 has vertical radius 1, matching radius 2 with aspect 0.5; 3.5
    // with 3/7 has radii 3.5 and 1.5, drawn as 3 and 1.
    const Case cases[] = {{2.5, 0.4, 2, 0.5}, {3.5, 3.0 / 7.0, 3, 1.0 / 3.0}, {3.5, 7.0 / 3.0, 3, 3.0}, {0.5, 0, 0, 0}};
    for (const auto& c : cases) {
        PictureSurface half(21, 21), whole(21, 21);
        half.drawEllipse(10, 10, c.r, kRed, c.aspect);
        whole.drawEllipse(10, 10, c.wholeR, kRed, c.wholeAspect);
        EXPECT_EQ(outlineOf(half), outlineOf(whole)) << c.r << " aspect " << c.aspect;
    }
    PictureSurface s(9, 5);
    // Horizontal radius 2 and vertical radius 1: the whole radii below 2.5 and 1.
    s.drawEllipse(4, 2, 2.5, kRed, 0.4);
    EXPECT_EQ(art(s.drawing(), kLegend), (std::vector<std::string>{
                                             ".........",
                                             "...###...",
                                             "..#...#..",
                                             "...###...",
                                             ".........",
                                         }));
}

TEST(PictureSurfaceEllipse, DegenerateRadiiGiveALineOrTheCentrePixel) {
    PictureSurface line(9, 3);
    // Aspect 0 gives a vertical radius of 0, so the outline is one row from 4 - 3 to 4 + 3.
    line.drawEllipse(4, 1, 3, kRed, 0);
    EXPECT_EQ(art(line.drawing(), kLegend), (std::vector<std::string>{".........", ".#######.", "........."}));
    PictureSurface dot(3, 3);
    dot.fillStyle = FillStyle::Solid;
    dot.fillColor = kBlue;
    // A zero radius paints only the centre, in the outline colour rather than fillColor.
    dot.drawEllipse(1, 1, 0, kRed, 0);
    EXPECT_EQ(art(dot.drawing(), kLegend), (std::vector<std::string>{"...", ".#.", "..."}));
}

TEST(PictureSurfaceEllipse, InvalidArgumentsDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row is x, y, radius and aspect: a negative aspect or radius, or a NaN or infinite
    // centre, radius or aspect, must leave the surface white.
    const double args[][4] = {{5, 5, 3, -0.5}, {5, 5, -2, 1}, {nan, 5, 3, 1}, {5, inf, 3, 1}, {5, 5, nan, 1}, {5, 5, 3, inf}};
    for (const auto& a : args) {
        PictureSurface s(11, 11);
        s.drawEllipse(a[0], a[1], a[2], kRed, a[3]);
        EXPECT_TRUE(outlineOf(s).empty()) << a[0] << " " << a[1] << " " << a[2] << " " << a[3];
    }
}

TEST(PictureSurfaceEllipse, HugeRadiiOnlyTouchTheSurface) {
    PictureSurface s(64, 64);
    s.fillStyle = FillStyle::Solid;
    s.fillColor = kBlue;
    // The whole surface lies inside the circle, so solid fill covers it and no outline pixel
    // lands.
    s.drawEllipse(32, 32, 1e12, kRed, 1);
    EXPECT_TRUE(outlineOf(s).empty()) << "the outline lies far outside";
    EXPECT_EQ(s.getPixel(0, 0), kBlue);
    PictureSurface edge(64, 64);
    // Radius 1e6 with aspect 1e-6 gives vertical radius 1, so the outline crosses the surface as
    // rows 31 and 33 with the unfilled inside between.
    edge.drawEllipse(0, 32, 1e6, kRed, 1e-6);
    EXPECT_EQ(edge.getPixel(63, 31), kRed) << "a flat ellipse through the surface";
    EXPECT_EQ(edge.getPixel(63, 33), kRed);
    EXPECT_EQ(edge.getPixel(63, 32), kWhite);
}

TEST(PictureSurfaceEllipse, ScaledSurfaceMapsCentreAndRadii) {
    PictureSurface canvas(40, 20);
    canvas.setScale(20, 10);
    canvas.drawEllipse(10, 5, 2, kRed, 0.5);  // radii of 4 and 2 pixels around pixel (20, 10)
    const Pixels pixels = outlineOf(canvas);
    EXPECT_TRUE(pixels.count({16, 10}) && pixels.count({24, 10}) && pixels.count({20, 8}) && pixels.count({20, 12}));
    // One pixel beyond each extreme stays clear, so the mapped radii are not widened.
    EXPECT_FALSE(pixels.count({15, 10}) || pixels.count({25, 10}) || pixels.count({20, 7}));
}

}  // namespace
}  // namespace pix
