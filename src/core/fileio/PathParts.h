#pragma once
#include <algorithm>
#include <cctype>
#include <string>

namespace pix {

// A file's kind as the file commands tell it: its last three characters in lower case.
inline std::string fileKind(const std::string& path) {
    std::string kind = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    return kind;
}

// The folder of a chosen file as the settings keep it: up to and including the last "/".
inline std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The icon beside a file: its extension replaced by ".ico", or ".ico" appended when its
// name has none ("notepad" gives "notepad.ico"); a leading dot starts a name, not an extension.
inline std::string iconPathBeside(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart) return path + ".ico";
    return path.substr(0, dot) + ".ico";
}

}  // namespace pix
