/*
 * Tests what happens when several files are handed to the editor in one call. The user gets one
 * question about unsaved changes and one message listing the files that failed, and the file that
 * did open becomes current.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using HandOver = FileWorkflowFixture;

TEST_F(HandOver, ManyFilesHandedOverTogetherGetOneQuestionAndOneMessageForWhatFailed) {
    t.click(2, 2);
    const std::string good = writeIcon("good.ico", 16);
    std::vector<std::string> paths;
    for (int i = 0; i < 30; ++i) paths.push_back(file("missing" + std::to_string(i) + ".ico"));
    paths.push_back(good);
    fakes.dialogs.answers.push_back(MessageAnswer::No);  // keep no unsaved changes
    editor.files.openHandedOver(paths);

    // The question answered No is the first recorded message, and the failure summary is the
    // second.
    ASSERT_EQ(fakes.dialogs.messages.size(), 2u);
    const std::string& text = fakes.dialogs.messages[1].text;
    // The summary counts 30 missing files out of 31 and lists them by name from missing0.
    EXPECT_EQ(text.find("Error: 30 of 31 files handed over could not be opened:\nmissing0.ico:"), 0u) << text;
    EXPECT_NE(text.find("\nmissing19.ico:"), std::string::npos);
    // Only the first twenty failures, missing0 to missing19, are named, and "... and 10 more"
    // covers the rest.
    EXPECT_EQ(text.find("missing20.ico"), std::string::npos);
    EXPECT_NE(text.find("... and 10 more"), std::string::npos);
    EXPECT_EQ(editor.state.currentPath, good);
}

TEST_F(HandOver, OneFileHandedOverFailsWithItsOwnMessage) {
    editor.files.openHandedOver({file("missing.ico")});
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text.find("Error:"), 0u);
    // A single failed file gets a plain error without the handed-over wording.
    EXPECT_EQ(fakes.dialogs.messages[0].text.find("handed over"), std::string::npos);
}

}  // namespace
}  // namespace pix::testing
