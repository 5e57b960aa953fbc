/*
 * Returns the executable's folder when it holds Languages, otherwise share/pixalon beside its
 * parent when that holds Languages. If neither does, it returns the executable's folder.
 */
#include "settings/ProgramFolder.h"

#include <filesystem>

namespace pix {

std::string programFolderFor(const std::string& executableFolder) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (fs::is_directory(fs::path(executableFolder) / "Languages", ignored)) return executableFolder;
    // An executable in "/usr/bin" gives "/usr/share/pixalon".
    const fs::path installed = fs::path(executableFolder).parent_path() / "share" / "pixalon";
    if (fs::is_directory(installed / "Languages", ignored)) return installed.string();
    return executableFolder;
}

}  // namespace pix
