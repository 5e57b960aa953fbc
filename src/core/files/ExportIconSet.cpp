// Export Icon Set: the document's icons for every platform, through the core's window logic.
#include "dialogs/IconSetExport.h"
#include "editor/Editor.h"
#include "files/BusyPointer.h"
#include "files/FileCommands.h"
#include "io/PathParts.h"
#include "ports/Dialogs.h"

namespace pix {

void FileCommands::exportIconSet() {
    const std::string& path = editor_.state.currentPath;
    const bool untitled = path == editor_.message(10);
    // The file's own name offered, the set in a folder "icons" beside it.
    std::string name = untitled ? std::string("icon") : fileNamePart(path);
    if (hasExtension(name)) name = name.substr(0, name.find_last_of('.'));
    const std::string folder = (untitled ? std::string() : folderOf(path)) + "icons";
    IconSetExport dialog(editor_.ports.dialogs, editor_.ports.encoder, committedContent(), name,
                         untitled ? absolutePath(folder) : folder);
    PointerLifted lifted(editor_);
    editor_.ports.dialogs.showIconSetExport(dialog);
}

}  // namespace pix
