#include "settings/IniText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace pix {
namespace {

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// By hand: the library's search for a set of characters costs a call per character, and a
// settings file can have millions of them.
std::string_view trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isBlank(text[first])) ++first;
    while (end > first && isBlank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

IniLine parseIniLine(std::string_view line) {
    const std::string_view text = trim(line);
    IniLine result;
    if (text.empty() || text.front() == ';') return result;
    if (text.front() == '[') {
        const std::string_view inner = text.substr(1);
        result.kind = IniLine::Kind::Section;
        result.name = trim(inner.substr(0, inner.find(']')));
        return result;
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return result;
    const std::string_view name = trim(text.substr(0, equals));
    if (name.empty()) return result;
    result.kind = IniLine::Kind::Entry;
    result.name = name;
    result.value = unquote(trim(text.substr(equals + 1)));
    return result;
}

IniLines::IniLines(std::string_view text) : rest_(text) {
    if (rest_.starts_with(utf8ByteOrderMark)) rest_.remove_prefix(utf8ByteOrderMark.size());
    done_ = rest_.empty();
}

bool IniLines::next(std::string_view& line) {
    if (done_) return false;
    const auto end = rest_.find('\n');
    line = rest_.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (end == std::string_view::npos || end + 1 == rest_.size()) {
        done_ = true;
    } else {
        rest_.remove_prefix(end + 1);
    }
    return true;
}

std::vector<std::string_view> splitIniLines(std::string_view text) {
    std::vector<std::string_view> lines;
    IniLines all(text);
    for (std::string_view line; all.next(line);) lines.push_back(line);
    return lines;
}

std::string foldCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), lowerAscii);
    return folded;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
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
