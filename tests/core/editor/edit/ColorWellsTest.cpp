/*
 * Tests the colour wells. It checks choosing paint colours through the fake colour dialog, handing
 * the transparent colour to a paint well, and changing the transparent colour without touching the
 * image or its history.
 */
#include <gtest/gtest.h>

#include "support/EditorFixture.h"

namespace pix::testing {
namespace {

using ColorWellsTest = EditorFixture;


TEST_F(ColorWellsTest, ChoosingAPaintColourSetsOnlyThatWellAndCancelChangesNothing) {
    // Answers are used in order: (1,2,3) for the right well, then a cancel for the left well and a
    // cancel for the transparent colour.
    fakes.dialogs.colors = {rgb(1, 2, 3), std::nullopt, std::nullopt};
    // false selects the right well and true the left one.
    editor.wells.paintWellPressed(false);
    EXPECT_EQ(editor.model.rightColor, rgb(1, 2, 3));
    EXPECT_EQ(editor.model.leftColor, rgb(255, 0, 0));
    editor.wells.paintWellPressed(true);
    editor.wells.changeTransparentColor();
    EXPECT_EQ(editor.model.leftColor, rgb(255, 0, 0));
    EXPECT_EQ(editor.state.transparentColor, kStartTransparentColor);
    EXPECT_EQ(fakes.toolbar.value("_root.transRGB"), "(197,197,197)");
}

TEST_F(ColorWellsTest, TheTransparentWellGivesItsColourToTheWellOfTheButton) {
    editor.wells.transparentWellPressed(kRightButton);
    EXPECT_EQ(editor.model.rightColor, kStartTransparentColor);
    editor.wells.transparentWellPressed(kLeftButton);
    EXPECT_EQ(editor.model.leftColor, kStartTransparentColor);
    // The left well now holds the transparent colour, so a click with it paints see-through.
    t.click(4, 4);  // painting with it erases
    EXPECT_EQ(t.pixel(4, 4), t.transparent());
}

TEST_F(ColorWellsTest, ChangingTheTransparentColourLeavesTheImageAndHistoryAlone) {
    t.click(1, 1);
    const Image before = t.image();
    const size_t depth = editor.document.history().undoDepth();
    // Marking the history saved lets modified() show whether changing the transparent colour
    // counts as an edit.
    editor.document.history().markSaved();
    fakes.dialogs.colors = {kMagenta};
    editor.wells.changeTransparentColor();
    EXPECT_EQ(editor.state.transparentColor, kMagenta);
    EXPECT_EQ(editor.model.transparentWell, kMagenta);
    EXPECT_EQ(editor.model.label5, "(255, 0, 255)");
    EXPECT_EQ(fakes.toolbar.value("_root.transRGB"), "(255, 0, 255)");
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.history().undoDepth(), depth);
    EXPECT_FALSE(editor.modified());
}

TEST_F(ColorWellsTest, RestingOnAWellShowsItsColour) {
    editor.wells.wellPointerMove(editor.model.transparentWell);
    EXPECT_EQ(editor.model.colorText, "R=197, G=197, B=197, Value: 12961221");
}

}  // namespace
}  // namespace pix::testing
