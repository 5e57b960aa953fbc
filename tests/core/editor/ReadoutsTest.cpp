/*
 * Tests the pointer and colour readouts shown while the pointer moves over the canvas, over a
 * colour well, or out to the window.
 */
#include <gtest/gtest.h>

#include "support/EditorFixture.h"

namespace pix::testing {
namespace {

using ReadoutsTest = EditorFixture;

TEST_F(ReadoutsTest, CanvasMoveShowsThePixelAndItsColour) {
    t.click(3, 5);
    editor.canvasMove(t.cellX(3), t.cellY(5), 0, 0);
    EXPECT_EQ(editor.model.positionText, "Pointer (X,Y) is 4,6");
    // Red packs into the low byte, so Value equals the red component here. The grey below is 197 +
    // 197 × 256 + 197 × 65536 = 12961221.
    EXPECT_EQ(editor.model.colorText, "R=255, G=0, B=0, Value: 255");
    editor.canvasMove(t.cellX(0), t.cellY(0), 0, 0);
    EXPECT_EQ(editor.model.colorText, "R=197, G=197, B=197, Value: 12961221");
}

TEST_F(ReadoutsTest, ADragLeavingTheCanvasRunsThePositionOnAndTheColourIsMinusOne) {
    t.press(0, 31);
    // Pressing on a cell keeps the readouts live while the drag leaves the canvas. There the
    // colour read is −1, shown as R=-1 with G and B zero.
    editor.canvasMove(-25, 5000, kLeftButton, 0);
    EXPECT_EQ(editor.model.positionText, "Pointer (X,Y) is -2,501");
    EXPECT_EQ(editor.model.colorText, "R=-1, G=0, B=0, Value: -1");
}

TEST_F(ReadoutsTest, MovingOverTheWindowClearsThemAndPublishesThePasteButton) {
    editor.canvasMove(t.cellX(1), t.cellY(1), 0, 0);
    editor.windowPointerMove();
    EXPECT_EQ(editor.model.positionText, "");
    EXPECT_EQ(editor.model.colorText, "");
    // pastedim is "1" while the clipboard holds no image and "0" once it holds one, and
    // windowPointerMove republishes it each time.
    EXPECT_EQ(fakes.toolbar.value("_root.pastedim"), "1");
    fakes.clipboard.content = Image(2, 2);
    editor.windowPointerMove();
    EXPECT_EQ(fakes.toolbar.value("_root.pastedim"), "0");
}

}  // namespace
}  // namespace pix::testing
