/*
 * Tests how myPaint lays out and draws the zoomed canvas. The document side fixes the logical cell
 * size in state.cellWidth and cellHeight, and the canvas area fixes how many screen pixels a cell
 * gets. Grid lines are drawn only when a cell is big enough, and a pending size change is applied
 * by stretching picReal. The canvas keeps a changed rectangle, and takeChangedRect hands it over
 * and clears it. Tool reads go through getPixel in logical units, while pixelAt reads screen
 * pixels.
 */
#include <gtest/gtest.h>

#include <random>

#include "canvas/NumberRules.h"
#include "support/TestEditor.h"

namespace pix::testing {
namespace {

TEST(MyPaint, CellsFillTheCanvasForEveryDocumentSide) {
    const struct {
        int side;
        int cell;
    } cases[] = {{16, 20}, {24, 13}, {32, 10}, {48, 7}, {64, 5}, {4, 80}};
    // The expected logical cell is the same on both areas, and cell times side stays near 320
    // units: 24 × 13 = 312 and 48 × 7 = 336.
    for (const auto& c : cases) {
        for (const auto& area : {std::pair{357, 259}, std::pair{1400, 1000}}) {
            TestEditor t(area.first, area.second);
            t.editor.setDocumentSize(c.side, c.side);
            t.editor.myPaint();
            const std::string what = std::to_string(c.side) + " on " + std::to_string(area.first);
            ASSERT_EQ(t.editor.state.cellWidth, c.cell) << what;
            ASSERT_EQ(t.editor.state.cellHeight, c.cell) << what;
            const int last = c.side - 1;
            // The two red pixels sit in the last row, in the last and first columns, so both far
            // corners of the layout are checked.
            t.editor.picReal.setPixel(last, last, kRed);
            t.editor.picReal.setPixel(0, last, kRed);
            t.editor.myPaint();
            const ZoomedCanvas& canvas = t.editor.picContainer;
            EXPECT_EQ(canvas.getPixel(t.cellX(last), t.cellY(last)), kRed) << what;
            EXPECT_EQ(canvas.getPixel(t.cellX(0), t.cellY(last)), kRed) << what;
            EXPECT_EQ(canvas.getPixel(t.cellX(1), t.cellY(1)), t.transparent()) << what;
            // Grid lines at both outer edges of the last cell, where cells are large enough for them.
            if (!canvas.gridShown()) continue;
            const double far = static_cast<double>(c.side) * c.cell;
            EXPECT_EQ(canvas.getPixel(far, t.cellY(last)), kGridColor) << what;
            EXPECT_EQ(canvas.getPixel(0, t.cellY(last)), kGridColor) << what;
            EXPECT_EQ(canvas.getPixel(t.cellX(last), far), kGridColor) << what;
        }
    }
}

// The points at logical x 30 and y 40 are expected to land on grid lines, so they read the grid
// colour picked for the background.
TEST(MyPaint, OnlyAnExactlyPinkBackgroundGivesThePinkGridAndWhiteFrame) {
    const struct {
        Color background;
        Color grid;
        bool whiteFrame;
    } cases[] = {
        {kPinkGridColor, kPinkGridColor, true},
        {rgb(255, 192, 254), kGridColor, false},
        {rgb(197, 197, 197), kGridColor, false},
    };
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.picContainer.backColor = c.background;
        t.editor.myPaint();
        EXPECT_EQ(t.editor.picContainer.getPixel(30, t.cellY(2)), c.grid) << c.background;
        EXPECT_EQ(t.editor.picContainer.getPixel(t.cellX(2), 40), c.grid) << c.background;
        EXPECT_EQ(t.editor.model.previewFrameWhite, c.whiteFrame) << c.background;
    }
}

// The left half of the 32 × 32 picture is red. Stretching to 16 maps column 7 to source columns 14
// and 15, which are red, and column 8 to columns 16 and 17, which are not.
TEST(MyPaint, AppliesAPendingSizeChangeByStretchingTheImage) {
    TestEditor t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) t.editor.picReal.setPixel(x, y, kRed);
    t.editor.setDocumentSize(16, 16);
    t.editor.myPaint();
    // myPaint is what applies the pending resize, and it clears resizeIt once done.
    EXPECT_FALSE(t.editor.state.resizeIt);
    EXPECT_EQ(t.editor.picReal.pixelWidth(), 16);
    EXPECT_EQ(t.pixel(7, 15), kRed);
    EXPECT_EQ(t.pixel(8, 0), t.transparent());
    EXPECT_EQ(t.editor.picContainer.getPixel(t.cellX(7), t.cellY(15)), kRed);
}

// Every canvas pixel, as the tools read it, is a grid
// line on a cell border and its cell's colour elsewhere: at every zoom, and after cells
// painted directly by a stroke. Cells under six screen pixels have no grid lines at all.
TEST(MyPaint, EveryCanvasPixelIsItsCellOrAGridLine) {
    const struct {
        int width, height, areaWidth, areaHeight, cell;
    } cases[] = {{32, 32, 1400, 1000, 31}, {64, 64, 357, 259, 4}, {24, 40, 700, 570, 14}, {16, 64, 1000, 357, 5},
                 {4, 4, 357, 259, 64},     {64, 64, 140, 140, 2}, {64, 64, 66, 66, 1},    {256, 256, 3840, 2160, 8},
                 {256, 256, 1100, 1100, 4}, {256, 256, 1023, 1023, 3}, {200, 100, 420, 420, 2}, {96, 96, 300, 300, 3},
                 {256, 256, 300, 300, 1},  {256, 256, 100, 100, 1}};
    // A fixed seed makes the 40 random pixels the same on every run, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        TestEditor t(c.areaWidth, c.areaHeight);
        t.editor.setDocumentSize(c.width, c.height);
        for (int k = 0; k < 40; ++k) {
            const int x = static_cast<int>(random() % c.width);
            const int y = static_cast<int>(random() % c.height);
            t.editor.picReal.setPixel(x, y, rgb(random() % 256, random() % 256, random() % 256));
        }
        t.editor.myPaint();
        t.editor.paintCanvasCell(0, c.height - 1, kRed);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                                 std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight);
        const ZoomedCanvas& canvas = t.editor.picContainer;
        // cellPixels is screen pixels per cell, not the logical cellWidth. Each case's cell is the
        // largest that fits the area: 24x40 on 700x570 gives 14, because 40 × 14 + 1 = 561 fits
        // and 15 would need 601.
        const int cell = canvas.cellPixels();
        ASSERT_EQ(cell, c.cell) << what;
        const bool grid = cell >= ZoomedCanvas::kGridCellPixels;
        ASSERT_EQ(canvas.gridShown(), grid) << what;
        // With a grid there is one closing line past the last cell, so the canvas is one pixel
        // wider and higher than side × cell.
        ASSERT_EQ(canvas.pixelWidth(), c.width * cell + (grid ? 1 : 0)) << what;
        ASSERT_EQ(canvas.pixelHeight(), c.height * cell + (grid ? 1 : 0)) << what;
        // The fit is checked only when the picture is no larger than the area in pixels. 256 on a
        // 100 area still gets a cell of one and overflows.
        if (c.width <= c.areaWidth && c.height <= c.areaHeight) {
            ASSERT_LE(canvas.pixelWidth(), c.areaWidth) << what;
            ASSERT_LE(canvas.pixelHeight(), c.areaHeight) << what;
        }
        for (int py = 0; py < canvas.pixelHeight(); ++py) {
            for (int px = 0; px < canvas.pixelWidth(); ++px) {
                // Grid lines sit on the left and top pixel of every cell, so px = width × cell is
                // the closing line.
                const bool onGrid = grid && (px % cell == 0 || py % cell == 0);
                const Color cellColor = px / cell == 0 && py / cell == c.height - 1 ? kRed : t.pixel(px / cell, py / cell);
                const Color expected = onGrid ? kGridColor : cellColor;
                ASSERT_EQ(canvas.pixelAt(px, py), expected) << what << " at " << px << "," << py;
            }
        }
        // A tool's point in the middle of a cell reads that cell, wherever a cell has an inside.
        if (cell >= 3 || !grid) {
            EXPECT_EQ(canvas.getPixel(t.cellX(c.width - 1), t.cellY(0)), t.pixel(c.width - 1, 0)) << what;
        }
        // Logical points left of the canvas, or a whole cell past the closing edge, read kNoColor.
        EXPECT_EQ(canvas.getPixel(-1, 0), kNoColor) << what;
        EXPECT_EQ(canvas.getPixel(c.width * t.editor.state.cellWidth + t.editor.state.cellWidth, 0), kNoColor) << what;
    }
}

// The view turns each screen pixel into logical units; the pointer rule (Round(x) div cell)
// must give the cell under that pixel, whether a cell is one screen pixel or many times its
// logical units, and the closing grid lines and beyond are off the picture.
TEST(MyPaint, EveryScreenPixelOfACellLandsOnThatCell) {
    const struct {
        int width, height, areaWidth, areaHeight;
    } cases[] = {{256, 256, 3840, 2160}, {256, 256, 300, 300},  {256, 256, 600, 600}, {256, 256, 1024, 1024},
                 {256, 256, 1100, 1100}, {200, 100, 420, 420},  {96, 96, 300, 300},   {96, 96, 2160, 2160},
                 {32, 32, 1400, 1000},   {48, 48, 3840, 2160}, {64, 64, 357, 259},   {4, 4, 357, 259}};
    for (const auto& c : cases) {
        TestEditor t(c.areaWidth, c.areaHeight);
        t.editor.setDocumentSize(c.width, c.height);
        t.editor.myPaint();
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                                 std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight);
        const Editor& e = t.editor;
        // cell is screen pixels per cell, while cw and ch are logical units per cell. The check
        // says rounding the logical point to even and dividing by cw gives the same cell as
        // dividing the screen pixel by cell.
        const int cell = e.picContainer.cellPixels();
        const int cw = e.state.cellWidth;
        const int ch = e.state.cellHeight;
        for (int px = 0; px < c.width * cell; ++px) {
            const double x = e.logicalX(px);
            ASSERT_EQ(nearestEven(x) / cw, px / cell) << what << " at x " << px;
            ASSERT_TRUE(e.onCanvasPicture(x, 0)) << what << " at x " << px;
        }
        for (int py = 0; py < c.height * cell; ++py) {
            const double y = e.logicalY(py);
            ASSERT_EQ(nearestEven(y) / ch, py / cell) << what << " at y " << py;
            ASSERT_TRUE(e.onCanvasPicture(0, y)) << what << " at y " << py;
        }
        // beyond = 0 is the closing grid line itself, which must already count as off the picture.
        for (int beyond : {0, 1, 5}) {
            EXPECT_FALSE(e.onCanvasPicture(e.logicalX(c.width * cell + beyond), 0)) << what;
            EXPECT_FALSE(e.onCanvasPicture(0, e.logicalY(c.height * cell + beyond))) << what;
        }
        // Screen pixel −1 is just left of the opening line and also off the picture.
        EXPECT_FALSE(e.onCanvasPicture(e.logicalX(-1), 0)) << what;
    }
}

TEST(MyPaint, ANewLayoutRepaintsTheWholeCanvas) {
    TestEditor t(700, 570);
    t.editor.myPaint();
    ZoomedCanvas& canvas = t.editor.picContainer;
    // This discards what the first layout reported, so the next rectangle covers only what the
    // second myPaint changed.
    canvas.takeChangedRect();
    t.editor.setCanvasArea(400, 300);
    t.editor.myPaint();
    EXPECT_EQ(canvas.takeChangedRect(), (PixelRect{0, 0, canvas.pixelWidth(), canvas.pixelHeight()}));
    // A pink background changes the grid colour, so every line is redrawn and the whole canvas is
    // reported again.
    t.editor.picContainer.backColor = kPinkGridColor;
    t.editor.myPaint();
    EXPECT_EQ(canvas.takeChangedRect(), (PixelRect{0, 0, canvas.pixelWidth(), canvas.pixelHeight()}))
        << "a new grid colour shows on every line";
}

TEST(MyPaint, TheCanvasReportsOnlyTheChangedCellAsChanged) {
    TestEditor t;
    t.editor.myPaint();
    ZoomedCanvas& canvas = t.editor.picContainer;
    canvas.takeChangedRect();
    // A repaint with no change between calls must leave the rectangle empty.
    t.editor.myPaint();
    EXPECT_TRUE(canvas.takeChangedRect().empty()) << "nothing changed, nothing to repaint";

    t.editor.picReal.setPixel(3, 5, kRed);
    t.editor.myPaint();
    const PixelRect changed = canvas.takeChangedRect();
    // The cell with its own grid lines, nothing more.
    EXPECT_EQ(changed.x, canvas.pixelX(3 * t.editor.state.cellWidth));
    EXPECT_EQ(changed.y, canvas.pixelY(5 * t.editor.state.cellHeight));
    // The width bound allows two cells plus one pixel, room for the cell and its grid lines on
    // both sides.
    EXPECT_LE(changed.width, 2 * canvas.pixelX(t.editor.state.cellWidth) + 1);
    EXPECT_LE(changed.height, 2 * canvas.pixelY(t.editor.state.cellHeight) + 1);
}

}  // namespace
}  // namespace pix::testing
