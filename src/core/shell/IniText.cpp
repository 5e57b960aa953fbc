/*
 * Text helpers for INI settings: splitting text into lines, classifying a line as a section, an
 * entry or ignored, comparing ASCII text without regard to case, and reading a whole regular file.
 * A parsed name or value is a copy, trimmed of blanks, and a value also loses one pair of
 * surrounding quotes.
 */
#include "shell/IniText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace pix {
namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // Carriage returns are not trimmed here; splitIniLines has already removed the one before each
    // line feed.
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string_view unquote(std::string_view value) {
    // Only one pair is removed, and only when both ends are quotes. For example, ""x"" becomes
    // "x", while "a and a lone " stay as they are.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Only A to Z are folded; other bytes are compared as they are, with no locale involved.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

IniLine parseIniLine(std::string_view line) {
    const std::string_view text = trim(line);
    IniLine result;
    // Blank lines and lines starting with ';' come back as Ignored.
    if (text.empty() || text.front() == ';') return result;
    if (text.front() == '[') {
        const std::string_view inner = text.substr(1);
        result.kind = IniLine::Kind::Section;
        // Without a ']', the rest of the line is the name. Anything after ']' is dropped: "[ View
        // ] x" gives "View".
        result.name = trim(inner.substr(0, inner.find(']')));
        return result;
    }
    // The line splits at the first '=', so a value may contain '=': "a=b=c" gives key "a" and
    // value "b=c".
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return result;
    const std::string_view name = trim(text.substr(0, equals));
    // A line such as "=x", whose name is empty, is Ignored.
    if (name.empty()) return result;
    result.kind = IniLine::Kind::Entry;
    result.name = name;
    result.value = unquote(trim(text.substr(equals + 1)));
    return result;
}

std::vector<std::string_view> splitIniLines(std::string_view text) {
    if (text.starts_with(utf8ByteOrderMark)) text.remove_prefix(utf8ByteOrderMark.size());
    std::vector<std::string_view> lines;
    // A final "\n" does not produce an empty last line, but an empty line in the middle is kept.
    // "a\n" gives {"a"}, "a\n\nb" gives {"a", "", "b"}, and empty text gives no lines.
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string foldCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), lowerAscii);
    return folded;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Strings of different lengths are never equal.
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::optional<std::string> readWholeFile(const std::string& path) {
    // A named pipe or a device in its place would block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    // C streams: the first C++ file stream builds the library's locale tables, half a
    // megabyte of the program's start for two small text files.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::string content;
    char block[8192];
    while (const std::size_t got = std::fread(block, 1, sizeof block, in.get())) content.append(block, got);
    if (std::ferror(in.get())) return std::nullopt;
    return content;
}

}  // namespace pix
