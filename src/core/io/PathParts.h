#pragma once
#include <string>

namespace pix {

// The folder of a chosen file as the settings keep it: up to and including the last "/".
inline std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// True when the file name (the text after the last "/") has an extension: a "." after its
// first character, so that a hidden file's leading "." does not count.
inline bool hasExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.find_last_of('.');
    return dot != std::string::npos && dot > nameStart;
}

// The path with the file name's extension, whatever its length, replaced by `extension`
// (".ico"); a name without one gets it added.
inline std::string withExtension(const std::string& path, const std::string& extension) {
    if (!hasExtension(path)) return path + extension;
    return path.substr(0, path.find_last_of('.')) + extension;
}

// The path made absolute against the current folder ("." and ".." steps removed); the path
// as given when that fails.
std::string absolutePath(const std::string& path);

// The icon beside a file: its extension replaced by ".ico", or ".ico" appended when its
// name has none ("notepad" gives "notepad.ico"); a leading dot starts a name, not an extension.
inline std::string iconPathBeside(const std::string& path) {
    return withExtension(path, ".ico");
}

}  // namespace pix
