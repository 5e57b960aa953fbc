#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace pix {

// Longest value a profile read returns, in characters (the platform's 255-character buffer).
inline constexpr std::size_t profileValueLimit = 254;

// A language file parsed once, for reading many keys in a row.
// Reads follow the private-profile rules: names without regard to letter case, blanks
// around names and values trimmed, one pair of quotes removed, ';' lines are comments,
// the first matching section and key win, values cut to profileValueLimit characters.
class ProfileFile {
public:
    explicit ProfileFile(const std::string& filePath);
    static ProfileFile fromText(std::string_view text);

    std::string read(const std::string& section, const std::string& key,
                     const std::string& defaultValue) const;

    // Takes every section and key of `other` this file lacks; its own stay as they are.
    void fillMissingFrom(const ProfileFile& other);

private:
    ProfileFile() = default;
    void parse(std::string_view text);

    using Entries = std::unordered_map<std::string, std::string>;
    std::unordered_map<std::string, Entries> sections_;  // by folded section, then folded key
};

std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& filePath);

}  // namespace pix
