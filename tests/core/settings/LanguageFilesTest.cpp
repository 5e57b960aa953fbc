/*
 * Tests the language files. Each shipped translation must match the English file key for key.
 * Entries missing from a translation come from the English file in the same folder, for both
 * window texts and numbered messages. The desktop locale decides which language is chosen.
 * entriesOf parses a file with the program's own line splitter and parser, tracking the current
 * section.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "settings/IniText.h"
#include "settings/LanguagePack.h"
#include "settings/WindowTexts.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

std::filesystem::path shippedLanguages() {
    // The shipped Languages folder sits beside the running test executable.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Languages";
}

// Every section's keys and values as the file has them.
std::map<std::string, std::map<std::string, std::string>> entriesOf(const std::filesystem::path& path) {
    std::map<std::string, std::map<std::string, std::string>> entries;
    // An unreadable file gives empty text, and so an empty map rather than an error.
    const std::string text = readWholeFile(path.string()).value_or("");
    std::string section;
    for (const auto line : splitIniLines(text)) {
        const IniLine parsed = parseIniLine(line);
        if (parsed.kind == IniLine::Kind::Section) section = parsed.name;
        // Entries before any section header go under the empty section name, and a repeated key
        // keeps its last value.
        if (parsed.kind == IniLine::Kind::Entry) entries[section][std::string(parsed.name)] = parsed.value;
    }
    return entries;
}

// A translation holds every key of the English file, a text wherever English has one, and
// no key English lacks (a misspelt key would never be read).
TEST(ShippedLanguageFiles, HoldEveryKeyOfTheEnglishFile) {
    const auto english = entriesOf(shippedLanguages() / "English.ini");
    ASSERT_GT(english.at("MSGX").size(), 40u);
    for (const char* language : {"German", "French", "Spanish"}) {
        SCOPED_TRACE(language);
        const auto translated = entriesOf(shippedLanguages() / (std::string(language) + ".ini"));
        for (const auto& [section, keys] : english) {
            // A missing section or key stops the checks for this language. An English value that
            // is empty may also be empty in a translation.
            ASSERT_TRUE(translated.count(section)) << section;
            for (const auto& [key, value] : keys) {
                const auto found = translated.at(section).find(key);
                ASSERT_NE(found, translated.at(section).end()) << section << "/" << key;
                if (!value.empty()) {
                    EXPECT_FALSE(found->second.empty()) << section << "/" << key;
                }
            }
        }
        // The reverse pass catches keys that exist only in the translation.
        for (const auto& [section, keys] : translated)
            for (const auto& [key, value] : keys)
                EXPECT_TRUE(english.count(section) && english.at(section).count(key)) << section << "/" << key;
        // Count must equal the English one, so the translation declares the same number of
        // messages.
        EXPECT_EQ(translated.at("MSGX").at("Count"), english.at("MSGX").at("Count"));
    }
}

TEST(LanguageFiles, MissingEntriesComeFromTheEnglishFileBesideThem) {
    testing::TempFolder folder;
    // English has messages 1, 2 and 4 with Count 4; German defines only message 1, with Count 2.
    folder.write("English.ini",
                 "[Form2]\nForm2=Save As\ncmdOK=OK\ncmdCancel=Cancel\n[MSGX]\nCount=4\n1=one\n2=two\n4=four\n");
    const std::string german =
        folder.write("German.ini", "[Form2]\nForm2=Speichern unter\ncmdOK=\n[MSGX]\nCount=2\n1=eins\n");
    std::map<std::string, std::string> shown;
    WindowTexts window{"Form2", [&](const std::string& text) { shown["title"] = text; }, {}};
    for (const char* name : {"cmdOK", "cmdCancel"})
        window.controls.push_back({name, -1, ControlKind::CommandButton, [&shown, name](const std::string& text) {
                                       shown[name] = text;
                                   }});
    applyWindowTexts(window, german);
    EXPECT_EQ(shown["title"], "Speichern unter");
    EXPECT_EQ(shown["cmdOK"], "");  // given, though empty
    // cmdCancel is absent from the German file, so the English text is used.
    EXPECT_EQ(shown["cmdCancel"], "Cancel");

    const MessageTable messages = loadMessages(german);
    // A size of 5 follows English's Count of 4 plus one, not German's Count of 2.
    ASSERT_EQ(messages.size(), 5);  // English counts more
    EXPECT_EQ(messages.text(1), "eins");
    EXPECT_EQ(messages.text(2), "two");
    // A number that neither file defines reads as the missingText marker.
    EXPECT_EQ(messages.text(3), MessageTable::missingText);
    EXPECT_EQ(messages.text(4), "four");
}

TEST(DesktopLanguage, FromTheLocaleForMessages) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "German"}, {"de_AT", "German"}, {"fr_CA.UTF-8", "French"}, {"fr", "French"},
                 {"es_ES@euro", "Spanish"}, {"es_MX.UTF-8", "Spanish"}, {"en_GB.UTF-8", "English"},
                 {"C.UTF-8", "English"}, {"POSIX", "English"}, {"", "English"}, {"nl_NL", "English"},
                 {"desktop", "English"}};
    // The language part of the locale decides: de, fr and es give German, French and Spanish, and
    // anything else, including C, POSIX, nl and the empty string, gives English.
    for (const auto& c : cases) EXPECT_EQ(languageForLocale(c.locale), c.language) << c.locale;
}

TEST(DesktopLanguage, LcAllOverLcMessagesOverLang) {
    // Each variable is saved as an optional so that unset ones are unset again afterwards rather
    // than set to empty.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    const auto set = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    set("LC_ALL", nullptr);
    set("LC_MESSAGES", nullptr);
    set("LANG", "de_DE.UTF-8");
    // With only LANG set, LANG decides.
    EXPECT_EQ(desktopLanguage(), "German");
    set("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(desktopLanguage(), "French");
    set("LC_ALL", "es_ES.UTF-8");
    EXPECT_EQ(desktopLanguage(), "Spanish");
    set("LC_ALL", "");  // empty counts as not set
    EXPECT_EQ(desktopLanguage(), "French");
    set("LC_MESSAGES", nullptr);
    set("LANG", nullptr);
    // With every variable unset or empty, the language falls back to English.
    EXPECT_EQ(desktopLanguage(), "English");
    for (const auto& [name, value] : saved) set(name.c_str(), value ? value->c_str() : nullptr);
}

}  // namespace
}  // namespace pix
