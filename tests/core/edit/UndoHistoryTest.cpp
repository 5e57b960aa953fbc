/*
 * Tests UndoHistory, which stores picture snapshots with their sizes. The first push is a base
 * state that undo never goes past; undo and redo return an empty optional when there is nothing to
 * step to. The saved mark follows the picture's content rather than a position in the stack.
 * Snapshots share unchanged rows, so later edits to the pushed image never reach stored states,
 * and small edits cost little memory.
 */
#include <gtest/gtest.h>

#include "edit/UndoHistory.h"

namespace pix {
namespace {

Image filled(int w, int h, Color c) { return Image(w, h, c); }

TEST(UndoHistory, StepsBackAndForthAndKeepsTheBase) {
    UndoHistory history;
    EXPECT_FALSE(history.canUndo());
    // With a single push there is only the base, so there is nothing to undo.
    history.push(filled(4, 4, 1), 4, 4);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo().has_value());
    history.push(filled(4, 4, 2), 4, 4);
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(history.undo()->picture, filled(4, 4, 1));
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.redo()->picture, filled(4, 4, 2));
    EXPECT_FALSE(history.redo().has_value());
    history.reset();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

// Each step of a session and whether the document then differs from what was saved.
TEST(UndoHistory, TheSavedPointFollowsThePictureThroughUndoRedoAndRepeatedSteps) {
    // Each entry runs one step and then states whether the document should differ from the last
    // save; a push of an identical picture, or an undo or redo onto the saved picture, reads as
    // unchanged, while noteChange marks a change until the next step.
    enum Step { PushA, PushB, PushC, PushWide, Undo, Redo, Save, Reset, Stroke };
    const struct {
        Step step;
        bool changed;
        const char* why;
    } session[] = {
        {PushA, true, "a first picture before anything is saved"},
        {Save, false, "opened"},
        {PushB, true, "a drawing"},
        {Undo, false, "undone back to the opened picture"},
        {Redo, true, "redone"},
        {Save, false, "saved with the drawing"},
        {Undo, true, "undone before the saved point"},
        {Redo, false, "redone back to it"},
        {PushB, false, "a step of the same picture (Copy)"},
        {Undo, false, "undoing that step shows the same picture"},
        {Stroke, true, "a stroke under way"},
        {PushC, true, "the stroke recorded"},
        {Undo, false, "the stroke undone"},
        {Undo, true, "before the saved point again"},
        {PushC, true, "a new step from there"},
        {Redo, false, "redo brings back the saved picture above it"},
        {Stroke, true, "a stroke under way"},
        {Undo, true, "its undo shows a picture that was never saved"},
        {Redo, false, "redone to the saved picture"},
        {PushWide, true, "the same colour at another size"},
        {Save, false, "saved at the new size"},
        {Reset, false, "an emptied history of an unchanged document"},
        {PushA, true, "the next document's first picture"},
        {Reset, true, "an emptied history keeps unsaved changes"},
        {PushB, true, "even over the next push"},
        {Save, false, "until the next save"},
    };
    UndoHistory history;
    for (const auto& s : session) {
        switch (s.step) {
        case PushA: history.push(filled(4, 4, 1), 4, 4); break;
        case PushB: history.push(filled(4, 4, 2), 4, 4); break;
        case PushC: history.push(filled(4, 4, 3), 4, 4); break;
        case PushWide: history.push(filled(8, 4, 2), 8, 4); break;
        case Undo: ASSERT_TRUE(history.undo().has_value()) << s.why; break;
        case Redo: ASSERT_TRUE(history.redo().has_value()) << s.why; break;
        case Save: history.markSaved(); break;
        case Reset: history.reset(); break;
        case Stroke: history.noteChange(); break;
        }
        EXPECT_EQ(history.changedSinceSaved(), s.changed) << s.why;
    }
}

TEST(UndoHistory, SharedRowsNeverLeakLaterChangesIntoStoredStates) {
    UndoHistory history;
    Image image = filled(8, 8, 7);
    history.push(image, 8, 8);
    // Edits the same Image after pushing it; the stored states must keep their own pixels.
    image.set(3, 3, 9);
    history.push(image, 8, 8);
    image.set(3, 3, 5);
    image.set(0, 7, 5);
    history.push(image, 8, 8);
    EXPECT_EQ(history.undo()->picture.at(3, 3), 9);
    const auto base = history.undo();
    EXPECT_EQ(base->picture, filled(8, 8, 7));
    // Pixel (0,7) was still 7 in the second state and only became 5 in the third.
    EXPECT_EQ(history.redo()->picture.at(0, 7), 7);
    EXPECT_EQ(history.redo()->picture.at(0, 7), 5);
}

TEST(UndoHistory, SizesTravelWithTheirSnapshots) {
    UndoHistory history;
    history.push(filled(32, 16, 1), 32, 16);
    history.push(filled(4, 64, 2), 4, 64);
    const auto back = history.undo();
    EXPECT_EQ(back->width, 32);
    EXPECT_EQ(back->height, 16);
    EXPECT_EQ(back->picture, filled(32, 16, 1));
    const auto forward = history.redo();
    EXPECT_EQ(forward->width, 4);
    EXPECT_EQ(forward->height, 64);
    EXPECT_EQ(forward->picture, filled(4, 64, 2));
}

// Each push changes one pixel, so only one 64-pixel row of 4 bytes should be new, compared with
// the 64*64*4 = 16384 bytes of a full copy.
TEST(UndoHistory, SmallEditsCostAboutTheRowsTheyTouch) {
    UndoHistory history;
    Image image = filled(64, 64, 0);
    history.push(image, 64, 64);
    const size_t first = history.memoryBytes();
    for (int i = 0; i < 100; ++i) {
        // Pixels on the diagonal take i+1, so every push differs from the one before it.
        image.set(i % 64, i % 64, i + 1);
        history.push(image, 64, 64);
    }
    // A hundred full copies would take 100 x 16 KiB; shared rows keep it to a row each.
    EXPECT_LT(history.memoryBytes() - first, 100u * (64 * 4 + 64 * 16 + 256));
}

}  // namespace
}  // namespace pix
