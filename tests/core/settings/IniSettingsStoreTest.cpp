/*
 * Tests the INI settings store: defaults on first run, section and key names that ignore case,
 * values kept exactly except for line breaks, names that would break the format, recovery from a
 * damaged file, quiet failure at an unusable path, and the default location taken from the XDG
 * variables. The store reads its file once on construction and answers later reads from memory.
 * Each write rewrites the whole file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempFolder.h"
#include "settings/IniSettingsStore.h"

namespace pix {
namespace {

TEST(IniSettingsStore, FirstRunGivesDefaults) {
    testing::TempFolder folder;
    // Neither the file nor its folder exists yet. Reads return the given default, or an empty
    // string when no default is passed.
    const IniSettingsStore store(folder.file("Pixalon/Pixalon.ini"));
    EXPECT_EQ(store.readSetting("ComDiaSettings", "Lang", "English"), "English");
    EXPECT_EQ(store.readSetting("ComDiaSettings", "cdOpenDirSetting"), "");
    EXPECT_EQ(store.readSetting("RecentFiles", "0"), "");
}

TEST(IniSettingsStore, WritesPersistAcrossStoresAndTheLastWriteWins) {
    testing::TempFolder folder;
    const std::string path = folder.file("config/Pixalon/Pixalon.ini");  // folders made on demand
    {
        IniSettingsStore store(path);
        store.writeSetting("RecentFiles", "0", "/home/ann/first.ico");
        store.writeSetting("ComDiaSettings", "cdSaveAsIndexSetting", "1");
        // Section and key names match regardless of case, so this overwrites the first RecentFiles
        // value.
        store.writeSetting("recentfiles", "0", "/home/ann/second.ico");
    }
    const IniSettingsStore reopened(path);
    EXPECT_EQ(reopened.readSetting("RecentFiles", "0"), "/home/ann/second.ico");
    EXPECT_EQ(reopened.readSetting("comdiasettings", "CDSAVEASINDEXSETTING"), "1");
    // Writing leaves no .tmp file next to the store.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(IniSettingsStore, ValuesComeBackUnchangedButWithoutLineBreaks) {
    testing::TempFolder folder;
    IniSettingsStore store(folder.file("Pixalon.ini"));
    const struct { const char* written; const char* read; } cases[] = {
        {"  padded  ", "  padded  "},
        {"\"quoted\"", "\"quoted\""},
        {"a=b; [c] \\ \xC3\xA4", "a=b; [c] \\ \xC3\xA4"},
        {"", ""},
        {"C:\\icons\\\r\n[RecentFiles]\r\n0=injected", "C:\\icons\\[RecentFiles]0=injected"},
    };
    for (const auto& c : cases) {
        store.writeSetting("ComDiaSettings", "cdOpenDirSetting", c.written);
        EXPECT_EQ(store.readSetting("ComDiaSettings", "cdOpenDirSetting", "default"), c.read) << c.written;
    }
    EXPECT_EQ(store.readSetting("RecentFiles", "0", "none"), "none");
}

TEST(IniSettingsStore, NamesThatWouldCorruptTheFileAreNotStored) {
    testing::TempFolder folder;
    IniSettingsStore store(folder.file("Pixalon.ini"));
    store.writeSetting("RecentFiles", "0", "kept");
    // Keys containing = or line breaks, section names containing ], and empty keys are ignored
    // without error, and the earlier value survives.
    store.writeSetting("RecentFiles", "1=x\n[Evil]\n2", "dropped");
    store.writeSetting("Recent]Files", "0", "dropped");
    store.writeSetting("RecentFiles", "", "dropped");
    EXPECT_EQ(store.readSetting("RecentFiles", "0"), "kept");
    EXPECT_EQ(store.readSetting("Evil", "2", "none"), "none");
    EXPECT_EQ(store.readSetting("RecentFiles", "1", "none"), "none");
}

TEST(IniSettingsStore, DamagedStoreReadsDefaultsAndIsRepairedByTheNextWrite) {
    testing::TempFolder folder;
    std::string junk;
    // Fills the file with a fixed run of 2048 arbitrary bytes that yields no usable entry.
    for (int i = 0; i < 2048; ++i) junk += static_cast<char>((i * 131) % 256);
    const std::string path = folder.write("Pixalon.ini", junk);
    IniSettingsStore store(path);
    EXPECT_EQ(store.readSetting("ComDiaSettings", "Lang", "English"), "English");
    // The write replaces the damaged content, so a fresh store reads the value back.
    store.writeSetting("ComDiaSettings", "Lang", "English");
    EXPECT_EQ(IniSettingsStore(path).readSetting("ComDiaSettings", "Lang"), "English");
}

TEST(IniSettingsStore, UnusableLocationDropsWritesQuietly) {
    testing::TempFolder folder;
    const std::string blocker = folder.write("plain-file", "not a folder");
    const std::string folderInPlace = folder.file("store-folder");
    std::filesystem::create_directories(folderInPlace);
    // Two unusable targets: a path below a plain file, and a path that is itself a folder.
    for (const std::string& path : {blocker + "/Pixalon/Pixalon.ini", folderInPlace}) {
        IniSettingsStore store(path);
        EXPECT_NO_THROW(store.writeSetting("RecentFiles", "0", "/tmp/a.ico")) << path;
        // A failed save still updates the in-memory copy for the rest of this store's life, but a
        // new store finds nothing.
        EXPECT_EQ(store.readSetting("RecentFiles", "0", "none"), "/tmp/a.ico") << "kept for this run: " << path;
        EXPECT_EQ(IniSettingsStore(path).readSetting("RecentFiles", "0", "none"), "none") << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folderInPlace));
    // Only the two items created here remain, so the failed saves left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("")), {}), 2);  // no temporary left
}

// A large store must not be read and parsed again for every value.
TEST(IniSettingsStore, TheFileIsReadOnceAndWrittenWhole) {
    testing::TempFolder folder;
    std::string text = "[Other]\n";
    for (int i = 0; i < 500; ++i) text += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
    text += "[ComDiaSettings]\nLang=Deutsch\n";
    const std::string path = folder.write("Pixalon.ini", text);
    IniSettingsStore store(path);

    // Replacing the file after construction does not change what the store returns, which shows
    // the file is read only once.
    folder.write("Pixalon.ini", "[ComDiaSettings]\nLang=Changed behind its back\n");
    EXPECT_EQ(store.readSetting("ComDiaSettings", "Lang"), "Deutsch");

    store.writeSetting("RecentFiles", "0", "/home/ann/a.ico");
    const auto sizeAfterFirstWrite = std::filesystem::file_size(path);
    store.writeSetting("RecentFiles", "0", "/home/ann/b.ico");
    store.writeSetting("RecentFiles", "0", "/home/ann/a.ico");
    // b.ico and a.ico have the same length, so an unchanged size after the third write shows the
    // entry was replaced rather than added again.
    EXPECT_EQ(std::filesystem::file_size(path), sizeAfterFirstWrite) << "rewriting a value does not grow the file";

    // Rewriting from memory kept all 500 unrelated entries and discarded the outside change to
    // Lang.
    const IniSettingsStore reopened(path);
    EXPECT_EQ(reopened.readSetting("ComDiaSettings", "Lang"), "Deutsch");
    EXPECT_EQ(reopened.readSetting("Other", "key499"), "value 499");
    EXPECT_EQ(reopened.readSetting("RecentFiles", "0"), "/home/ann/a.ico");
}

TEST(IniSettingsStore, DefaultPathFollowsXdgConfigHome) {
    // HOME and XDG_CONFIG_HOME are saved and restored because setenv changes the process
    // environment for every later test.
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string restoreXdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string restoreHome = savedHome ? savedHome : "";

    ::setenv("HOME", "/home/ann", 1);
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(defaultSettingsPath(), "/xdg/Pixalon/Pixalon.ini");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(defaultSettingsPath(), "/home/ann/.config/Pixalon/Pixalon.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(defaultSettingsPath(), "/home/ann/.config/Pixalon/Pixalon.ini");

    if (savedXdg) ::setenv("XDG_CONFIG_HOME", restoreXdg.c_str(), 1);
    if (savedHome) ::setenv("HOME", restoreHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
}  // namespace pix
