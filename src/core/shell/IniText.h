#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

// One line of an INI text, classified the way the private-profile functions read it.
struct IniLine {
    enum class Kind { Ignored, Section, Entry };
    Kind kind = Kind::Ignored;
    std::string name;   // section or key name, trimmed
    std::string value;  // entry value, trimmed and without one pair of surrounding quotes
};

IniLine parseIniLine(std::string_view line);

// Splits on LF, drops a CR before it and a leading UTF-8 byte order mark.
std::vector<std::string_view> splitIniLines(std::string_view text);

// ASCII letters only: section and key names are matched without regard to case.
std::string foldCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The whole file, or nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace pix
