/*
 * Tests the language-pack helpers. languageFilePath builds the path of a language .ini file under
 * the program's Languages folder. loadMessages and MessageTable read a message section into a
 * table indexed by number. The path tests cover a trailing slash on the program folder, names that
 * would leave the folder falling back to English, and letter-case matching against files that
 * exist on disk. The table tests pin "Defalut" as the text for every gap or out-of-range index,
 * and show how the Count value is parsed and clamped.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "settings/LanguagePack.h"

namespace pix {
namespace {

TEST(LanguageFilePath, JoinsProgramFolderAndName) {
    EXPECT_EQ(languageFilePath("/opt/pixalon", "English"), "/opt/pixalon/Languages/English.ini");
    // A trailing slash on the program folder does not produce a doubled separator.
    EXPECT_EQ(languageFilePath("/opt/pixalon/", "Deutsch"), "/opt/pixalon/Languages/Deutsch.ini");
}

TEST(LanguageFilePath, NameThatWouldLeaveTheLanguagesFolderFallsBackToEnglish) {
    // These names climb out of the folder, are absolute, contain a separator of either kind, are
    // empty, or carry an embedded NUL. The length-8 std::string constructor keeps the NUL, which a
    // plain literal would cut short.
    const std::string names[] = {"../../etc/passwd", "/etc/passwd", "sub/English", "..\\English", "..", "",
                                 std::string("Eng\0lish", 8)};
    for (const std::string& name : names)
        EXPECT_EQ(languageFilePath("/opt/pixalon", name), "/opt/pixalon/Languages/English.ini") << name;
}

TEST(LanguageFilePath, NameMatchesTheFileWhateverItsLetterCase) {
    // Real files are needed here, because the letter-case match is made against what exists in the
    // Languages folder.
    testing::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "Languages");
    folder.write("Languages/English.ini", "[MSGX]\n");
    folder.write("Languages/Deutsch.ini", "[MSGX]\n");
    const std::string program = folder.path().string();
    const std::string languages = program + "/Languages/";
    EXPECT_EQ(languageFilePath(program, "english"), languages + "English.ini");
    EXPECT_EQ(languageFilePath(program, "DEUTSCH"), languages + "Deutsch.ini");
    EXPECT_EQ(languageFilePath(program, "Deutsch"), languages + "Deutsch.ini");
    // No file of that name in any case: the path as named, which reads as a missing file.
    EXPECT_EQ(languageFilePath(program, "Klingon"), languages + "Klingon.ini");
}

TEST(MessageTable, MissingEntriesReadDefalut) {
    testing::TempFolder folder;
    const MessageTable table = loadMessages(folder.write("gaps.ini", "[MSGX]\nCount=3\n1=one\n3=three\n"));
    // Count=3 gives four entries, indexes 0 to 3, so the table size is Count + 1.
    ASSERT_EQ(table.size(), 4);
    EXPECT_EQ(table.text(0), "Defalut");
    EXPECT_EQ(table.text(1), "one");
    EXPECT_EQ(table.text(2), "Defalut");
    EXPECT_EQ(table.text(3), "three");
    EXPECT_EQ(table.text(4), "Defalut");
    // A negative index reads the default text rather than failing.
    EXPECT_EQ(table.text(-1), "Defalut");
}

TEST(MessageTable, MissingLanguageFileGivesOneDefalutEntry) {
    testing::TempFolder folder;
    // The table starts with two entries, so this shows that a failed load replaces them instead of
    // keeping them.
    MessageTable table(std::vector<std::string>{"old", "texts"});
    table.load(folder.file("Klingon.ini"));
    // A missing file behaves like Count=0, which leaves the single entry 0.
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.text(0), "Defalut");
    EXPECT_EQ(table.text(1), "Defalut");
}

TEST(MessageTable, CountIsReadAsANumberAndKeptInRange) {
    testing::TempFolder folder;
    // Each size is the rounded and clamped Count plus one. For example, "2.5" rounds to 2 and
    // gives 3, "3.5" rounds to 4 and gives 5, and a negative number clamps to 0 and gives 1.
    const struct { const char* count; int size; } cases[] = {
        {"2.5", 3},        // halves go to the even neighbour
        {"3.5", 5},
        {"2 messages", 3},  // leading numeric part
        {"many", 1},       // not a number reads as 0
        {"-5", 1},
        {"1e9", 2},        // "1" is the numeric part
        {"99999999", maxMessageCount + 1},
    };
    for (const auto& c : cases) {
        // Every case rewrites the same file, so each table is read from that case's content alone.
        const MessageTable table = loadMessages(folder.write("count.ini", std::string("[MSGX]\nCount=") + c.count + "\n"));
        EXPECT_EQ(table.size(), c.size) << c.count;
    }
}

}  // namespace
}  // namespace pix
