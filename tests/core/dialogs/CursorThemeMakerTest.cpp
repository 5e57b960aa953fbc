/*
 * Tests CursorThemeMaker, which gathers a cursor file or a link to another name for each role and
 * writes a theme folder holding a cursors directory, symlinks for the other names and an
 * index.theme. The fixture writes a small white cursor into a temporary folder and builds a maker
 * over fake dialogs, settings, decoder and PNG codec, with themes rooted in an "icons" subfolder.
 * File choices come from FileDialogResult entries queued on the fake dialogs before chooseFile is
 * called. The tests check folder naming and role labels, what make() leaves on disk, and that a
 * refused make shows one error and writes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/AniFixtures.h"
#include "dialogs/CursorThemeMaker.h"
#include "formats/pointer/CursorTheme.h"
#include "support/FakePngCodec.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

namespace fs = std::filesystem;

// Searches cursorRoles() by name; an unknown name returns roles.size(), one past the end, so it is
// not a valid role index.
std::size_t roleIndex(const char* name) {
    const auto& roles = cursorRoles();
    for (std::size_t i = 0; i < roles.size(); ++i)
        if (std::string(roles[i].name) == name) return i;
    return roles.size();
}

class CursorThemeMakerTest : public ::testing::Test {
protected:
    // Writes a 3 x 4 white cursor frame to arrow.cur before any test runs, so chooseFile has a
    // readable file to pick.
    CursorThemeMakerTest() { testing::writeContent(arrow, test::cursorFrame(kWhite, 3, 4)); }

    testing::TempFolder folder;
    testing::FakeDialogs dialogs;
    testing::FakeSettings settings;
    testing::FakeDecoder decoder;
    testing::FakePngCodec png;
    // themes and arrow are built from folder, and maker from themes; members are initialised in
    // declaration order, so these must stay below folder and above maker.
    const std::string themes = folder.file("icons");
    const std::string arrow = folder.file("arrow.cur");
    // This maker gets the PNG codec; the failure test builds its makers with nullptr instead.
    CursorThemeMaker maker{dialogs, settings, decoder, &png, themes};
};

TEST_F(CursorThemeMakerTest, ChosenFilesBecomeTheThemeInTheFolderNamedAfterIt) {
    // Before any name is set, the folder is "My Pointers" under the themes root.
    EXPECT_EQ(maker.folder(), themes + "/My Pointers");
    // A label lists up to three other names and counts the rest (21 other names give three plus
    // "18 more"); a role with no other name shows only its name, and a single other name is
    // counted, not listed.
    EXPECT_EQ(maker.roleText(roleIndex("default")), "default (left_ptr, arrow, top_left_arrow and 18 more)");
    EXPECT_EQ(maker.roleText(roleIndex("pirate")), "pirate");
    EXPECT_EQ(maker.roleText(roleIndex("context-menu")), "context-menu (1 other name)");
    EXPECT_EQ(maker.roleText(roleIndex("pointer")), "pointer (hand2, hand, pointing_hand and 2 more)");
    // roleNames gives the full comma list, including the names that the label hides behind "and 18
    // more".
    EXPECT_NE(maker.roleNames(roleIndex("default")).find(", gumby,"), std::string::npos);
    // The slash becomes an underscore in the folder name, while index.theme keeps the name as
    // given (see the Name= check below).
    maker.setName("Pix/Test");
    EXPECT_EQ(maker.folder(), themes + "/Pix_Test");

    // Only one answer is queued: "default" takes it, and the existing comment marks "wait" as
    // cancelled.
    dialogs.files.push_back(FileDialogResult{arrow, 1});
    maker.chooseFile(roleIndex("default"));
    maker.chooseFile(roleIndex("wait"));  // cancelled: stays empty
    EXPECT_EQ(maker.file(roleIndex("default")), arrow);
    EXPECT_EQ(maker.file(roleIndex("wait")), "");
    // Choosing a file stores its folder, with a trailing slash, under this settings key, and the
    // next file request starts there.
    EXPECT_EQ((settings.values[{"ComDiaSettings", "cdThemeDirSetting"}]), folder.path().string() + "/");
    // Request 1 is the second one, made for "wait".
    EXPECT_EQ(dialogs.fileRequests.at(1).initialFolder, folder.path().string() + "/");

    // make() reports success with exactly one Information message; if it fails, the streamed text
    // shows why.
    ASSERT_TRUE(maker.make()) << dialogs.messages.at(0).text;
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    const fs::path made = themes + "/Pix_Test";
    // The chosen file becomes cursors/default, and the role's other names become relative symlinks
    // to it.
    EXPECT_TRUE(fs::is_regular_file(made / "cursors/default"));
    EXPECT_EQ(fs::read_symlink(made / "cursors/left_ptr"), "default");
    const Bytes index = testing::fileContent((made / "index.theme").string());
    EXPECT_NE(std::string(index.begin(), index.end()).find("Name=Pix/Test\n"), std::string::npos);

    // A folder set by hand stays whatever the name becomes.
    maker.setFolder(folder.file("elsewhere"));
    maker.setName("Other");
    EXPECT_EQ(maker.folder(), folder.file("elsewhere"));
}

TEST_F(CursorThemeMakerTest, AnyNameTakesAFileOrLeadsToAnotherAndTheInheritedThemeIsChangeable) {
    maker.setName("Names");
    // A new maker inherits Adwaita; clearing it removes the Inherits line from index.theme, as
    // checked below.
    EXPECT_EQ(maker.inherits(), "Adwaita");
    maker.setInherits("");
    // addName appends a role at the end, so roleCount() - 1 is its index; a name that already
    // belongs to a built-in role is labelled with that role.
    ASSERT_TRUE(maker.addName("hand2"));
    const std::size_t hand2 = maker.roleCount() - 1;
    EXPECT_EQ(maker.roleText(hand2), "hand2 (a name of pointer)");
    ASSERT_TRUE(maker.addName("my-spinner"));
    EXPECT_EQ(maker.roleText(maker.roleCount() - 1), "my-spinner");
    // A duplicate name, a name with a slash and a link from a role to its own name are each
    // refused with a message, which makes three.
    EXPECT_FALSE(maker.addName("hand2"));
    EXPECT_FALSE(maker.addName("a/b"));
    EXPECT_FALSE(maker.linkTo(hand2, "hand2"));
    EXPECT_EQ(dialogs.messages.size(), 3u);

    dialogs.files.push_back(FileDialogResult{arrow, 1});
    maker.chooseFile(hand2);
    ASSERT_TRUE(maker.linkTo(roleIndex("wait"), "hand2"));
    // my-spinner links to watch, not to hand2 directly.
    ASSERT_TRUE(maker.linkTo(maker.roleCount() - 1, "watch"));
    EXPECT_EQ(maker.link(roleIndex("wait")), "hand2");
    ASSERT_TRUE(maker.make()) << dialogs.messages.back().text;
    const fs::path made = themes + "/Names";
    EXPECT_TRUE(fs::is_regular_file(made / "cursors/hand2"));
    // Every link ends at hand2 itself, so a chain such as my-spinner to watch is followed to the
    // name that holds the file.
    for (const char* name : {"pointer", "wait", "watch", "my-spinner"})
        EXPECT_EQ(fs::read_symlink(made / "cursors" / name), "hand2") << name;
    const Bytes index = testing::fileContent((made / "index.theme").string());
    EXPECT_EQ(std::string(index.begin(), index.end()).find("Inherits"), std::string::npos);

    // Clearing a role's file also clears its link.
    maker.clearFile(roleIndex("wait"));
    EXPECT_EQ(maker.link(roleIndex("wait")), "");
}

TEST_F(CursorThemeMakerTest, WhatCannotBeMadeIsSaidAndNothingIsWritten) {
    // busy.txt is not part of a theme, and it sits in the folder that the Foreign case uses.
    folder.write("busy.txt", "x");
    const std::string broken = folder.write("broken.cur", "not a cursor");
    const struct {
        const char* name;
        std::string file;
        std::string dir;
        std::string says;
    } cases[] = {
        {"", arrow, folder.file("a"), "a name of one line"},
        {"Two\nlines", arrow, folder.file("b"), "a name of one line"},
        {"No files", "", folder.file("c"), "at least one role"},
        {"Broken", broken, folder.file("d"), "cannot read " + broken},
        {"Foreign", arrow, folder.path().string(), "not a theme made by pixalon"},
    };
    for (const auto& c : cases) {
        // Each case gets fresh dialogs so that only its own message is counted; its maker gets no
        // PNG codec.
        dialogs = testing::FakeDialogs();
        CursorThemeMaker one(dialogs, settings, decoder, nullptr, themes);
        one.setName(c.name);
        one.setFolder(c.dir);
        if (!c.file.empty()) {
            dialogs.files.push_back(FileDialogResult{c.file, 1});
            // Every case that has a file puts it on the "text" role.
            one.chooseFile(roleIndex("text"));
        }
        EXPECT_FALSE(one.make()) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_NE(dialogs.messages[0].text.find(c.says), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
        // The foreign folder already existed, so only the other cases check that make created no
        // folder.
        if (c.dir != folder.path().string()) {
            EXPECT_FALSE(fs::exists(c.dir)) << c.name;
        }
    }
    // No case wrote a cursors folder into the foreign folder either.
    EXPECT_FALSE(fs::exists(folder.file("cursors")));

    // clearFile on a role that never had a file leaves it empty.
    maker.clearFile(roleIndex("text"));
    EXPECT_EQ(maker.file(roleIndex("text")), "");
}

}  // namespace
}  // namespace pix
