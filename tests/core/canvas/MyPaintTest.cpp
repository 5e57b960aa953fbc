/*
 * Drives the editor's myPaint render through TestEditor and checks what lands on picContainer, the
 * zoomed canvas. One test sweeps document sides and window areas for the cell size, painted cells
 * and grid lines. One checks that only an exactly pink background switches to the pink grid and a
 * white preview frame. One checks that a pending document size change is applied on the next
 * render by stretching picReal.
 */
#include <gtest/gtest.h>

#include "support/TestEditor.h"

namespace pix::testing {
namespace {


TEST(MyPaint, CellsFillTheCanvasForEveryDocumentSide) {
    const struct {
        int side;
        int cell;
    } cases[] = {{16, 20}, {24, 13}, {32, 10}, {48, 7}, {64, 5}, {4, 80}};
    for (const auto& c : cases) {
        for (const auto& area : {std::pair{357, 259}, std::pair{1400, 1000}}) {
            TestEditor t(area.first, area.second);
            t.editor.setDocumentSize(c.side, c.side);
            t.editor.myPaint();
            const std::string what = std::to_string(c.side) + " on " + std::to_string(area.first);
            ASSERT_EQ(t.editor.state.cellWidth, c.cell) << what;
            ASSERT_EQ(t.editor.state.cellHeight, c.cell) << what;
            const int last = c.side - 1;
            t.editor.picReal.setPixel(last, last, kRed);
            t.editor.picReal.setPixel(0, last, kRed);
            // A second render is needed so the two red pixels set after the first one reach the
            // canvas.
            t.editor.myPaint();
            const PictureSurface& canvas = t.editor.picContainer;
            EXPECT_EQ(canvas.getPixel(t.cellX(last), t.cellY(last)), kRed) << what;
            EXPECT_EQ(canvas.getPixel(t.cellX(0), t.cellY(last)), kRed) << what;
            // Cell (1,1) was never painted, so it must stay transparent.
            EXPECT_EQ(canvas.getPixel(t.cellX(1), t.cellY(1)), t.transparent()) << what;
            // Grid lines at both outer edges of the last cell.
            const double far = static_cast<double>(c.side) * c.cell;
            EXPECT_EQ(canvas.getPixel(far, t.cellY(last)), kGridColor) << what;
            EXPECT_EQ(canvas.getPixel(0, t.cellY(last)), kGridColor) << what;
            EXPECT_EQ(canvas.getPixel(t.cellX(last), far), kGridColor) << what;
        }
    }
}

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
    // Any background other than kPinkGridColor keeps kGridColor and no white frame.
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.picContainer.backColor = c.background;
        t.editor.myPaint();
        EXPECT_EQ(t.editor.picContainer.getPixel(30, t.cellY(2)), c.grid) << c.background;
        EXPECT_EQ(t.editor.picContainer.getPixel(t.cellX(2), 40), c.grid) << c.background;
        EXPECT_EQ(t.editor.model.previewFrameWhite, c.whiteFrame) << c.background;
    }
}

TEST(MyPaint, AppliesAPendingSizeChangeByStretchingTheImage) {
    TestEditor t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) t.editor.picReal.setPixel(x, y, kRed);
    t.editor.setDocumentSize(16, 16);
    // setDocumentSize only marks the change; this render applies it and must clear resizeIt.
    t.editor.myPaint();
    EXPECT_FALSE(t.editor.state.resizeIt);
    EXPECT_EQ(t.editor.picReal.pixelWidth(), 16);
    // Column 7 stays red but column 8 does not, so the 16 red columns shrink to 8 when the picture
    // is stretched to 16 wide.
    EXPECT_EQ(t.pixel(7, 15), kRed);
    EXPECT_EQ(t.pixel(8, 0), t.transparent());
    EXPECT_EQ(t.editor.picContainer.getPixel(t.cellX(7), t.cellY(15)), kRed);
}

}  // namespace
}  // namespace pix::testing
