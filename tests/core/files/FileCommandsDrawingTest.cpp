/*
 * Opens vector drawings through the file commands, using the test's drawing and dialog services. A
 * drawing is first read and may be refused with a message. Otherwise the size dialog is shown with
 * the default sides, and each chosen side is rendered into its own image. Cancelling the sizes
 * leaves the document as it was.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "support/ImageQueries.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using DrawingOpen = FileWorkflowFixture;

TEST_F(DrawingOpen, ADrawingAsksItsSizesAndRendersEachFromTheVector) {
    const std::string path = file("logo.svg");
    writeContent(path, Bytes{'<', 's', 'v', 'g', '/', '>'});
    fakes.dialogs.drawingSizes.push_back(std::vector<int>{16, 256});
    // The queued answer picks sides 16 and 256 from the offered list.
    editor.files.drop(path);

    ASSERT_EQ(fakes.dialogs.drawingSizeStarts.size(), 1u);
    EXPECT_EQ(fakes.dialogs.drawingSizeStarts[0], (std::vector<int>{16, 24, 32, 48, 256}));
    EXPECT_EQ(fakes.drawings.renderedSides, (std::vector<int>{16, 256}));
    ASSERT_EQ(editor.document.imageCount(), 2);
    EXPECT_EQ(editor.document.images()[0].depth(), 32);
    // The 256 side is kept in PNG storage while the 16 one is 32-bit. The document is named
    // logo.ico beside the drawing and starts unmodified.
    EXPECT_EQ(editor.document.images()[1].storage(), IconStorage::Png);
    EXPECT_EQ(t.image(), Image(16, 16, rgb(16, 0, 0)));
    EXPECT_EQ(editor.state.currentPath, file("logo.ico"));
    EXPECT_FALSE(editor.modified());
}

TEST_F(DrawingOpen, ARefusedDrawingSaysWhyBeforeAnySizeIsAsked) {
    t.click(2, 2);
    const Image before = t.image();
    const std::string bomb = "<svg>deep</svg>";
    writeContent(file("deep.svg"), Bytes(bomb.begin(), bomb.end()));
    fakes.drawings.refusedText = bomb;
    fakes.drawings.refusal = "the drawing is too deep: its elements are nested more than 256 levels";
    // The refusal text is shown after "Error: " and the size dialog is never reached; the drawing
    // is read only once.
    editor.files.openFile(file("deep.svg"));
    EXPECT_TRUE(fakes.dialogs.drawingSizeStarts.empty());
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text,
              "Error: the drawing is too deep: its elements are nested more than 256 levels");
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(fakes.drawings.reads, 1);
}

TEST_F(DrawingOpen, CancellingTheSizesChangesNothing) {
    t.click(2, 2);
    const Image before = t.image();
    writeContent(file("logo.svg"), Bytes{'<', 's', 'v', 'g', '/', '>'});
    // No sizes are queued, so the dialog is cancelled: nothing is rendered, no message appears,
    // and the earlier click stays unsaved.
    editor.files.openFile(file("logo.svg"));
    EXPECT_EQ(t.image(), before);
    EXPECT_TRUE(fakes.drawings.renderedSides.empty());
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    EXPECT_TRUE(editor.modified());
}

}  // namespace
}  // namespace pix::testing
