// Gestures seen from the rest of the window: the undo steps they leave, the start-up
// state, the close check after a drawing, hot keys and toolbar commands.
#include <gtest/gtest.h>

#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {


using StartUpTest = EditorFixture;

// A fresh window holds 32 by 32 transparent pixels with the pencil at radius 0. There is nothing
// to undo or redo, and closing asks no question.
TEST_F(StartUpTest, StartsWithATransparentDocumentThePencilAndNothingToUndo) {
    ASSERT_TRUE(t.loaded);
    EXPECT_EQ(editor.state.documentWidth, 32);
    EXPECT_EQ(editor.state.documentHeight, 32);
    EXPECT_EQ(countColor(t.image(), t.transparent()), 32 * 32);
    EXPECT_TRUE(editor.state.tools.pixelDraw);
    EXPECT_FALSE(editor.state.tools.eraseIt);
    EXPECT_EQ(editor.state.brushRadius, 0);
    EXPECT_EQ(editor.model.activeTool, "ID-FS-Pencil");
    EXPECT_FALSE(editor.state.flgUndo);
    EXPECT_FALSE(editor.state.flgRedo);
    EXPECT_EQ(fakes.toolbar.value("_root.undodim"), "1");
    EXPECT_TRUE(editor.closeRequested());
    EXPECT_TRUE(fakes.dialogs.messages.empty()) << "closing asks nothing";
}

// After one dot, Cancel on the Yes/No/Cancel question (messages 4 and 5) blocks the close and
// keeps the picture. No then lets the close go ahead.
TEST_F(StartUpTest, TheCloseCheckAfterADotFollowsTheAnswer) {
    t.click(4, 4);
    ASSERT_TRUE(editor.modified());

    fakes.dialogs.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(editor.closeRequested());
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text, editor.message(4));
    EXPECT_EQ(fakes.dialogs.messages[0].title, editor.message(5));
    EXPECT_EQ(fakes.dialogs.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(t.pixel(4, 4), kRed);
    EXPECT_TRUE(editor.modified());

    fakes.dialogs.answers = {MessageAnswer::No};
    EXPECT_TRUE(editor.closeRequested());
}

using GestureHistoryTest = EditorFixture;

// A redo after a new step brings back B. The history then holds base, A, C and B, so undos go C,
// A, base. An extra undo at the bottom stays at base.
TEST_F(GestureHistoryTest, RedoAfterANewStepBringsBackTheUndoneState) {
    const Image base = t.image();
    t.click(1, 1);
    const Image a = t.image();
    t.click(2, 2);
    const Image b = t.image();
    editor.undo();
    EXPECT_EQ(t.image(), a);
    t.click(3, 3);
    const Image c = t.image();
    editor.redo();
    EXPECT_EQ(t.image(), b);
    EXPECT_FALSE(editor.state.flgRedo);

    // The stack now holds base, A, C, B.
    const Image expectedAfterUndos[] = {c, a, base};
    for (const Image& expected : expectedAfterUndos) {
        editor.undo();
        EXPECT_EQ(t.image(), expected);
    }
    EXPECT_FALSE(editor.state.flgUndo);
    editor.undo();
    EXPECT_EQ(t.image(), base);
}

// Checks the model's edit-menu flags after each change, with no menu opened. Cut, copy, delete and
// cancel-select follow the selection; paste and clear-clipboard follow the clipboard.
TEST_F(GestureHistoryTest, EditMenuStatesFollowEveryChangeWithoutTheMenuOpening) {
    struct Expected {
        bool undo, redo, selection, clipboard;
    };
    const auto expect = [&](const char* after, Expected e) {
        const auto& enabled = editor.model.editEnabled;
        EXPECT_EQ(enabled[kEditUndo], e.undo) << after;
        EXPECT_EQ(enabled[kEditRedo], e.redo) << after;
        for (int option : {kEditCut, kEditCopy, kEditDelete, kEditCancelSelect})
            EXPECT_EQ(enabled[option], e.selection) << after << " option " << option;
        for (int option : {kEditPaste, kEditClearClipboard})
            EXPECT_EQ(enabled[option], e.clipboard) << after << " option " << option;
    };
    expect("start", {false, false, false, false});
    t.click(2, 2);
    expect("a dot", {true, false, false, false});
    editor.hotKey('I', 0);
    t.drag(1, 1, 4, 4);
    expect("a selection", {true, false, true, false});
    editor.hotKey(kKeyEscape, 0);
    expect("Esc", {true, false, false, false});
    editor.fsCommand("ID-FS-Undo", "");
    expect("undo", {false, true, false, false});
    fakes.clipboard.content = Image(3, 3);
    editor.clipboardChanged();
    expect("a picture on the clipboard", {false, true, false, true});
    editor.fsCommand("ID-FS-Redo", "");
    expect("redo", {true, false, false, true});
}

// undoPush records the resize as its own step, so two undos go back past the later dot and the
// resize to the 32 by 32 picture with its one dot. Sixteen rows give 20-unit cell heights, and the
// toolbar height follows both ways.
TEST_F(GestureHistoryTest, UndoAndRedoRestoreASizeChange) {
    t.click(8, 8);
    editor.setDocumentSize(32, 16);
    editor.myPaint();
    editor.undoPush();
    t.click(1, 1);
    const Image resizedWithDot = t.image();
    ASSERT_EQ(editor.state.cellHeight, 20);

    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.state.documentWidth, 32);
    EXPECT_EQ(editor.state.documentHeight, 32);
    EXPECT_EQ(editor.state.cellWidth, 10);
    EXPECT_EQ(editor.state.cellHeight, 10);
    EXPECT_EQ(fakes.toolbar.value("_root.iconHight"), "32");
    EXPECT_EQ(t.pixel(8, 8), kRed);
    EXPECT_EQ(countColor(t.image(), kRed), 1);

    editor.redo();
    editor.redo();
    EXPECT_EQ(editor.state.documentHeight, 16);
    EXPECT_EQ(editor.state.cellHeight, 20);
    EXPECT_EQ(fakes.toolbar.value("_root.iconHight"), "16");
    EXPECT_EQ(t.image(), resizedWithDot);
    // Drawing after the redo lands where the new cells are.
    t.click(5, 15);
    EXPECT_EQ(t.pixel(5, 15), kRed);
}

using ToolCommandTest = EditorFixture;

// The line tool is re-armed before each case, so a key that is not used leaves the line tool
// active. P needs modifier 1, and E with modifier 1 is ignored.
TEST_F(ToolCommandTest, HotKeysSelectToolsWithTheirModifiers) {
    const struct {
        int key;
        int modifiers;
        bool used;
        const char* activeTool;
    } cases[] = {
        {'P', 1, true, "ID-FS-PickColor"}, {'P', 2, false, "ID-FS-Line"}, {'E', 1, false, "ID-FS-Line"},
        {'e', 0, true, "ID-FS-Eraser"},    {'r', 1, true, "ID-FS-FilledRectangle"},
        {'c', 0, true, "ID-FS-Ellipse"},   {'i', 0, true, "ID-FS-Select"},
    };
    for (const auto& c : cases) {
        editor.tools.selectLine();
        EXPECT_EQ(editor.hotKey(c.key, c.modifiers), c.used) << char(c.key) << " " << c.modifiers;
        EXPECT_EQ(editor.model.activeTool, c.activeTool) << char(c.key) << " " << c.modifiers;
    }
}

TEST_F(ToolCommandTest, BrushWidthCommandSetsTheRadius) {
    editor.fsCommand("IDC_FS_brushWidth", "3");
    EXPECT_EQ(editor.state.brushRadius, 2);
    t.click(10, 10);
    EXPECT_EQ(countColor(t.image(), kRed), 25);
}

// The radius is the width less one, rounded with halves going to the even neighbour: 2.5 gives 2
// and 3.5 gives 2. Width 0 gives -1.
TEST_F(ToolCommandTest, BrushWidthIsRoundedAfterTakingOneAway) {
    const struct {
        const char* width;
        int radius;
    } cases[] = {{"1", 0}, {"5", 4}, {"1.5", 0}, {"2.5", 2}, {"3.5", 2}, {"0", -1}};
    for (const auto& c : cases) {
        editor.fsCommand("IDC_FS_brushWidth", c.width);
        EXPECT_EQ(editor.state.brushRadius, c.radius) << "width " << c.width;
    }
}

// Command names are matched with case: the lower-case eraser command changes nothing, and the
// pencil stays active.
TEST_F(ToolCommandTest, CommandsMatchExactlyAndAboutCloses) {
    editor.fsCommand("id-fs-eraser", "");
    EXPECT_FALSE(editor.state.tools.eraseIt);
    EXPECT_EQ(editor.model.activeTool, "ID-FS-Pencil");

    editor.fsCommand("ID-FS-About", "");
    EXPECT_TRUE(editor.model.aboutShown);
    editor.fsCommand("ID-FS-okAbout", "");
    EXPECT_FALSE(editor.model.aboutShown);
}

}  // namespace
}  // namespace pix::testing
