/*
 * Drives the editor's fill and selection tools through simulated pointer gestures on a 32 by 32
 * transparent picture and checks the pixels, undo depth, saved state and window model they leave.
 * The fill tests share drawOutlineAndSelectFill, which draws a red outline and then arms the fill
 * tool, so every fill starts from the same shape. The selection tests go through expectSelection,
 * which compares the four stored bounds. They also check the marquee rectangle, the toolbar dim
 * flags and the marching-border timer. A default cell is 10 units square, and that is where the
 * marquee's expected coordinates come from.
 */
#include <gtest/gtest.h>

#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {


using FillToolTest = EditorFixture;

// A red outline from (2, 2) to (8, 8), then the fill tool.
void drawOutlineAndSelectFill(TestEditor& t) {
    // The rectangle tool draws only an outline, so the 7 by 7 box keeps a transparent 5 by 5
    // inside for the fill tests.
    t.editor.fsCommand("ID-FS-Rectangle", "");
    t.drag(2, 2, 8, 8);
    t.editor.fsCommand("ID-FS-Fill", "");
}

// The outline covers 49 pixels and its inside 25. Filling at (5, 5) with the right button must
// stay inside the outline, leaving 1024 - 49 pixels transparent.
TEST_F(FillToolTest, FillsTheInsideOfAClosedOutlineOnly) {
    drawOutlineAndSelectFill(t);
    t.click(5, 5, kRightButton);
    EXPECT_EQ(boundsOf(t.image(), kYellow), (PixelBox{3, 3, 7, 7}));
    EXPECT_EQ(countColor(t.image(), kYellow), 25);
    EXPECT_EQ(countColor(t.image(), t.transparent()), 32 * 32 - 49);
    // Reads the zoomed canvas as well as the image, so the fill has to redraw the cell and not
    // only change the picture.
    EXPECT_EQ(editor.picContainer.getPixel(t.cellX(5), t.cellY(5)), kYellow) << "re-rendered";
}

// A left press outside the outline turns every transparent pixel outside it red. Only the 25
// inside pixels stay transparent, so the red count is 1024 - 25.
TEST_F(FillToolTest, FillingTheBackgroundReachesEveryConnectedTransparentPixel) {
    drawOutlineAndSelectFill(t);
    const auto depth = editor.document.history().undoDepth();
    t.press(20, 30, kLeftButton);
    // The undo step is checked between press and release: the fill runs on the press, and the
    // release must not add a second step.
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1) << "the fill happens at the press";
    t.release(20, 30, kLeftButton);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_EQ(countColor(t.image(), kRed), 32 * 32 - 25);
    EXPECT_EQ(countColor(t.image(), t.transparent()), 25);
}

// Clicking the red outline with red changes no pixel but still adds an undo step. Because the
// picture still equals the saved one, the document must not report itself as modified.
TEST_F(FillToolTest, FillingWithTheSeedsOwnColourStillRecordsAStep) {
    drawOutlineAndSelectFill(t);
    editor.document.history().markSaved();
    const Image before = t.image();
    const auto depth = editor.document.history().undoDepth();
    t.click(2, 2, kLeftButton);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_FALSE(editor.modified()) << "the picture is still the saved one";
}

// One drag case. expected lists the low and high column and then the low and high row, in the
// order of SelectionRect's fields.
struct SelectionCase {
    int documentSide;
    int fromColumn, fromRow, toColumn, toRow;
    SelectionRect expected;
};

// An ASSERT inside a void helper only leaves the helper, so a missing selection skips the field
// checks and the caller's loop goes on.
void expectSelection(const std::optional<SelectionRect>& selection, const SelectionRect& expected,
                     const std::string& what) {
    ASSERT_TRUE(selection.has_value()) << what;
    const SelectionRect& actual = *selection;
    EXPECT_EQ(actual.xDelLo, expected.xDelLo) << what;
    EXPECT_EQ(actual.xdelHi, expected.xdelHi) << what;
    EXPECT_EQ(actual.yDelLo, expected.yDelLo) << what;
    EXPECT_EQ(actual.ydelHi, expected.ydelHi) << what;
}

// Every case selects the same columns and rows whichever corner the drag starts from. For example
// (5, 4) to (2, 2) still gives columns 2 to 5 and rows 2 to 4, both end cells included.
TEST(SelectionGesture, CoversTheAnchorAndPointerCellsInEveryDirection) {
    const SelectionCase cases[] = {
        {32, 2, 2, 5, 4, {2, 5, 2, 4}},
        {32, 5, 4, 2, 2, {2, 5, 2, 4}},
        {32, 5, 2, 2, 4, {2, 5, 2, 4}},
        {32, 2, 4, 5, 2, {2, 5, 2, 4}},
        {48, 40, 41, 47, 47, {40, 47, 41, 47}},
        {48, 47, 47, 0, 0, {0, 47, 0, 47}},
        {16, 0, 0, 15, 15, {0, 15, 0, 15}},
    };
    for (const auto& c : cases) {
        TestEditor t;
        // Each case gets a fresh editor; 32 is the default side, so only the other sizes are
        // resized and repainted.
        if (c.documentSide != 32) {
            t.editor.setDocumentSize(c.documentSide, c.documentSide);
            t.editor.myPaint();
        }
        t.editor.fsCommand("ID-FS-Select", "");
        t.drag(c.fromColumn, c.fromRow, c.toColumn, c.toRow);
        const std::string what = std::to_string(c.documentSide) + ": (" + std::to_string(c.fromColumn) + "," +
                                 std::to_string(c.fromRow) + ") to (" + std::to_string(c.toColumn) + "," +
                                 std::to_string(c.toRow) + ")";
        expectSelection(t.editor.state.selection, c.expected, what);
        // A real drag must not show the message that a plain click gets.
        EXPECT_TRUE(t.fakes.dialogs.messages.empty()) << what;
        EXPECT_TRUE(t.editor.selectionCommands.selectionShown()) << what;
    }
}

// The release at canvas point (5000, 7000) lies far outside the picture. The selection is clamped
// to the last column and row, so from (side - 4, side - 3) it spans 4 columns and 3 rows.
TEST(SelectionGesture, DraggingPastTheCanvasEdgeSelectsThroughTheLastColumnAndRow) {
    for (int side : {32, 48}) {
        TestEditor t;
        t.editor.setDocumentSize(side, side);
        t.editor.myPaint();
        t.editor.fsCommand("ID-FS-Select", "");
        t.press(side - 4, side - 3);
        t.editor.canvasMove(5000, 7000, kLeftButton, 0);
        t.editor.canvasRelease(5000, 7000, kLeftButton, 0);
        expectSelection(t.editor.state.selection, {side - 4, side - 1, side - 3, side - 1}, std::to_string(side));
        const Image selected = t.editor.selectionCommands.selectedPixels();
        EXPECT_EQ(selected.width, 4);
        EXPECT_EQ(selected.height, 3);
    }
}

using SelectionTest = EditorFixture;

// With 10-unit cells, points (71, 92) and (78, 97) both fall in cell (7, 9). A drag that stays in
// one cell still selects that single pixel and shows no message.
TEST_F(SelectionTest, ADragInsideOneCellSelectsThatPixel) {
    editor.fsCommand("ID-FS-Select", "");
    editor.canvasPress(71, 92, kLeftButton, 0);
    editor.canvasMove(78, 97, kLeftButton, 0);
    editor.canvasRelease(78, 97, kLeftButton, 0);
    expectSelection(editor.state.selection, {7, 7, 9, 9}, "one cell");
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

// A click with no movement shows message 23 and creates no selection. The tool stays armed, copy
// stays dimmed and the timer keeps running, so the drag that follows still works.
TEST_F(SelectionTest, AClickWithoutMovingIsRefusedAndTheToolStaysArmed) {
    editor.fsCommand("ID-FS-Select", "");
    t.click(6, 6);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    const ShownMessage& shown = fakes.dialogs.messages[0];
    EXPECT_EQ(shown.text, editor.message(23));
    EXPECT_EQ(shown.title, "Pixalon");
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(shown.icon, MessageIcon::None);
    EXPECT_TRUE(editor.state.tools.selRegion);
    EXPECT_FALSE(editor.state.tools.selecting);
    EXPECT_FALSE(editor.state.selection.has_value());
    EXPECT_EQ(fakes.toolbar.value("_root.copydim"), "1");
    EXPECT_TRUE(fakes.view.marqueeTimerRunning);

    t.drag(3, 3, 4, 4);
    expectSelection(editor.state.selection, {3, 4, 3, 4}, "after the refusal");
}

TEST_F(SelectionTest, AMadeSelectionIsFramedAndDisarmsTheTool) {
    // Leaves a red dot at (3, 3) and a yellow one at (4, 5), inside the selection made below.
    t.click(3, 3);
    t.click(4, 5, kRightButton);
    editor.fsCommand("ID-FS-Select", "");
    EXPECT_EQ(fakes.toolbar.value("_root.cutdim"), "1");
    // Columns 2 to 4 and rows 3 to 5. The marquee sits one unit outside these cells on every side,
    // which gives 2 * cw - 1 and 3 * cw + 2.
    t.drag(2, 3, 4, 5);

    const int cw = editor.state.cellWidth;
    expectSelection(editor.state.selection, {2, 4, 3, 5}, "made");
    const CanvasRect& marquee = editor.model.marquee;
    EXPECT_TRUE(marquee.visible);
    EXPECT_EQ(marquee.left, 2 * cw - 1);
    EXPECT_EQ(marquee.top, 3 * cw - 1);
    EXPECT_EQ(marquee.width, 3 * cw + 2);
    EXPECT_EQ(marquee.height, 3 * cw + 2);

    for (const char* name : {"_root.cutdim", "_root.copydim", "_root.removedim"})
        EXPECT_EQ(fakes.toolbar.value(name), "0") << name;
    EXPECT_FALSE(editor.state.tools.selRegion);
    EXPECT_FALSE(editor.state.tools.selecting);
    EXPECT_EQ(editor.model.activeTool, "") << "no tool is highlighted while none is armed";
    EXPECT_TRUE(fakes.view.marqueeTimerRunning) << "the border keeps marching";

    // The copied pixels are relative to the selection's corner: (1, 0) is picture pixel (3, 3) and
    // (2, 2) is (4, 5). The other 7 of the 9 are transparent.
    const Image selected = editor.selectionCommands.selectedPixels();
    ASSERT_EQ(selected.width, 3);
    ASSERT_EQ(selected.height, 3);
    EXPECT_EQ(selected.at(1, 0), kRed);
    EXPECT_EQ(selected.at(2, 2), kYellow);
    EXPECT_EQ(countColor(selected, t.transparent()), 7);
}

TEST_F(SelectionTest, ChoosingAToolHidesTheSelectionAndStopsTheMarchingBorder) {
    editor.fsCommand("ID-FS-Select", "");
    t.drag(2, 2, 6, 6);
    ASSERT_TRUE(editor.model.marquee.visible);
    // Each tick flips the dash pattern, so two ticks bring it back to where it started.
    editor.tools.marqueeTick();
    EXPECT_TRUE(editor.model.marqueeDashDot);
    editor.tools.marqueeTick();
    EXPECT_FALSE(editor.model.marqueeDashDot);

    // Choosing another tool clears the selection and hides its marquee. It also stops the timer.
    editor.fsCommand("ID-FS-Line", "");
    EXPECT_FALSE(editor.model.marquee.visible);
    EXPECT_FALSE(editor.state.selection.has_value());
    EXPECT_FALSE(fakes.view.marqueeTimerRunning);
    EXPECT_TRUE(editor.state.tools.lineDraw);
}

// While the drag goes on, the marquee spans both the anchor cell and the pointer cell. From (5, 5)
// to (2, 3) it runs from 20 to 60 across and 30 to 60 down. Moving to (7, 6) it runs from 50 to 80
// across and 50 to 70 down.
TEST_F(SelectionTest, TheMarqueeFollowsThePointerDuringTheDrag) {
    editor.fsCommand("ID-FS-Select", "");
    t.press(5, 5);
    EXPECT_TRUE(editor.state.tools.selecting);
    t.moveTo(2, 3);
    const CanvasRect& marquee = editor.model.marquee;
    EXPECT_TRUE(marquee.visible);
    EXPECT_EQ(marquee.left, 20);
    EXPECT_EQ(marquee.top, 30);
    EXPECT_EQ(marquee.width, 40);
    EXPECT_EQ(marquee.height, 30);
    t.moveTo(7, 6);
    EXPECT_EQ(marquee.left, 50);
    EXPECT_EQ(marquee.top, 50);
    EXPECT_EQ(marquee.width, 30);
    EXPECT_EQ(marquee.height, 20);
}

}  // namespace
}  // namespace pix::testing
