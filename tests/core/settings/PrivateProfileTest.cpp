/*
 * Tests readProfileString, which looks up one key in one section of an ini-style file and returns
 * the given default when it cannot. The cases cover the lookup rules: names matched in any letter
 * case, blanks trimmed, quotes handled, and the first occurrence winning across repeated sections.
 * They also cover files that cannot be read, a byte order mark and CRLF line ends, and cutting
 * long values to 254 characters without splitting one. A last case checks that a valid section is
 * still found between blocks of binary noise.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempFolder.h"
#include "settings/PrivateProfile.h"

namespace pix {
namespace {

TEST(PrivateProfile, ReadsByTheProfileRules) {
    testing::TempFolder folder;
    const std::string file = folder.write("rules.ini",
        "; a comment line\n"
        "[Form2]\n"
        "  opt1Bit  =  1 Bit - B/W  \n"
        "Quoted=\"  kept blanks  \"\n"
        "HalfQuoted=\"open\n"
        ";cmdOK=commented out\n"
        "Empty=\n"
        "Equals=a=b\n"
        "opt1Bit=second one loses\n"
        "[ form3 ]\n"
        "lblX=X\n"
        "[FORM2]\n"
        "opt4Bit=later section of the same name\n"
        "Quoted=later key loses\n");
    // A lone opening quote is kept as part of the value, and a blank-padded section header still
    // names "form3". The repeated section [FORM2] adds new keys to Form2, but a key Form2 already
    // has keeps its first value. A key from another section is not found in Form2.
    const struct { const char* section; const char* key; const char* expected; } cases[] = {
        {"Form2", "opt1Bit", "1 Bit - B/W"},
        {"form2", "OPT1BIT", "1 Bit - B/W"},
        {"Form2", "Quoted", "  kept blanks  "},
        {"Form2", "HalfQuoted", "\"open"},
        {"Form2", "cmdOK", "default"},
        {"Form2", "Empty", ""},
        {"Form2", "Equals", "a=b"},
        {"Form3", "lblX", "X"},
        {"Form2", "opt4Bit", "later section of the same name"},
        {"Form2", "lblX", "default"},
        {"Form9", "lblX", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readProfileString(c.section, c.key, "default", file), c.expected) << c.section << "/" << c.key;
}

TEST(PrivateProfile, MissingOrUnreadableFileGivesTheDefault) {
    testing::TempFolder folder;
    EXPECT_EQ(readProfileString("MSGX", "Count", "0", folder.file("absent.ini")), "0");
    // An empty name gives the folder's own path, so this reads a directory.
    EXPECT_EQ(readProfileString("MSGX", "Count", "0", folder.file("")), "0");  // the folder itself
    EXPECT_EQ(readProfileString("MSGX", "Count", "0", folder.write("empty.ini", "")), "0");
    // A named pipe with no writer would block the start for ever.
    const std::string pipe = folder.file("pipe.ini");
    // The FIFO has no writer, so the call must return the default without waiting.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_EQ(readProfileString("MSGX", "Count", "0", pipe), "0");
}

TEST(PrivateProfile, HandlesByteOrderMarkAndWindowsLineEnds) {
    testing::TempFolder folder;
    // The UTF-8 byte order mark comes before the first section header, and the last value ends in
    // a multi-byte character.
    const std::string file = folder.write("crlf.ini", "\xEF\xBB\xBF[MSGX]\r\nCount=2\r\n2=Width\r\n3=H\xC3\xB6he");
    EXPECT_EQ(readProfileString("MSGX", "Count", "", file), "2");
    EXPECT_EQ(readProfileString("MSGX", "2", "", file), "Width");
    EXPECT_EQ(readProfileString("MSGX", "3", "", file), "H\xC3\xB6he");  // last line without a line end
}

TEST(PrivateProfile, CutsLongValuesToWholeCharacters) {
    testing::TempFolder folder;
    std::string umlauts;
    // Each "\xC3\xA4" is a two-byte UTF-8 sequence, so 300 of them make 600 bytes.
    for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4";
    const std::string file = folder.write("long.ini", "[S]\nascii=" + std::string(300, 'a') + "\nexact=" +
                                                          std::string(254, 'b') + "\nwide=" + umlauts + "\n");
    // The limit counts characters, not bytes. The ASCII value is cut to 254 bytes, and the
    // two-byte value keeps 254 whole characters, which is 508 bytes.
    EXPECT_EQ(readProfileString("S", "ascii", "", file), std::string(254, 'a'));
    EXPECT_EQ(readProfileString("S", "exact", "", file), std::string(254, 'b'));
    EXPECT_EQ(readProfileString("S", "wide", "", file), umlauts.substr(0, 2 * 254));
}

TEST(PrivateProfile, SurvivesBinaryJunk) {
    testing::TempFolder folder;
    std::string junk;
    // The multiplier is odd, so every byte value 0 to 255 appears, 16 times each in 4096 bytes,
    // including NUL, newline and brackets.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
    const std::string file = folder.write("junk.ini", junk + "\n[MSGX]\nCount=3\n" + junk);
    // The newline written before "[MSGX]" puts the header at the start of its own line.
    EXPECT_EQ(readProfileString("MSGX", "Count", "0", file), "3");
    // The noise holds no such key, so the default is returned.
    EXPECT_EQ(readProfileString("Form1", "Form1", "Form1", file), "Form1");
}

}  // namespace
}  // namespace pix
