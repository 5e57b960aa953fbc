/*
 * Tests CanvasZoom. It checks the zoom step table, that a zoom keeps the cell under the pointer in
 * place, that scrolling is clamped to the canvas edge, that a small canvas is centred, and that a
 * zoom chosen for one image size is remembered for that size.
 */
#include <gtest/gtest.h>

#include "canvas/CanvasZoom.h"

namespace pix {
namespace {

// The known steps include 1, 2, 4, 6, 8, 16, 24, 48 and 64. A cell between two steps goes to its
// neighbours, so 20 gives 24 and 16. The ends stay put: 1 below is 1, and 64 or more above is 64.
TEST(CanvasZoom, StepsGoFromAnyCellToTheNextStep) {
    const struct {
        int cell, above, below;
    } cases[] = {{1, 2, 1}, {3, 4, 2}, {5, 6, 4}, {6, 8, 4}, {7, 8, 6}, {20, 24, 16}, {64, 64, 48}, {100, 64, 64}};
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasZoom::stepAbove(c.cell), c.above) << c.cell;
        EXPECT_EQ(CanvasZoom::stepBelow(c.cell), c.below) << c.cell;
    }
}

// The canvas point under the pointer keeps its place across a zoom, within the limits of
// the canvas; a canvas that fits its view is centred.
TEST(CanvasZoom, ZoomKeepsThePointUnderThePointer) {
    CanvasZoom zoom;
    zoom.showImage(256, 256);
    zoom.layOut(800, 600, 257 * 4, 257 * 4, 4);
    zoom.scrollTo(100, 50);
    const double viewX = 300.5, viewY = 200.5;
    // The cell under the pointer is worked out at cell size 4, before the zoom.
    const double cellX = (viewX + zoom.scrollX()) / 4, cellY = (viewY + zoom.scrollY()) / 4;
    zoom.zoomTo(16, 4, viewX, viewY);
    EXPECT_EQ(zoom.chosenCell(), 16);
    zoom.layOut(800, 600, 256 * 16 + 1, 256 * 16 + 1, 16);
    EXPECT_NEAR((viewX - zoom.originX()) / 16, cellX, 1.0 / 16);
    EXPECT_NEAR((viewY - zoom.originY()) / 16, cellY, 1.0 / 16);

    // Near the far corner the offsets stop at the canvas's edge.
    zoom.zoomTo(64, 16, 799, 599);
    zoom.layOut(800, 600, 256 * 64 + 1, 256 * 64 + 1, 64);
    zoom.scrollBy(1 << 20, 1 << 20);
    // A huge scroll stops at the canvas minus the view: 16385 - 800 = 15585 across, and 16385 -
    // 600 down.
    EXPECT_EQ(zoom.scrollX(), 256 * 64 + 1 - 800);
    EXPECT_EQ(zoom.scrollY(), 256 * 64 + 1 - 600);
    EXPECT_EQ(zoom.originX(), -zoom.scrollX());

    zoom.zoomTo(1, 64, 10, 10);
    zoom.layOut(800, 600, 256, 256, 1);
    // A 256-pixel canvas fits the 800 x 600 view, so it is centred at (272, 172).
    EXPECT_EQ(zoom.originX(), (800 - 256) / 2);
    EXPECT_EQ(zoom.originY(), (600 - 256) / 2);
}

TEST(CanvasZoom, EachImageSizeKeepsItsZoomUntilTheDocumentChanges) {
    CanvasZoom zoom;
    zoom.showImage(16, 16);
    zoom.zoomTo(24, 10, 0, 0);
    zoom.showImage(32, 32);
    // A size never zoomed reads 0. Zooming to 0 clears the remembered zoom for the current size,
    // and forgetImages clears the zoom for every size.
    EXPECT_EQ(zoom.chosenCell(), 0);
    zoom.zoomTo(2, 10, 0, 0);
    zoom.showImage(16, 16);
    EXPECT_EQ(zoom.chosenCell(), 24);
    zoom.zoomTo(0, 24, 0, 0);
    EXPECT_EQ(zoom.chosenCell(), 0);
    zoom.showImage(32, 32);
    EXPECT_EQ(zoom.chosenCell(), 2);
    zoom.forgetImages();
    EXPECT_EQ(zoom.chosenCell(), 0);
}

}  // namespace
}  // namespace pix
