#pragma once
#include <string>
#include <vector>

#include "settings/PrivateProfile.h"

namespace pix {

// The language name is outside input: one that could leave the Languages folder
// (a path separator or "..") or is empty gives the English file instead.
std::string languageFilePath(const std::string& programFolder, const std::string& languageName);

// The language the desktop's locale names for messages (LC_ALL, else LC_MESSAGES, else
// LANG, as the C library takes them): "German", "French" or "Spanish" for de, fr and es,
// "English" for any other or none.
std::string languageForLocale(const std::string& locale);
std::string desktopLanguage();

// The language file's texts, each key it lacks read from English.ini beside it, so that a
// file that lags behind the program shows English rather than empty captions.
ProfileFile languageTexts(const std::string& languageFile);

// The numbered message texts of the language file's "MSGX" section.
class MessageTable {
public:
    static const std::string missingText;  // "Defalut", the text of a number without an entry

    MessageTable();  // the single entry 0, as for a missing language file
    explicit MessageTable(std::vector<std::string> texts);

    // Replaces the table with the "MSGX" section of a language file (loadMessages).
    void load(const std::string& languageFile);

    const std::string& text(int number) const;
    int size() const { return static_cast<int>(texts_.size()); }

private:
    std::vector<std::string> texts_;
};

// Largest "Count" honoured; a larger or damaged count must not make the table huge.
inline constexpr int maxMessageCount = 10000;

MessageTable loadMessages(const std::string& languageFile);

}  // namespace pix
