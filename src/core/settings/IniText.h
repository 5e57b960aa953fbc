#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

// One line of an INI text, classified the way the private-profile functions read it; the
// name and value are parts of the line.
struct IniLine {
    enum class Kind { Ignored, Section, Entry };
    Kind kind = Kind::Ignored;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // entry value, trimmed and without one pair of surrounding quotes
};

IniLine parseIniLine(std::string_view line);

// The lines of `text` one by one, in one pass: each ends at LF, a CR before it is dropped,
// and so is a leading UTF-8 byte order mark.
class IniLines {
public:
    explicit IniLines(std::string_view text);
    // False after the last line.
    bool next(std::string_view& line);

private:
    std::string_view rest_;
    bool done_ = false;
};

// All lines at once, by the same rules.
std::vector<std::string_view> splitIniLines(std::string_view text);

// ASCII letters only: section and key names are matched without regard to case.
std::string foldCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The whole file, or nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace pix
