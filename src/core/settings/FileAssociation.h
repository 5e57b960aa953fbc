#pragma once
#include <string>
#include <vector>

#include "settings/DesktopFileTypes.h"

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

// One argument of a desktop entry's Exec key, quoted where the desktop would split or
// expand it, and escaped for the entry's string syntax.
std::string quoteExecArgument(const std::string& argument);

// The program's desktop entry: the executable opens the chosen file with "/open" and the
// path as an argument of its own (the %f field code), whatever characters the path has.
// TryExec hides the entry from the desktop once the executable is gone.
std::string desktopEntryText(const std::string& executable, const std::string& iconPath);

// The entry the Associate command writes: the program's entry with a mark of its own, so
// that the command later tells it from a copy the user made of the installed entry.
std::string associationEntryText(const std::string& executable, const std::string& iconPath);

// mimeapps.list with the program's entry first among the defaults of every associated
// type, ahead of the programs already named there (the desktop falls back on them when
// the program is gone); every other line stays as it was.
std::string mimeappsWithDefaults(const std::string& original);

// mimeapps.list without the program's entry among the defaults of the associated types:
// a default list it leaves empty goes, and so does a defaults section left empty.
std::string mimeappsWithoutDefaults(const std::string& original);

// Writes the desktop entry and the defaults, each file whole through a temporary file.
// Returns false when anything could not be written; the caller does not report it.
bool associateIconFiles(const DesktopFolders& folders, const std::string& executable,
                        const std::string& iconPath);

// True when the entry the Associate command wrote is in the applications folder and the
// program comes first for every associated type.
bool iconFilesAssociated(const DesktopFolders& folders);

// Undoes the association: deletes the marked entry and takes the program out of the
// defaults. Returns false when anything could not be changed.
bool removeIconFileAssociation(const DesktopFolders& folders);

}  // namespace pix
