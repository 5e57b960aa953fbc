/*
 * Checks the English language file copied beside the test executable: messages 2 through 39 all
 * have text, and the window sections hold the expected titles and control captions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/LanguagePack.h"
#include "settings/PrivateProfile.h"

namespace pix {
namespace {

// The build copies the program files beside the executables, tests included.
std::string shippedEnglishFile() {
    // The /proc/self/exe link gives the running executable's path, so the file is found wherever
    // the build placed the tests.
    const auto programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return languageFilePath(programFolder.string(), "English");
}

TEST(EnglishLanguageFile, DefinesEveryMessageInUse) {
    ASSERT_TRUE(std::filesystem::exists(shippedEnglishFile())) << shippedEnglishFile();
    const MessageTable messages = loadMessages(shippedEnglishFile());
    ASSERT_GE(messages.size(), 40);
    // Each number in 2..39 must be neither the missingText marker nor empty, and the table must
    // report at least 40 entries.
    for (int n = 2; n <= 39; ++n) {
        EXPECT_NE(messages.text(n), MessageTable::missingText) << n;
        EXPECT_FALSE(messages.text(n).empty()) << n;
    }
    EXPECT_EQ(messages.text(10), "Untitled");
}

TEST(EnglishLanguageFile, TitlesTheWindows) {
    const ProfileFile file(shippedEnglishFile());
    const struct { const char* window; const char* title; } cases[] = {
        {"Form1", "Pixalon"}, {"Form2", "Save As"}, {"Form3", "Set Cursor Hotspots"}, {"Form4", "Text Editing"},
        {"frmAni", "Create Animated Cursor"}, {"ViewAni", "View Animated Cursor"}, {"frmSize", "Icon Size"},
    };
    // A window's title is stored under a key equal to its section name, for example key Form2 in
    // section Form2.
    for (const auto& c : cases) EXPECT_EQ(file.read(c.window, c.window, "<missing>"), c.title) << c.window;
    EXPECT_EQ(file.read("Form1", "MnuEditOpts_7", ""), "&Delete");
    EXPECT_EQ(file.read("frmAni", "txtInterval", ""), "10");
}

}  // namespace
}  // namespace pix
