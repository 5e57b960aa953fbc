#pragma once
#include <string>
#include <vector>

namespace pix {

// Where the user's desktop keeps its program entries and its default programs.
struct DesktopFolders {
    std::string applications;  // $XDG_DATA_HOME/applications
    std::string mimeappsList;  // $XDG_CONFIG_HOME/mimeapps.list
};

// From the XDG variables, falling back to ~/.local/share and ~/.config.
DesktopFolders userDesktopFolders();

// The name of the program's desktop entry, in the applications folder.
inline constexpr const char* kDesktopEntryName = "pixalon.desktop";

// The types the association makes the program the default for: icons and cursors.
const std::vector<std::string>& associatedMimeTypes();

// One argument of a desktop entry's Exec key, quoted where the desktop would split or
// expand it, and escaped for the entry's string syntax.
std::string quoteExecArgument(const std::string& argument);

// The program's desktop entry: the executable opens the chosen file with "/open" and the
// path as an argument of its own (the %f field code), whatever characters the path has.
std::string desktopEntryText(const std::string& executable, const std::string& iconPath);

// mimeapps.list with every associated type defaulting to the program's entry; every
// other line stays as it was.
std::string mimeappsWithDefaults(const std::string& original);

// Writes the desktop entry and the defaults, each file whole through a temporary file.
// Returns false when anything could not be written; the caller does not report it.
bool associateIconFiles(const DesktopFolders& folders, const std::string& executable,
                        const std::string& iconPath);

}  // namespace pix
