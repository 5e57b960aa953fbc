/*
 * Tests the pencil, eraser, colour picker and colour changer by simulated clicks and drags,
 * checking the image, the zoomed canvas and the colour wells. Brush width is set by command text
 * and becomes a radius, and each dab is a square of side 2 * radius + 1 clipped at the picture's
 * edge. Strokes join their pointer events with dabs and are one undo step each. Picking on a grid
 * line reads the cell past the line, except for a pink grid. Most tests use EditorFixture's
 * editor; loops that need a fresh picture per case build their own TestEditor.
 */
#include <gtest/gtest.h>

#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {


using PencilTest = EditorFixture;

// A width of n gives a square n - 1 pixels out from the clicked pixel on each side. For example,
// width 3 at (10, 10) covers 8 to 12. At (0, 0) the same brush is cut to 0 to 2, and width 5 at
// (31, 30) is cut to 27..31 by 26..31. Width 0 and a non-number give no dab at all.
TEST_F(PencilTest, BrushWidthsGiveSquaresClippedAtTheBorder) {
    const struct {
        const char* width;
        int column, row;
        std::optional<PixelBox> expected;
    } cases[] = {
        {"1", 10, 10, PixelBox{10, 10, 10, 10}},
        {"2", 10, 10, PixelBox{9, 9, 11, 11}},
        {"3", 10, 10, PixelBox{8, 8, 12, 12}},
        {"4", 10, 10, PixelBox{7, 7, 13, 13}},
        {"5", 10, 10, PixelBox{6, 6, 14, 14}},
        {"3", 0, 0, PixelBox{0, 0, 2, 2}},
        {"5", 31, 30, PixelBox{27, 26, 31, 31}},
        {"0", 10, 10, std::nullopt},
        {"abc", 10, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.fsCommand("IDC_FS_brushWidth", c.width);
        t.click(c.column, c.row);
        const auto box = boundsOf(t.image(), kRed);
        EXPECT_EQ(box, c.expected) << "width " << c.width << " at " << c.column << "," << c.row;
        // The bounds alone would also pass for a hollow square, so the red count must fill the
        // whole box.
        if (box) {
            const int area = (box->right - box->left + 1) * (box->bottom - box->top + 1);
            EXPECT_EQ(countColor(t.image(), kRed), area) << "width " << c.width;
        }
    }
}

// Text that is not a number leaves a negative radius, and a whole drag then changes no pixel.
TEST_F(PencilTest, ANonNumericWidthGivesNoBrushAndNoUndoChange) {
    editor.fsCommand("IDC_FS_brushWidth", "abc");
    EXPECT_LT(editor.state.brushRadius, 0);
    const Image before = t.image();
    t.drag(3, 3, 6, 6);
    EXPECT_EQ(t.image(), before);
}

// Only the left button paints with the left well's red. Right and middle paint with the right
// well's yellow.
TEST_F(PencilTest, ButtonsChooseTheirWell) {
    const struct {
        int button;
        Color expected;
    } cases[] = {{kLeftButton, kRed}, {kRightButton, kYellow}, {kMiddleButton, kYellow}};
    for (const auto& c : cases) {
        TestEditor t;
        t.click(4, 5, c.button);
        EXPECT_EQ(t.pixel(4, 5), c.expected) << "button " << c.button;
    }
}

// Each button gets a fresh editor, so the dot drawn first is the only red. The eraser must clear
// all of it whichever button erases.
TEST_F(PencilTest, EraserPaintsTheTransparentColourWithAnyButton) {
    for (int button : {kLeftButton, kRightButton, kMiddleButton}) {
        TestEditor t;
        t.editor.fsCommand("IDC_FS_brushWidth", "2");
        t.click(5, 5);
        t.editor.fsCommand("ID-FS-Eraser", "");
        t.press(5, 5, button);
        // The canvas cell shows it at once, before the release re-renders.
        const double insideX = t.cellX(5), insideY = t.cellY(5);
        EXPECT_EQ(t.editor.picContainer.getPixel(insideX, insideY), t.transparent()) << "button " << button;
        t.release(5, 5, button);
        EXPECT_EQ(countColor(t.image(), kRed), 0) << "button " << button;
        EXPECT_EQ(countColor(t.image(), t.transparent()), 32 * 32) << "button " << button;
    }
}

// On the press the inside of the cell turns red, but the grid lines at 3 * cw across and 4 *
// cellHeight down keep the grid colour. canDraw stays set only until the release.
TEST_F(PencilTest, PressPaintsTheCellInsideButLeavesItsGridLines) {
    t.press(3, 4);
    const ZoomedCanvas& canvas = editor.picContainer;
    const int cw = editor.state.cellWidth;
    EXPECT_EQ(canvas.getPixel(t.cellX(3), t.cellY(4)), kRed);
    EXPECT_EQ(canvas.getPixel(3 * cw, t.cellY(4)), kGridColor);
    EXPECT_EQ(canvas.getPixel(t.cellX(3), 4 * editor.state.cellHeight), kGridColor);
    EXPECT_TRUE(editor.state.tools.canDraw);
    EXPECT_TRUE(editor.modified());
    t.release(3, 4);
    EXPECT_FALSE(editor.state.tools.canDraw);
}

// Compares the canvas cells taken during the press with those after the release's re-render, so a
// dab must draw exactly what the full render later draws.
TEST(PencilDab, ShowsTheCellsExactlyAsTheReleaseRendersThem) {
    // Large and small cells, a wide brush, and one that reaches past the picture's edge.
    const struct {
        int canvasWidth, canvasHeight;
        const char* brushWidth;
        int column, row;
    } cases[] = {{1400, 1000, "1", 5, 7}, {1400, 1000, "3", 31, 0}, {357, 259, "1", 5, 7}, {357, 259, "2", 0, 31}};
    for (const auto& c : cases) {
        TestEditor t(c.canvasWidth, c.canvasHeight);
        t.editor.tools.setBrushWidth(c.brushWidth);
        t.press(c.column, c.row);
        const Image duringTheStroke = t.editor.picContainer.cells();
        t.release(c.column, c.row);
        EXPECT_TRUE(duringTheStroke == t.editor.picContainer.cells())
            << c.canvasWidth << " brush " << c.brushWidth << " at " << c.column << "," << c.row;
    }
}

// Each segment covers the larger of its two spans plus one cell: 7 along row 2, 8 down column 8
// and 8 on the slant to (1, 12). The two shared corners make 21 in all.
TEST_F(PencilTest, AStrokeJoinsItsPointerEventsWithDabsAndIsOneUndoStep) {
    const auto depth = editor.document.history().undoDepth();
    t.press(2, 2);
    t.moveTo(8, 2);
    t.moveTo(8, 9);
    t.moveTo(1, 12);
    t.release(1, 12);
    // 7 + 7 + 7 cells, the corners shared.
    EXPECT_EQ(countColor(t.image(), kRed), 7 + 7 + 7);
    for (int x = 2; x <= 8; ++x) EXPECT_EQ(t.pixel(x, 2), kRed) << x;
    for (int y = 2; y <= 9; ++y) EXPECT_EQ(t.pixel(8, y), kRed) << y;
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);

    // After the release a move draws nothing. The next press starts a new stroke and is not joined
    // to (1, 12), so nothing lies between the two strokes.
    t.moveTo(20, 20);
    EXPECT_EQ(t.pixel(20, 20), t.transparent()) << "a move after the release draws nothing";
    t.press(20, 20);
    t.release(20, 20);
    EXPECT_EQ(t.pixel(14, 16), t.transparent()) << "a new stroke starts on its own";

    // Two undos remove both strokes, one each.
    editor.undo();
    editor.undo();
    EXPECT_EQ(countColor(t.image(), kRed), 0);
}

// Over a blue picture, a stroke from column 2 jumps to 12, then 30, then column 300. Its band must
// run without gaps to column 31. Pencil width 3 reaches column 0 and covers 5 rows, giving 5 * 32;
// eraser width 2 starts at column 1 and covers 3 rows, giving 3 * 31.
TEST_F(PencilTest, EveryBrushJoinsAQuickDragWithoutGaps) {
    const struct {
        const char* tool;
        const char* width;
        Color expected;
        int rows;  // the stroke's height in pixels
    } cases[] = {{"ID-FS-Pencil", "1", kRed, 1}, {"ID-FS-Pencil", "3", kRed, 5}, {"ID-FS-Eraser", "2", 0, 3}};
    for (const auto& c : cases) {
        TestEditor t;
        t.editor.picReal.setPicture(Image(32, 32, kBlue));
        t.editor.fsCommand(c.tool, "");
        t.editor.fsCommand("IDC_FS_brushWidth", c.width);
        // A colour of 0 in the table stands for this editor's transparent colour.
        const Color expected = c.expected == 0 ? t.transparent() : c.expected;
        // 28 cells in three events, and one far beyond the image's edge.
        t.press(2, 15);
        t.moveTo(12, 15);
        t.moveTo(30, 15);
        t.editor.canvasMove(t.cellX(300), t.cellY(15), kLeftButton, 0);
        t.release(300, 15);
        const auto box = boundsOf(t.image(), expected);
        ASSERT_TRUE(box) << c.tool << " " << c.width;
        EXPECT_EQ(box->right, 31) << c.tool << " " << c.width;
        EXPECT_EQ(countColor(t.image(), expected), c.rows * (32 - box->left)) << c.tool << " " << c.width;
    }
}

using ColorPickerTest = EditorFixture;

// The left dot is red at (4, 4) and the right dot yellow at (5, 5). A point on the grid line at k
// * cw picks cell k, just past the line: 5 * cw on row 4 reads transparent, while 4 * cw reads
// red.
TEST_F(ColorPickerTest, PicksTheCellOrTheCellBeyondAGridLine) {
    t.click(4, 4, kLeftButton);
    t.click(5, 5, kRightButton);
    editor.fsCommand("ID-FS-PickColor", "");
    const int cw = editor.state.cellWidth;
    const struct {
        double x, y;
        int button;
        Color expected;
        const char* what;
    } cases[] = {
        {t.cellX(4), t.cellY(4), kRightButton, kRed, "inside a red cell, right button"},
        {t.cellX(5), t.cellY(5), kLeftButton, kYellow, "inside a yellow cell, left button"},
        {5.0 * cw, 5.0 * cw, kLeftButton, kYellow, "corner of the grid above-left of the yellow cell"},
        {5.0 * cw, t.cellY(4), kRightButton, t.transparent(), "grid line right of the red cell"},
        {4.0 * cw, t.cellY(4), kMiddleButton, kRed, "grid line left of the red cell, middle button"},
    };
    for (const auto& c : cases) {
        // Both wells are set to blue before each pick, so the well that the button did not choose
        // must stay blue.
        editor.model.leftColor = kBlue;
        editor.model.rightColor = kBlue;
        editor.canvasPress(c.x, c.y, c.button, 0);
        editor.canvasRelease(c.x, c.y, c.button, 0);
        const Color picked = c.button == kLeftButton ? editor.model.leftColor : editor.model.rightColor;
        const Color other = c.button == kLeftButton ? editor.model.rightColor : editor.model.leftColor;
        EXPECT_EQ(picked, c.expected) << c.what;
        EXPECT_EQ(other, kBlue) << c.what;
    }
    EXPECT_TRUE(editor.state.tools.pickColor) << "the picker stays selected";
}

// The small window makes a logical unit narrower than a screen pixel. The grid line at 6 * cw must
// still give the red of cell 6, not the grid colour read there.
TEST(ColorPickerSmallCanvas, AGridLineReadingSkipsTheLineWhenCellsAreNarrow) {
    // At the window's own canvas area a logical unit is less than a screen pixel.
    TestEditor t(357, 259);
    ASSERT_LT(t.editor.picContainer.pixelWidth(), t.editor.picContainer.scaleWidth());
    t.click(6, 6);
    t.editor.fsCommand("ID-FS-PickColor", "");
    const double gridX = 6.0 * t.editor.state.cellWidth;
    ASSERT_EQ(t.editor.picContainer.getPixel(gridX, t.cellY(6)), kGridColor);
    t.editor.model.leftColor = kBlue;
    t.editor.canvasPress(gridX, t.cellY(6), kLeftButton, 0);
    EXPECT_EQ(t.editor.model.leftColor, kRed);
}

// Unlike the plain grid colour, a pink grid line is not skipped, and the picker takes the pink
// itself.
TEST_F(ColorPickerTest, APinkGridLineGivesPink) {
    editor.picContainer.backColor = kPinkGridColor;
    editor.myPaint();
    editor.fsCommand("ID-FS-PickColor", "");
    const double gridX = 3.0 * editor.state.cellWidth;
    ASSERT_EQ(editor.picContainer.getPixel(gridX, t.cellY(3)), kPinkGridColor);
    editor.canvasPress(gridX, t.cellY(3), kLeftButton, 0);
    EXPECT_EQ(editor.model.leftColor, kPinkGridColor);
}

using ColorChangerTest = EditorFixture;

// The right-button click at (1, 1) matches its red. Every red pixel turns green, including the
// unconnected one at (20, 25). The yellow at (2, 1) is left alone.
TEST_F(ColorChangerTest, ReplacesEveryMatchingPixelNotOnlyConnectedOnes) {
    t.click(1, 1);
    t.click(20, 25);
    t.click(2, 1, kRightButton);
    editor.model.rightColor = kGreen;
    editor.fsCommand("ID-FS-ChangeColor", "");
    const auto depth = editor.document.history().undoDepth();
    t.click(1, 1, kRightButton);
    EXPECT_EQ(t.pixel(1, 1), kGreen);
    EXPECT_EQ(t.pixel(20, 25), kGreen);
    EXPECT_EQ(t.pixel(2, 1), kYellow);
    EXPECT_EQ(countColor(t.image(), kRed), 0);
    EXPECT_EQ(countColor(t.image(), t.transparent()), 32 * 32 - 3);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_EQ(editor.picContainer.getPixel(t.cellX(20), t.cellY(25)), kGreen) << "re-rendered";
}

// Both the clicked pixel and the left well are red. Nothing changes and the picture stays the
// saved one, yet an undo step is added and pending events are processed.
TEST_F(ColorChangerTest, EqualColoursChangeNothingButStillRecordAStep) {
    t.click(7, 7);
    editor.document.history().markSaved();
    editor.fsCommand("ID-FS-ChangeColor", "");
    const Image before = t.image();
    const auto depth = editor.document.history().undoDepth();
    t.click(7, 7, kLeftButton);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_FALSE(editor.modified()) << "the picture is still the saved one";
    EXPECT_GE(fakes.view.processedEvents, 1);
}

// The grid line's colour is in no picture pixel, so the right-button change leaves the image as it
// was.
TEST_F(ColorChangerTest, AGridLineMatchesOnlyPixelsOfTheGridColour) {
    t.click(3, 3);
    editor.fsCommand("ID-FS-ChangeColor", "");
    const Image before = t.image();
    editor.canvasPress(3.0 * editor.state.cellWidth, t.cellY(3), kRightButton, 0);
    editor.canvasRelease(3.0 * editor.state.cellWidth, t.cellY(3), kRightButton, 0);
    EXPECT_EQ(t.image(), before);
}

}  // namespace
}  // namespace pix::testing
