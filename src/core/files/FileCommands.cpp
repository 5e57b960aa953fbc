// New, the save-changes question and the pieces the file commands share.
#include "files/FileCommands.h"

#include "editor/Editor.h"
#include "io/FileMessages.h"
#include "io/ScratchFile.h"
#include "ports/Dialogs.h"

namespace pix {

FileCommands::FileCommands(Editor& editor) : editor_(editor) {}
FileCommands::~FileCommands() = default;

// The qualified name calls the free function; an unqualified call here would find this member and
// recurse.
std::string FileCommands::scratchIconPath() const { return pix::scratchIconPath(); }

// Yes saves through Save As and lets the caller go on, and No lets it go on unsaved. Any other
// answer, such as Cancel, stops the caller.
bool FileCommands::askSaveChanges() {
    if (!editor_.modified()) return true;
    switch (editor_.ports.dialogs.message(editor_.message(24), editor_.message(25), MessageButtons::YesNoCancel,
                                          MessageIcon::Question)) {
    case MessageAnswer::Yes:
        saveAs();
        return true;
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void FileCommands::newDocument() {
    if (!askSaveChanges()) return;
    // The current state is pushed before the history is emptied, so the reset starts from it.
    editor_.undoPush();
    editor_.undoReset();
    editor_.tools.setSwitchesFalse();

    const Color transparent = editor_.state.transparentColor;
    editor_.picReal.backColor = transparent;
    editor_.picContainer.backColor = transparent;
    editor_.picReal.clearPicture();
    editor_.picContainer.clear();
    // The blank document holds one image at the stored document size and save depth.
    IconDocument blank;
    blank.images.push_back(blankImage(editor_.state.documentWidth, editor_.state.documentHeight,
                                      editor_.state.saveBitDepth));
    editor_.document.replace(std::move(blank));
    // A new document: each of its images fits the view until zoomed.
    editor_.canvasZoom.forgetImages();
    // A new document has no chosen depths, so Save As may ask for one.
    editor_.document.setDepthsChosen(false);
    animation_.reset();
    editor_.myPaint();

    // exportIconSet treats this message text as meaning "untitled".
    editor_.state.currentPath = editor_.message(10);
    editor_.setTitle(editor_.state.currentPath);
    editor_.refresh();
    editor_.tools.selectPencil();
    // The new state becomes the first step and is marked saved, so an untouched new document asks
    // nothing at closing.
    editor_.undoPush();
    editor_.document.history().markSaved();
}

}  // namespace pix
