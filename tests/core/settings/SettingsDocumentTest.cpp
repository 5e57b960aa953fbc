/*
 * Tests SettingsDocument, an ini document held in memory. parse builds it from text, find returns
 * nothing when a section or key is absent, set changes or adds a value, format writes the document
 * back as text, and equality compares two documents. The first test drives many unusual lines
 * through parse, then checks that formatting and parsing again give an equal document. The second
 * test checks that set leaves other entries alone, that a copy taken earlier is not affected, and
 * that the changes survive a format and parse round trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/SettingsDocument.h"

namespace pix {
namespace {

TEST(SettingsDocument, ReadsTrickyLinesByTheProfileRules) {
    const SettingsDocument document = SettingsDocument::parse(
        "\xEF\xBB\xBF"
        "orphan=before any section\n"
        "[Paths]\r\n"
        "  plain  =  value with blanks inside  \r\n"
        "\ttabbed\t=\t\"  quoted keeps blanks  \"\t\n"
        "half=\"open\n"
        "both=\"\"\n"
        "inner=say \"hi\" twice\n"
        "equals=a=b=c\n"
        "empty=\n"
        "=no name\n"
        "no equals sign\n"
        "   ; indented comment=1\n"
        ";comment=2\n"
        "cr=in\rmiddle\n"
        "dup=first\n"
        "DUP=second\n"
        "\n"
        "[ Spaced ] trailing junk\n"
        "k=spaced section\n"
        "[Unclosed\n"
        "k=unclosed section\n"
        "[paths]\n"
        "later=in a second section of the same name\n"
        "dup=loses to the first section\n"
        "[]\n"
        "k=empty section name\n"
        "[Last]\n"
        "final=no line end\r");
    // A key before any section cannot be found, not even under "". A line starting "=" yields no
    // empty key, and a line starting ";" is a comment even when indented. A carriage return inside
    // a line is kept. Within a section the first of two keys that differ only in case wins. Text
    // after "]" is ignored, a header without "]" still opens its section, and "[]" opens the
    // section "". A final "\r" with no line end is dropped.
    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"Paths", "orphan", std::nullopt},
        {"", "orphan", std::nullopt},
        {"Paths", "plain", "value with blanks inside"},
        {"PATHS", "TABBED", "  quoted keeps blanks  "},
        {"Paths", "half", "\"open"},
        {"Paths", "both", ""},
        {"Paths", "inner", "say \"hi\" twice"},
        {"Paths", "equals", "a=b=c"},
        {"Paths", "empty", ""},
        {"Paths", "", std::nullopt},
        {"Paths", "no equals sign", std::nullopt},
        {"Paths", "; indented comment", std::nullopt},
        {"Paths", ";comment", std::nullopt},
        {"Paths", "cr", "in\rmiddle"},
        {"Paths", "dup", "first"},
        {"Spaced", "k", "spaced section"},
        {"Unclosed", "k", "unclosed section"},
        {"Paths", "later", "in a second section of the same name"},
        {"", "k", "empty section name"},
        {"Last", "final", "no line end"},
    };
    for (const auto& c : cases) {
        const auto found = document.find(c.section, c.key);
        // The found result is turned into an optional string, so absent and present cases compare
        // in one expectation.
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value) << c.section << "/" << c.key;
    }
    // Parsing the formatted text must give back a document equal to the one parsed from the tricky
    // input.
    EXPECT_EQ(SettingsDocument::parse(document.format()), document);
}

TEST(SettingsDocument, ChangesKeepEverythingElseAndSurviveCopies) {
    std::string text = "[Other]\n";
    // The "Other" section holds 20000 keys, and its first and last keys are checked after changes
    // to other sections.
    for (int i = 0; i < 20000; ++i) text += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
    text += "[RecentFiles]\n0=old\n";
    SettingsDocument document = SettingsDocument::parse(text);
    // This copy is taken before any change, so the later checks show that a copy does not share
    // state with the original.
    const SettingsDocument before = document;

    // The lower-case section name matches the existing RecentFiles. The value has blanks at both
    // ends and inner quotes, and the round trip below keeps them.
    document.set("recentfiles", "0", "  new \"one\" ");
    document.set("RecentFiles", "1", "second");
    // Setting a value in a section that does not exist creates the section.
    document.set("ComDiaSettings", "Lang", "Deutsch");
    EXPECT_EQ(document.find("RecentFiles", "0"), "  new \"one\" ");
    EXPECT_EQ(document.find("Other", "key0"), "value 0");
    EXPECT_EQ(document.find("Other", "key19999"), "value 19999");
    EXPECT_EQ(before.find("RecentFiles", "0"), "old");
    EXPECT_FALSE(before.find("ComDiaSettings", "Lang"));

    const SettingsDocument reread = SettingsDocument::parse(document.format());
    EXPECT_EQ(reread, document);
    EXPECT_EQ(reread.find("RecentFiles", "1"), "second");
    EXPECT_EQ(reread.find("comdiasettings", "LANG"), "Deutsch");
    // The reread document differs from the earlier copy, so the changes really reached the
    // formatted text.
    EXPECT_FALSE(reread == before);
}

}  // namespace
}  // namespace pix
