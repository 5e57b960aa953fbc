/*
 * Finds and loads the program's language files. languageFilePath turns a language name into a path
 * under the Languages folder, and desktopLanguage picks that name from the locale variables.
 * languageTexts and loadMessages read a file and fill the keys it lacks from English.ini beside
 * it. The message table holds the numbered MSGX entries from 0 to Count, where Count is the larger
 * of the file's own and English's.
 */
#include "settings/LanguagePack.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "canvas/NumberRules.h"
#include "settings/PrivateProfile.h"

namespace pix {
namespace {

constexpr const char* fallbackLanguage = "English";

// "../x", "a/b" and "" are all refused, so the name can only pick a file directly inside
// Languages.
bool staysInLanguagesFolder(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The two-range std::equal is false on unequal lengths. The bytes go through unsigned char
    // because std::tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

std::string languageFilePath(const std::string& programFolder, const std::string& languageName) {
    std::string folder = programFolder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    const std::string& name = staysInLanguagesFolder(languageName) ? languageName : fallbackLanguage;
    const std::string languages = folder + "/Languages/";
    const std::string fileName = name + ".ini";
    // The setting may be written in any letter case ("english"); the file system may care.
    std::error_code error;
    // The folder is scanned only when the exact name is missing, and the first case-insensitive
    // match in directory order wins. A missing folder leaves the error set and the loop empty.
    if (!std::filesystem::exists(languages + fileName, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(languages, error)) {
            const std::string candidate = entry.path().filename().string();
            if (sameIgnoringCase(candidate, fileName)) return languages + candidate;
        }
    }
    // The path is returned even when no such file exists; reading it then yields nothing.
    return languages + fileName;
}

std::string languageForLocale(const std::string& locale) {
    // "de_DE.UTF-8" gives "de" and so "German"; a locale without '_', '.' or '@', such as "C", is
    // taken whole.
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    if (code == "de") return "German";
    if (code == "fr") return "French";
    if (code == "es") return "Spanish";
    return fallbackLanguage;
}

std::string desktopLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return languageForLocale(value);
    return fallbackLanguage;
}

namespace {

// English.ini in the language file's folder, unless that is the file itself.
std::optional<std::string> englishBeside(const std::string& languageFile) {
    const std::filesystem::path english = std::filesystem::path(languageFile).parent_path() / "English.ini";
    std::error_code error;
    // When the language file does not exist, equivalent reports an error and returns false, so
    // English is still offered.
    if (!std::filesystem::is_regular_file(english, error) || std::filesystem::equivalent(english, languageFile, error))
        return std::nullopt;
    return english.string();
}

int messageCountOf(const ProfileFile& texts) {
    // A missing Count reads as "0"; the result is kept within 0 to maxMessageCount.
    return std::clamp(nearestEven(numericValue(texts.read("MSGX", "Count", "0"))), 0, maxMessageCount);
}

}  // namespace

ProfileFile languageTexts(const std::string& languageFile) {
    ProfileFile texts(languageFile);
    if (const auto english = englishBeside(languageFile)) texts.fillMissingFrom(ProfileFile(*english));
    return texts;
}

const std::string MessageTable::missingText = "Defalut";

// text(0) gives missingText and size() is 1.
MessageTable::MessageTable() : texts_{missingText} {}

MessageTable::MessageTable(std::vector<std::string> texts) : texts_(std::move(texts)) {}

void MessageTable::load(const std::string& languageFile) { *this = loadMessages(languageFile); }

const std::string& MessageTable::text(int number) const {
    // missingText is static, so the reference returned here never dangles.
    if (number < 0 || number >= size()) return missingText;
    return texts_[static_cast<std::size_t>(number)];
}

MessageTable loadMessages(const std::string& languageFile) {
    ProfileFile file(languageFile);
    int count = messageCountOf(file);
    // A file that lags behind counts fewer messages than English has: the table holds them all.
    if (const auto english = englishBeside(languageFile)) {
        const ProfileFile englishTexts(*english);
        count = std::max(count, messageCountOf(englishTexts));
        file.fillMissingFrom(englishTexts);
    }
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count) + 1);
    // The bound is inclusive: Count 3 gives entries 0 to 3, and numbers absent from both files get
    // missingText.
    for (int i = 0; i <= count; ++i) texts.push_back(file.read("MSGX", std::to_string(i), MessageTable::missingText));
    return MessageTable(std::move(texts));
}

}  // namespace pix
