#include <gtest/gtest.h>

#include "dialogs/TextDialog.h"
#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {

// Images beyond the old 64-pixel limit, square and not, through the same gestures as the
// small ones: every tool must land on the cells under the pointer.
class LargeImageTools : public EditorFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        const auto [width, height] = GetParam();
        editor.setDocumentSize(width, height);
        editor.myPaint();
        editor.undoPush();
        w = width;
        h = height;
    }
    int w = 0;
    int h = 0;
};

TEST_P(LargeImageTools, DrawingToolsReachEveryCorner) {
    t.click(w - 1, h - 1);
    EXPECT_EQ(t.pixel(w - 1, h - 1), kRed);
    EXPECT_EQ(countColor(t.image(), kRed), 1);

    editor.fsCommand("ID-FS-Rectangle", "");
    t.drag(0, 0, w - 2, h - 2);
    for (const auto& [x, y] : {std::pair(0, 0), std::pair(w - 2, 0), std::pair(0, h - 2), std::pair(w - 2, h - 2)})
        EXPECT_EQ(t.pixel(x, y), kRed) << x << "," << y;
    EXPECT_EQ(t.pixel(1, 1), t.transparent());

    editor.fsCommand("ID-FS-Fill", "");
    t.click(w / 2, h / 2, kRightButton);
    EXPECT_EQ(t.pixel(w / 2, h / 2), kYellow);
    EXPECT_EQ(t.pixel(w - 1, 0), t.transparent()) << "outside the rectangle";

    fakes.dialogs.onTextDialog = [](TextDialog& dialog) { dialog.ok("A"); };
    editor.fsCommand("ID-FS-Text", "");
    t.click(w - 10, 10);
    // A 3 x 5 glyph one left and two above the pressed pixel, over the yellow fill.
    EXPECT_EQ(t.pixel(w - 11, 8), kRed);
    EXPECT_EQ(t.pixel(w - 9, 12), kRed);
    EXPECT_EQ(t.pixel(w - 8, 12), kYellow);
}

TEST_P(LargeImageTools, SelectionClipboardFiltersAndTransformsWorkOnTheWholeImage) {
    t.click(w - 3, h - 3);
    editor.fsCommand("ID-FS-Select", "");
    t.drag(w - 4, h - 4, w - 1, h - 1);
    ASSERT_TRUE(editor.state.selection.has_value());
    editor.editOption(kEditCopy);
    ASSERT_TRUE(fakes.clipboard.content.has_value());
    EXPECT_EQ(fakes.clipboard.content->width, 4);
    EXPECT_EQ(fakes.clipboard.content->at(1, 1), kRed);

    editor.editOption(kEditPaste);
    ASSERT_TRUE(editor.state.tools.okToMove);
    t.drag(0, 0, 10, 5);  // the paste is grabbed at its top-left cell and dropped there
    EXPECT_EQ(t.pixel(11, 6), kRed);

    editor.effects.applyFilter(Filter::Inverse);
    EXPECT_EQ(t.pixel(11, 6), rgb(0, 255, 255));
    editor.effects.applyTransform(Transform::FlipHorizontal);
    EXPECT_EQ(t.pixel(w - 12, 6), rgb(0, 255, 255));
    editor.effects.applyTransform(Transform::RotateClockwise);
    EXPECT_EQ(editor.state.documentWidth, h);
    EXPECT_EQ(editor.state.documentHeight, w);
    editor.undo();
    EXPECT_EQ(editor.state.documentWidth, w);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeImageTools, ::testing::Values(std::pair(256, 256), std::pair(100, 60)));

}  // namespace
}  // namespace pix::testing
