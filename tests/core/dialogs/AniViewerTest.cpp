/*
 * Checks the animated cursor viewer against fake dialogs and settings: opening a file, starting a
 * trial of what was read, and the status line. It also covers remembering the first file's folder
 * for the next open, and how unreadable files and plain cursors named .ani are shown.
 */
#include <gtest/gtest.h>

#include "support/AniFixtures.h"
#include "formats/ani/AniWriter.h"
#include "dialogs/AniViewer.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

class AniViewerTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    testing::FakeDialogs dialogs;
    testing::FakeSettings settings;
    AniViewer viewer{dialogs, settings, nullptr};
};

TEST_F(AniViewerTest, SecondUseOpensInTheFolderOfTheFirstFile) {
    const std::string path = folder.file("walk.ani");
    testing::writeContent(path, aniFileBytes({test::cursorFrame(kWhite, 3, 3), test::cursorFrame(kBlack, 4, 4)}, 2));
    dialogs.files.push_back(FileDialogResult{path, 1});

    viewer.open();

    // The first open has no remembered folder to start from.
    EXPECT_TRUE(dialogs.fileRequests[0].initialFolder.empty());
    EXPECT_FALSE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Animated Cursors (*.ani)|*.ani");
    ASSERT_TRUE(viewer.trial().running);
    ASSERT_TRUE(viewer.trial().cursor);
    EXPECT_EQ(viewer.trial().cursor->steps.size(), 2u);
    EXPECT_EQ(viewer.status(), "walk.ani: 2 frames, 2 steps");

    viewer.windowClicked();
    EXPECT_FALSE(viewer.trial().running);

    // No answer is queued, so the dialog is cancelled; it still starts in the first file's folder,
    // with a trailing slash and the same filter.
    viewer.open();  // cancelled
    EXPECT_EQ(dialogs.fileRequests[1].initialFolder, folder.path().string() + "/");
    EXPECT_EQ(dialogs.fileRequests[1].filterIndex, 1);
    EXPECT_FALSE(viewer.trial().running);
}

TEST_F(AniViewerTest, FileThatCannotBeReadRunsTheTrialWithoutAPointerImage) {
    const std::string path = folder.file("bad.ani");
    // The anih gives the step a display rate of 0, which reading refuses.
    testing::writeContent(path, test::riff({test::anih(1, 1, 0), test::frames({test::cursorFrame(kWhite, 0, 0)})}));
    dialogs.files.push_back(FileDialogResult{path, 1});

    viewer.open();

    // The reason goes to the status line instead of a message box, and the trial runs with no
    // pointer image.
    EXPECT_TRUE(viewer.trial().running);
    EXPECT_FALSE(viewer.trial().cursor);
    EXPECT_EQ(viewer.status(), "bad.ani cannot be shown: Step 1 has a display rate of 0.");
    EXPECT_TRUE(dialogs.messages.empty());
}

// The system shows a plain cursor named .ani as a still pointer; so does the viewer.
TEST_F(AniViewerTest, CursorNamedAniIsTriedAsAStillCursor) {
    const std::string path = folder.file("plain.ani");
    testing::writeContent(path, test::cursorFrame(rgb(255, 0, 0), 7, 8));

    // tryFile skips the dialog and runs the trial on the given path.
    viewer.tryFile(path);

    ASSERT_TRUE(viewer.trial().cursor);
    ASSERT_EQ(viewer.trial().cursor->frames.size(), 1u);
    EXPECT_EQ(viewer.trial().cursor->frames[0].picture.at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(viewer.trial().cursor->frames[0].hotspot.x, 7);
    EXPECT_EQ(viewer.status(), "plain.ani: a still cursor");
}

}  // namespace
}  // namespace pix
