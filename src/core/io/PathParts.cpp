#include "io/PathParts.h"

#include <filesystem>

namespace pix {

// Makes the path absolute and lexically normal; returns it unchanged if std::filesystem::absolute
// reports an error.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace pix
