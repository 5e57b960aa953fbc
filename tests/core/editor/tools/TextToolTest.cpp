/*
 * Exercises the text tool, which on a press opens a text dialog and stamps the rendered text into
 * the image. The fixture selects the tool in SetUp, and answerOk installs the dialog's reply,
 * optionally running colour or font choices inside the dialog first. The checks cover placement
 * relative to the pressed cell, colour taken from the button or the dialog, undo steps for
 * cancelled or empty text, the font kept between uses and clipping at the image edge.
 */
#include <gtest/gtest.h>

#include "dialogs/TextDialog.h"
#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {

// The fake rasterizer draws each character as a full 3 x 5 block.
class TextToolTest : public EditorFixture {
protected:
    void SetUp() override { editor.fsCommand("ID-FS-Text", ""); }

    // The dialog answers OK with this text, after running `before` inside it.
    void answerOk(const std::string& text, std::function<void(TextDialog&)> before = {}) {
        // The lambda copies text and before, so the reply stays valid after answerOk returns and
        // is reused for each later press until it is replaced.
        fakes.dialogs.onTextDialog = [text, before](TextDialog& dialog) {
            if (before) before(dialog);
            dialog.ok(text);
        };
    }
};

TEST_F(TextToolTest, DrawsOneLeftAndTwoAboveThePressedPixel) {
    answerOk("A");
    const auto depth = editor.document.history().undoDepth();
    // Each character is 3 x 5, so the block from (4, 6) spans 4 to 6 by 6 to 10, 15 pixels. The
    // drawing and its undo step happen on the press, not on the release.
    editor.canvasPress(57.4, 83.0, kLeftButton, 0);  // column 5, row 8
    EXPECT_EQ(boundsOf(t.image(), kRed), (PixelBox{4, 6, 6, 10}));
    EXPECT_EQ(countColor(t.image(), kRed), 15);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.picContainer.getPixel(t.cellX(4), t.cellY(6)), kRed) << "re-rendered";
    EXPECT_EQ(fakes.view.processedEvents, 1) << "pending events run before the dialog shows";
    editor.canvasRelease(57.4, 83.0, kLeftButton, 0);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1) << "the release adds nothing";
}

TEST_F(TextToolTest, ColourComesFromThePressedButtonUnlessTheDialogChoseOne) {
    answerOk("x");
    t.press(10, 10, kRightButton);
    EXPECT_EQ(countColor(t.image(), kYellow), 15);

    fakes.dialogs.colors.push_back(kBlue);
    answerOk("x", [](TextDialog& dialog) { dialog.chooseColor(); });
    t.press(20, 10, kRightButton);
    EXPECT_EQ(countColor(t.image(), kBlue), 15);

    // A cancelled colour chooser keeps the well's colour, and the next press starts from it again.
    answerOk("x", [](TextDialog& dialog) { dialog.chooseColor(); });
    t.press(10, 20, kLeftButton);
    EXPECT_EQ(countColor(t.image(), kRed), 15);

    // The chooser opens at the text's colour: the pressed well's, then the one chosen last.
    fakes.dialogs.colors.push_back(kGreen);
    answerOk("x", [](TextDialog& dialog) {
        dialog.chooseColor();
        dialog.chooseColor();
    });
    t.press(20, 20, kLeftButton);
    // In the second press, a right-button one, the chooser opens at yellow and takes blue. In the
    // third press, with the left button, it opens at red and is cancelled. In the fourth it opens
    // at red and takes green, then opens again at green and is cancelled.
    const std::vector<std::optional<Color>> starts{kYellow, kRed, kRed, kGreen};
    EXPECT_EQ(fakes.dialogs.colorStarts, starts);
}

// A cancelled dialog and an empty text each still push one undo step, giving depth + 1 and then +
// 2, while the image stays unchanged.
TEST_F(TextToolTest, CancelAndEmptyTextDrawNothingButStillAddAStep) {
    fakes.dialogs.onTextDialog = [](TextDialog& dialog) { dialog.cancel(); };
    const Image before = t.image();
    const auto depth = editor.document.history().undoDepth();
    t.press(10, 10);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_FALSE(editor.modified()) << "the picture is still the saved one";

    answerOk("");
    t.press(10, 10);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 2);
}

TEST_F(TextToolTest, TheFontChosenOnceStaysForLaterUsesButTheTextDoesNot) {
    FontSpec bold;
    bold.family = "Serif";
    bold.pointSize = 14;
    bold.bold = true;
    bold.underline = true;
    answerOk("one", [bold](TextDialog& dialog) { dialog.fontChosen(bold); });
    t.press(5, 5);
    std::string textAtOpen = "<unset>";
    answerOk("two", [&textAtOpen](TextDialog& dialog) { textAtOpen = dialog.text(); });
    t.press(5, 15);
    // Each request pairs the text with the font it used. The second press never touched the font,
    // yet it still gets the bold, underlined Serif chosen in the first.
    ASSERT_EQ(fakes.text.requests.size(), 2u);
    EXPECT_EQ(fakes.text.requests[1].first, "two");
    EXPECT_EQ(fakes.text.requests[1].second.family, "Serif");
    EXPECT_TRUE(fakes.text.requests[1].second.bold);
    EXPECT_TRUE(fakes.text.requests[1].second.underline);
    EXPECT_EQ(textAtOpen, "") << "the dialog starts with no text";
}

TEST_F(TextToolTest, TextPastTheEdgesIsClipped) {
    answerOk("AB");
    t.press(31, 31);  // top-left at (30, 29): only a 2 x 3 corner fits
    // Two characters need 6 x 5 cells from (30, 29). A 32 x 32 image keeps only columns 30 to 31
    // and rows 29 to 31, and the image itself does not grow.
    EXPECT_EQ(boundsOf(t.image(), kRed), (PixelBox{30, 29, 31, 31}));
    EXPECT_EQ(t.image().width, 32);
}

}  // namespace
}  // namespace pix::testing
