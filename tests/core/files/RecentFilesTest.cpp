/*
 * Tests the recent-files menu model kept by editor.files. It has six slots. An empty list shows
 * one disabled placeholder, opened files are listed newest first with repeats kept, and a click
 * reopens an entry. A missing file shows the open error and leaves the list alone, and a program
 * entry extracts its icon again.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "support/ImageQueries.h"
#include "support/PeFixture.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using RecentFiles = FileWorkflowFixture;

TEST_F(RecentFiles, EmptyListShowsOneDisabledItem) {
    const auto& items = editor.model.recentFiles;
    // All six menu items exist even when nothing was opened; only the first is visible, as a
    // disabled placeholder.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].caption, "Recent Files");
    EXPECT_TRUE(items[0].visible);
    EXPECT_FALSE(items[0].enabled);
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].visible);
    // Clicking the placeholder opens nothing and shows no message.
    editor.files.recentFileClicked(0);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

TEST_F(RecentFiles, KeepsTheLastSixNewestFirstDuplicatesIncluded) {
    std::vector<std::string> opened;
    // Seven opens into six slots, so f0, the oldest, drops out.
    for (int i = 0; i < 7; ++i) {
        opened.push_back(writeIcon("f" + std::to_string(i) + ".ico", 16));
        editor.files.openFile(opened.back());
    }
    // The last six paths in reverse: f6, f5, f4, f3, f2, f1.
    const std::vector<std::string> newestFirst(opened.rbegin(), opened.rbegin() + 6);
    EXPECT_EQ(recentPaths(), newestFirst);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(editor.model.recentFiles[i].caption, newestFirst[i]);
        EXPECT_TRUE(editor.model.recentFiles[i].visible);
        EXPECT_TRUE(editor.model.recentFiles[i].enabled);
    }

    // A click opens the entry again, and it is listed twice.
    editor.files.recentFileClicked(3);
    // f3 is added again at the front, and its older entry moves from index 3 to 4.
    EXPECT_EQ(recentPaths()[0], newestFirst[3]);
    EXPECT_EQ(recentPaths()[4], newestFirst[3]);
    EXPECT_EQ(editor.model.title, "f3.ico - Pixalon");
}

TEST_F(RecentFiles, GoneFileGivesTheOpenErrorAndKeepsTheList) {
    const std::string path = writeIcon("gone.ico", 16);
    editor.files.openFile(path);
    // The file disappears after it was listed, so the click below must fail.
    std::filesystem::remove(path);
    t.click(0, 0);
    const Image before = t.image();
    const auto listBefore = recentPaths();

    editor.files.recentFileClicked(0);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(lastMessage().text, "Error:No such file or directory");
    // A failed open adds nothing to the list.
    EXPECT_EQ(recentPaths(), listBefore);
    EXPECT_EQ(t.image(), before);
}

TEST_F(RecentFiles, ProgramEntryExtractsItsIconAgain) {
    const std::string program = file("tool");
    Image art(32, 32, kGreen);
    testing::writeContent(program, programWithIcons({{iconImage(1, art, 24, t.transparent())}}).bytes);
    // Seeds the stored list with the program as entry 0, read by loadRecentFiles.
    fakes.settings.values[{"RecentFiles", "0"}] = program;
    editor.files.loadRecentFiles();
    editor.files.recentFileClicked(0);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    EXPECT_EQ(countColor(t.image(), kGreen), 32 * 32);
    // The extracted icon becomes a document named after the program with .ico.
    EXPECT_EQ(editor.model.title, "tool.ico - Pixalon");
    EXPECT_EQ(recentPaths()[0], program);
    // Reopening adds the program again at the front, so the loaded entry moves to index 1.
    EXPECT_EQ(recentPaths()[1], program);
}

}  // namespace
}  // namespace pix::testing
