// The margin around the canvas picture, and its closing grid lines, are not canvas.
#include <gtest/gtest.h>

#include "support/EditorFixture.h"

namespace pix::testing {
namespace {

using CanvasMarginTest = EditorFixture;

// Logical points just off the 32 x 32 picture (320 units a side): left, above, on the
// closing grid lines, and beyond them.
const struct {
    double x, y;
    const char* where;
} kOffPicture[] = {
    {-3, 100, "left margin"},   {100, -3, "top margin"},       {320, 100, "closing vertical line"},
    {100, 320, "closing line"}, {335, 100, "right margin"},    {100, 400, "bottom margin"},
};

TEST_F(CanvasMarginTest, PressesOffThePictureDrawNothingAndLeaveNoHistory) {
    using Select = void (Tools::*)();
    for (Select tool : {&Tools::selectPencil, &Tools::selectFill, &Tools::selectRectangle, &Tools::selectRegion}) {
        (editor.tools.*tool)();
        for (const auto& p : kOffPicture) {
            for (int button : {kLeftButton, kRightButton}) {
                editor.canvasPress(p.x, p.y, button, 0);
                editor.canvasMove(p.x + 2, p.y + 2, button, 0);
                editor.canvasRelease(p.x + 2, p.y + 2, button, 0);
            }
            SCOPED_TRACE(p.where);
            for (Color c : t.image().pixels) ASSERT_EQ(c, t.transparent());
            EXPECT_FALSE(editor.modified());
            EXPECT_FALSE(editor.document.history().canUndo());
            EXPECT_FALSE(editor.model.marquee.visible);
        }
    }
}

TEST_F(CanvasMarginTest, HoveringOffThePictureEmptiesTheReadouts) {
    for (const auto& p : kOffPicture) {
        t.moveTo(4, 4, 0);
        ASSERT_FALSE(editor.model.positionText.empty());
        editor.canvasMove(p.x, p.y, 0, 0);
        EXPECT_EQ(editor.model.positionText, "") << p.where;
        EXPECT_EQ(editor.model.colorText, "") << p.where;
    }
    editor.canvasMove(319, 319, 0, 0);
    EXPECT_EQ(editor.model.positionText, "Pointer (X,Y) is 32,32");
}

TEST_F(CanvasMarginTest, AStrokeStartedOnThePictureEndsOffIt) {
    t.press(30, 5);
    editor.canvasMove(400, 50, kLeftButton, 0);
    EXPECT_EQ(editor.model.positionText, "Pointer (X,Y) is 41,6");
    editor.canvasRelease(400, 50, kLeftButton, 0);
    EXPECT_EQ(t.pixel(30, 5), kRed);
    EXPECT_FALSE(editor.state.tools.canDraw);
    EXPECT_TRUE(editor.document.history().canUndo());
    // The stroke is over: moving back over the picture with no button paints nothing.
    t.moveTo(10, 10, 0);
    EXPECT_EQ(t.pixel(10, 10), t.transparent());
}

}  // namespace
}  // namespace pix::testing
