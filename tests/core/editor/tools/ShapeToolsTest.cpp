/*
 * Drives the line, rectangle and ellipse tools through simulated presses, moves and releases, and
 * checks the pixels they leave, the preview shapes shown while dragging and the undo steps they
 * push. Cases that need a fresh canvas build their own TestEditor, while the preview checks use
 * the fixture's editor in canvas units. boundsOf and countColor are used together, so a box whose
 * area equals the red count is a solid box. The expected boxes fix the brush rule: a width of n
 * covers 2n - 1 cells, so widths 1, 2 and 3 cover 1, 3 and 5 cells.
 */
#include <gtest/gtest.h>

#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {


using LineToolTest = EditorFixture;

// A width-1 line from (2, 3) to (9, 3) covers columns 2 to 9 of row 3, which is 8 pixels. Width 2
// grows it by one cell on every side to {1, 2, 10, 4}, which is 10 x 3 = 30 pixels, so both end
// cells get the full brush.
TEST_F(LineToolTest, IncludesBothEndPixelsWithEveryBrushPass) {
    const struct {
        const char* width;
        PixelBox expected;
    } cases[] = {{"1", {2, 3, 9, 3}}, {"2", {1, 2, 10, 4}}};
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.fsCommand("ID-FS-Line", "");
        t.editor.fsCommand("IDC_FS_brushWidth", c.width);
        // Depth is read after the tool and width commands, so only the stroke is counted: one drag
        // must push exactly one undo step.
        const auto depth = t.editor.document.history().undoDepth();
        t.drag(2, 3, 9, 3);
        EXPECT_EQ(boundsOf(t.image(), kRed), c.expected) << "width " << c.width;
        const PixelBox& b = c.expected;
        // Equal area and red count prove the box is solid, with no gaps along the line or in the
        // brush passes.
        EXPECT_EQ(countColor(t.image(), kRed), (b.right - b.left + 1) * (b.bottom - b.top + 1)) << "width " << c.width;
        EXPECT_EQ(t.editor.document.history().undoDepth(), depth + 1);
        // After the release, the line flag and the rubber-band preview must both be cleared, or
        // the next press would start from stale state.
        EXPECT_FALSE(t.editor.state.tools.lineOKDraw);
        EXPECT_FALSE(t.editor.model.line2.visible);
    }
}

// The brush square is centred on the clicked cell: width 2 at (6, 7) spans columns 5 to 7 and rows
// 6 to 8.
TEST_F(LineToolTest, AClickWithoutMovingSetsThePixelOrBrushSquare) {
    const struct {
        const char* width;
        PixelBox expected;
    } cases[] = {{"1", {6, 7, 6, 7}}, {"2", {5, 6, 7, 8}}};
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.fsCommand("ID-FS-Line", "");
        t.editor.fsCommand("IDC_FS_brushWidth", c.width);
        t.click(6, 7);
        EXPECT_EQ(boundsOf(t.image(), kRed), c.expected) << "width " << c.width;
    }
}

// Width 3 covers 5 cells, so the preview pen is 5 cells wide in canvas units. The press, move and
// release here use canvas units rather than cells, and the release at (80, 44) falls in cell (8,
// 4).
TEST_F(LineToolTest, PreviewFollowsThePointerInTheHeldButtonsColour) {
    editor.fsCommand("ID-FS-Line", "");
    editor.fsCommand("IDC_FS_brushWidth", "3");
    editor.canvasPress(12, 13, kRightButton, 0);
    EXPECT_EQ(editor.model.line2.borderWidth, 5 * editor.state.cellWidth);
    editor.canvasMove(80, 44, kRightButton, 0);
    const LinePreview& line = editor.model.line2;
    EXPECT_TRUE(line.visible);
    EXPECT_EQ(line.x1, 12);
    EXPECT_EQ(line.y1, 13);
    EXPECT_EQ(line.x2, 80);
    EXPECT_EQ(line.y2, 44);
    // The right button paints with yellow, so the preview takes that colour.
    EXPECT_EQ(line.color, kYellow);
    editor.canvasRelease(80, 44, kRightButton, 0);
    EXPECT_FALSE(line.visible);
    EXPECT_EQ(t.pixel(8, 4), kYellow);
}

using RectangleToolTest = EditorFixture;

// The corners are normalised, so a backward drag gives the same image. The 10 x 6 outline has 2
// full rows of 10 plus 2 columns of 4 inner pixels, 28 in all, and its centre stays clear.
TEST_F(RectangleToolTest, DragDirectionDoesNotChangeTheOutline) {
    TestEditor forward;
    forward.editor.fsCommand("ID-FS-Rectangle", "");
    forward.drag(3, 4, 12, 9);
    TestEditor backward;
    backward.editor.fsCommand("ID-FS-Rectangle", "");
    backward.drag(12, 9, 3, 4);
    EXPECT_EQ(forward.image(), backward.image());
    EXPECT_EQ(boundsOf(forward.image(), kRed), (PixelBox{3, 4, 12, 9}));
    EXPECT_EQ(countColor(forward.image(), kRed), 2 * 10 + 2 * 4);
    EXPECT_EQ(forward.pixel(7, 6), forward.transparent());
}

// Moving up and left of the press gives left 20 and top 35, with a width of 50 - 20 = 30 and a
// height of 60 - 35 = 25. After the release, the outline covers cells 2 to 5 by 3 to 6.
TEST_F(RectangleToolTest, PreviewSpansFromThePressPointEitherWay) {
    editor.fsCommand("ID-FS-Rectangle", "");
    editor.canvasPress(50, 60, kRightButton, 0);
    editor.canvasMove(20, 35, kRightButton, 0);
    const ShapePreview& shape = editor.model.shape1;
    EXPECT_TRUE(shape.visible);
    EXPECT_EQ(shape.left, 20);
    EXPECT_EQ(shape.top, 35);
    EXPECT_EQ(shape.width, 30);
    EXPECT_EQ(shape.height, 25);
    EXPECT_EQ(shape.borderColor, kYellow);
    EXPECT_FALSE(shape.solid);
    editor.canvasRelease(20, 35, kRightButton, 0);
    EXPECT_FALSE(shape.visible);
    EXPECT_EQ(boundsOf(t.image(), kYellow), (PixelBox{2, 3, 5, 6}));
}

// 16 columns of 20 and 32 rows of 10 both span 320 units, so the cells are not square and each
// axis must map by its own cell size. The filled box of 10 x 20 = 200 pixels shows that the brush
// width is not added.
TEST(FilledRectangleTool, LandsUnderThePointerOnANonSquareDocument) {
    TestEditor t;
    t.editor.setDocumentSize(16, 32);
    t.editor.myPaint();
    ASSERT_EQ(t.editor.state.cellWidth, 20);
    ASSERT_EQ(t.editor.state.cellHeight, 10);
    t.editor.fsCommand("ID-FS-FilledRectangle", "");
    t.editor.fsCommand("IDC_FS_brushWidth", "3");  // ignored by the filled tools
    t.drag(11, 25, 2, 6);
    EXPECT_EQ(boundsOf(t.image(), kRed), (PixelBox{2, 6, 11, 25}));
    EXPECT_EQ(countColor(t.image(), kRed), 10 * 20);
}

using EllipseToolTest = EditorFixture;

// The ellipse is centred on the press cell and spans the drag distance. From (10, 10) to (18, 14)
// the half-extents are 4 and 2, which gives 6 to 14 by 8 to 12. Swapping the drag's axes swaps the
// box.
TEST_F(EllipseToolTest, FilledEllipseIsCentredOnThePressPixelWithTheDraggedRadii) {
    const struct {
        int toColumn, toRow;
        PixelBox expected;
    } cases[] = {{18, 14, {6, 8, 14, 12}}, {14, 18, {8, 6, 12, 14}}};
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.fsCommand("ID-FS-FilledEllipse", "");
        const auto depth = t.editor.document.history().undoDepth();
        t.drag(10, 10, c.toColumn, c.toRow);
        EXPECT_EQ(boundsOf(t.image(), kRed), c.expected) << c.toColumn << "," << c.toRow;
        EXPECT_EQ(t.pixel(10, 10), kRed);
        EXPECT_EQ(t.editor.document.history().undoDepth(), depth + 1);
        EXPECT_FALSE(t.editor.model.shape1.visible);
        EXPECT_FALSE(t.editor.state.tools.circleOKDraw);
    }
}

// (6, 10) and (10, 8) are the left and top extremes of the same box, while the centre stays
// see-through.
TEST_F(EllipseToolTest, OutlineHasTheSameExtentAndAnEmptyInside) {
    editor.fsCommand("ID-FS-Ellipse", "");
    t.drag(10, 10, 18, 14);
    EXPECT_EQ(boundsOf(t.image(), kRed), (PixelBox{6, 8, 14, 12}));
    EXPECT_EQ(t.pixel(10, 10), t.transparent());
    EXPECT_EQ(t.pixel(6, 10), kRed);
    EXPECT_EQ(t.pixel(10, 8), kRed);
}

// The drag of 40 across and 20 up gives a 40 x 20 oval. Its left is 100 - 20 = 80 and its top is
// 100 - 10 = 90.
TEST_F(EllipseToolTest, PreviewIsCentredOnThePressPoint) {
    editor.fsCommand("ID-FS-Ellipse", "");
    editor.canvasPress(100, 100, kLeftButton, 0);
    editor.canvasMove(140, 80, kLeftButton, 0);
    const ShapePreview& shape = editor.model.shape1;
    EXPECT_EQ(shape.width, 40);
    EXPECT_EQ(shape.height, 20);
    EXPECT_EQ(shape.left, 80);
    EXPECT_EQ(shape.top, 90);
    EXPECT_TRUE(shape.oval);
}

// A move of 6 units is less than one cell across, so the ellipse is dropped whatever the tool, the
// width or the vertical distance. No pixel changes and no undo step is pushed, yet the state flag
// and the preview are still reset.
TEST_F(EllipseToolTest, ADragNarrowerThanOneCellDrawsNothingAndPushesNothing) {
    const struct {
        const char* tool;
        const char* width;
    } cases[] = {{"ID-FS-Ellipse", "1"}, {"ID-FS-Ellipse", "3"}, {"ID-FS-FilledEllipse", "1"}};
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.fsCommand(c.tool, "");
        t.editor.fsCommand("IDC_FS_brushWidth", c.width);
        const Image before = t.image();
        const auto depth = t.editor.document.history().undoDepth();
        const double x = t.cellX(10), y = t.cellY(10);
        t.editor.canvasPress(x, y, kLeftButton, 0);
        t.editor.canvasMove(x + 6, y + 60, kLeftButton, 0);
        t.editor.canvasRelease(x + 6, y + 60, kLeftButton, 0);
        EXPECT_EQ(t.image(), before) << c.tool << " " << c.width;
        EXPECT_EQ(t.editor.document.history().undoDepth(), depth) << c.tool << " " << c.width;
        EXPECT_FALSE(t.editor.state.tools.circleOKDraw);
        EXPECT_FALSE(t.editor.model.shape1.visible);
        EXPECT_TRUE(t.editor.modified());
    }
}

// A zero-size ellipse is refused without a step, and the following drag of 4 cells still draws:
// half-extents of 2 give 8 to 12 on both axes.
TEST_F(EllipseToolTest, PressAndReleaseWithoutMovingDrawsNoEllipse) {
    editor.fsCommand("ID-FS-Ellipse", "");
    const auto depth = editor.document.history().undoDepth();
    t.click(10, 10);
    EXPECT_EQ(countColor(t.image(), kRed), 0);
    EXPECT_EQ(editor.document.history().undoDepth(), depth);
    // The failure leaves the tool usable for the next drag.
    t.drag(10, 10, 14, 14);
    EXPECT_EQ(boundsOf(t.image(), kRed), (PixelBox{8, 8, 12, 12}));
}

// The width-2 outline must cover more pixels than the width-1 one while its centre at (15, 15)
// stays empty, so the brush thickens the ring rather than filling it.
TEST_F(EllipseToolTest, AWideBrushThickensTheOutline) {
    editor.fsCommand("ID-FS-Ellipse", "");
    t.drag(15, 15, 25, 25);
    const int thin = countColor(t.image(), kRed);
    TestEditor wide;
    wide.editor.fsCommand("ID-FS-Ellipse", "");
    wide.editor.fsCommand("IDC_FS_brushWidth", "2");
    wide.drag(15, 15, 25, 25);
    EXPECT_GT(countColor(wide.image(), kRed), thin);
    EXPECT_EQ(wide.pixel(15, 15), wide.transparent());
}

}  // namespace
}  // namespace pix::testing
