// The File menu's association with icon files and the user guide behind F1.
#include <filesystem>

#include "editor/Editor.h"
#include "ports/DesktopServices.h"
#include "ports/Dialogs.h"
#include "settings/FileAssociation.h"

namespace pix {

// Both paths are built by plain concatenation onto the program folder.
std::string helpFilePath(const std::string& programFolder) { return programFolder + "/help/index.html"; }

std::string applicationIconPath(const std::string& programFolder) { return programFolder + "/pixalon.png"; }

// When the association already exists, only an explicit Yes to message 39 removes it; otherwise
// any answer but No to message 6 creates it. Either change is followed by a refresh of the
// applications folder's caches.
void Editor::associateWithIconFiles() {
    const DesktopFolders folders = userDesktopFolders();
    // Nothing is reported either way: the desktop shows the result the next time.
    if (iconFilesAssociated(folders)) {
        const MessageAnswer answer =
            ports.dialogs.message(message(39), message(7), MessageButtons::YesNo, MessageIcon::Question);
        if (answer != MessageAnswer::Yes) return;
        removeIconFileAssociation(folders);
        ports.desktop.refreshApplicationCaches(folders.applications);
        return;
    }
    const MessageAnswer answer =
        ports.dialogs.message(message(6), message(7), MessageButtons::YesNo, MessageIcon::Question);
    if (answer == MessageAnswer::No) return;
    const std::string icon = applicationIconPath(programFolder);
    // The icon is passed only when it is a regular file; a missing icon or a failed check gives an
    // empty string.
    std::error_code ignored;
    associateIconFiles(folders, ports.desktop.executablePath(),
                       std::filesystem::is_regular_file(icon, ignored) ? icon : std::string());
    ports.desktop.refreshApplicationCaches(folders.applications);
}

void Editor::showHelp() {
    const std::string guide = helpFilePath(programFolder);
    std::error_code ignored;
    // A failed check counts as a missing guide, and nothing opens.
    if (std::filesystem::is_regular_file(guide, ignored)) ports.desktop.openDocument(guide);
}

}  // namespace pix
