#pragma once
#include <string>
#include <vector>

namespace pix {

// The language name is outside input: one that could leave the Languages folder
// (a path separator or "..") or is empty gives the English file instead.
std::string languageFilePath(const std::string& programFolder, const std::string& languageName);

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
