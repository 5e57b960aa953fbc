/*
 * Picks where the scratch icon file lives, from the environment's cache folder settings.
 */
#include "io/ScratchFile.h"

#include <cstdlib>
#include <filesystem>

namespace pix {

namespace {

std::filesystem::path cacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return cache;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache";
    // On failure the error is dropped and an empty path comes back, making the result the relative
    // "Pixalon/temp.ico".
    std::error_code ignored;
    return std::filesystem::temp_directory_path(ignored);
}

}  // namespace

std::string scratchIconPath() { return (cacheFolder() / "Pixalon" / "temp.ico").string(); }

}  // namespace pix
