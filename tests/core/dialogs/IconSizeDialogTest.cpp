/*
 * Tests the icon size dialog: first the free function checkCustomSize, which turns width and
 * height text into a size or a message number, then the dialog as the editor shows it. The
 * fixture's face is a fake toolbar that holds the dialog's variables: the chosen preset and the
 * width and height text. open() fills those variables, and press() sets a dialog hook that sends
 * one command with that face, then presses the size button so the editor shows the dialog. An
 * accepted size resizes the document as one undo step and asks to hide the dialog; a refused one
 * leaves both as they were.
 */
#include <gtest/gtest.h>

#include "dialogs/IconSizeDialog.h"
#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {

// The cases fix the order of checks: a value below 4 (before rounding) or unreadable text gives
// 35, a side above 256 gives 36, and only then a rounded width that is not a multiple of 4 gives
// 37. Rounding sends halves to even, so 5.5 becomes 6 and 64.5 becomes 64.
TEST(CustomSize, ChecksRangeThenWidthMultipleInOrder) {
    const struct {
        const char* width;
        const char* height;
        int message;  // 0: accepted
        int acceptedWidth, acceptedHeight;
    } cases[] = {
        {"16", "20", 0, 16, 20},
        {"16", "18", 0, 16, 18},  // only the width must be a multiple of 4
        {"18", "16", 37, 0, 0},
        {"3", "32", 35, 0, 0},
        {"260", "32", 36, 0, 0},
        {"32", "257", 36, 0, 0},
        {"256", "200", 0, 256, 200},  // images go up to 256 a side
        {"2", "300", 35, 0, 0},  // the lower bound is tested first
        {"4.4", "8", 0, 4, 8},
        {"5.5", "8", 37, 0, 0},  // rounds to 6
        {"3.9", "8", 35, 0, 0},  // too small before any rounding
        {"abc", "32", 35, 0, 0},
        {"32", "", 35, 0, 0},
        {"64", "64.5", 0, 64, 64},  // the height rounds at once, halves to even
        {"62", "20", 37, 0, 0},
    };
    for (const auto& c : cases) {
        const CustomSizeCheck check = checkCustomSize(c.width, c.height);
        EXPECT_EQ(check.message, c.message) << c.width << " x " << c.height;
        // A size comes back only when no message is given.
        EXPECT_EQ(check.size.has_value(), c.message == 0) << c.width << " x " << c.height;
        if (check.size) {
            EXPECT_EQ(check.size->width, c.acceptedWidth);
            EXPECT_EQ(check.size->height, c.acceptedHeight);
        }
    }
}

class IconSizeDialogTest : public EditorFixture {
protected:
    // The dialog's face: what the user chose when OK or Cancel arrives.
    FakeToolbar face;

    // Choice "1" means a custom size read from the two texts; the square choices 32, 48 and 64 are
    // presets.
    void open(const std::string& choice, const std::string& width = "", const std::string& height = "") {
        face.variables["_root.iconSize"] = choice;
        face.variables["_root.widthText"] = width;
        face.variables["_root.hightText"] = height;
    }
    void press(const char* command) {
        // The hook is replaced on every press and is run by the dialog that the button command on
        // the next line shows.
        fakes.dialogs.onIconSizeDialog = [&](IconSizeDialog& dialog) { dialog.fsCommand(command, face); };
        editor.fsCommand("ID-FS-iconSizeBtn", "");
    }
};

TEST_F(IconSizeDialogTest, PresetsAndCustomSizesResizeTheDocumentAsOneUndoableStep) {
    // The click first draws a pixel, so undoing the resizes later can show that this pixel
    // returns.
    t.click(3, 3);
    const std::size_t depth = editor.document.history().undoDepth();
    open("48");
    press(kSizeOkCommand);
    EXPECT_EQ(fakes.dialogs.iconSizeDialogs, 1);
    EXPECT_TRUE(editor.iconSizeDialog.hideRequested());
    EXPECT_EQ(editor.state.documentWidth, 48);
    EXPECT_EQ(editor.state.documentHeight, 48);
    // Cell size is recomputed from the new document size: 7 for 48 x 48 here, and a cell height of
    // 16 for 16 x 20 below.
    EXPECT_EQ(editor.state.cellWidth, 7);
    EXPECT_EQ(editor.state.cellHeight, 7);
    EXPECT_EQ(t.image().width, 48);
    EXPECT_EQ(fakes.toolbar.value("_root.iconWidth"), "48");
    // One OK adds exactly one undo step.
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_TRUE(editor.state.flgHide);
    EXPECT_TRUE(editor.modified());

    open("1", "16", "20");
    press(kSizeOkCommand);
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(editor.state.documentHeight, 20);
    EXPECT_EQ(editor.state.cellHeight, 16);
    EXPECT_EQ(fakes.toolbar.value("_root.iconHight"), "20");

    // Undo goes from 16 x 20 to 48 and then to the original 32, with the clicked pixel back at (3,
    // 3); two redos return to 16 x 20.
    editor.undo();
    EXPECT_EQ(editor.state.documentWidth, 48);
    EXPECT_EQ(editor.state.documentHeight, 48);
    EXPECT_EQ(fakes.toolbar.value("_root.iconWidth"), "48");
    editor.undo();
    EXPECT_EQ(editor.state.documentWidth, 32);
    EXPECT_EQ(t.pixel(3, 3), editor.model.leftColor);
    editor.redo();
    editor.redo();
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(editor.state.documentHeight, 20);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

TEST_F(IconSizeDialogTest, RefusedChoicesLeaveTheDialogOpenAndTheDocumentAlone) {
    const std::size_t depth = editor.document.history().undoDepth();
    const struct {
        const char* choice;
        const char* width;
        const char* height;
        int message;  // 0: nothing shown
    } cases[] = {{"1", "18", "16", 37}, {"1", "3", "32", 35}, {"1", "260", "32", 36}, {"20", "", "", 0}, {"", "", "", 0}};
    for (const auto& c : cases) {
        fakes.dialogs.messages.clear();
        open(c.choice, c.width, c.height);
        press(kSizeOkCommand);
        EXPECT_FALSE(editor.iconSizeDialog.hideRequested()) << c.choice << " " << c.width;
        if (c.message) {
            ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
            EXPECT_EQ(fakes.dialogs.messages[0].text, editor.message(c.message));
            EXPECT_EQ(fakes.dialogs.messages[0].buttons, MessageButtons::Ok);
        } else {
            EXPECT_TRUE(fakes.dialogs.messages.empty());
        }
    }
    // After all of the refusals, the document is still 32 wide, with no new undo step, nothing
    // hidden and nothing modified.
    EXPECT_EQ(editor.state.documentWidth, 32);
    EXPECT_EQ(editor.document.history().undoDepth(), depth);
    EXPECT_FALSE(editor.state.flgHide);
    EXPECT_FALSE(editor.modified());
}

TEST_F(IconSizeDialogTest, CancelHidesTheToolbarStateUntilTheWindowIsActiveAgain) {
    open("64");
    // The alert command does not hide the dialog; cancel does.
    press(kSizeAlertCommand);
    EXPECT_FALSE(editor.iconSizeDialog.hideRequested());
    press(kSizeCancelCommand);
    EXPECT_TRUE(editor.iconSizeDialog.hideRequested());
    EXPECT_EQ(editor.state.documentWidth, 32);
    // Cancel sets hideall to "2" and flgHide until editor.activated() sets them back.
    EXPECT_EQ(fakes.toolbar.value("_root.hideall"), "2");
    EXPECT_TRUE(editor.state.flgHide);
    editor.activated();
    EXPECT_EQ(fakes.toolbar.value("_root.hideall"), "0");
    EXPECT_FALSE(editor.state.flgHide);

    // Showing it again starts without the last hide request.
    fakes.dialogs.onIconSizeDialog = [](IconSizeDialog& dialog) { EXPECT_FALSE(dialog.hideRequested()); };
    editor.iconSizeCommand();
    // Three dialogs have been shown: one for each press and one for iconSizeCommand.
    EXPECT_EQ(fakes.dialogs.iconSizeDialogs, 3);
}

TEST_F(IconSizeDialogTest, OpensShowingTheDocumentsCurrentSize) {
    const struct {
        int width, height;
        const char* choice;
    } cases[] = {{32, 32, "32"}, {48, 48, "48"}, {16, 20, "1"}, {8, 8, "1"}, {64, 64, "64"}, {24, 64, "1"}};
    for (const auto& c : cases) {
        // doOK sets each size directly; showCurrentSize then fills a cleared face, with a preset's
        // own choice or "1" for any other size, and the two texts in every case.
        editor.iconSizeDialog.doOK(c.width, c.height);
        face.variables.clear();
        editor.iconSizeDialog.showCurrentSize(face);
        EXPECT_EQ(face.value("_root.iconSize"), c.choice) << c.width << " x " << c.height;
        EXPECT_EQ(face.value("_root.widthText"), std::to_string(c.width));
        EXPECT_EQ(face.value("_root.hightText"), std::to_string(c.height));
        // OK straight away keeps the size.
        press(kSizeOkCommand);
        EXPECT_EQ(editor.state.documentWidth, c.width);
        EXPECT_EQ(editor.state.documentHeight, c.height);
    }
}

}  // namespace
}  // namespace pix::testing
