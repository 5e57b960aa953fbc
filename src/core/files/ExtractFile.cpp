// EXTRACT_FILE and the Extract command: a document from the icon of any file, every image
// of a program's first icon group.
#include <optional>

#include "editor/Editor.h"
#include "files/BusyPointer.h"
#include "formats/pe/FileIcon.h"
#include "io/FileMessages.h"
#include "formats/picture/OpenedPicture.h"
#include "io/PathParts.h"
#include "files/RememberedFolder.h"
#include "ports/Dialogs.h"
#include "ports/SettingsStore.h"
#include "io/FileKind.h"

namespace pix {

namespace {

constexpr const char* kExtractFilter = "All Files (*.*)|*.*";
constexpr RememberedFolder kExtractFolder{"cdExtractDirSetting", "cdExtractIndexSetting"};

}  // namespace

void FileCommands::extract() {
    if (!askSaveChanges()) return;
    // The emptied history keeps the document changed until a file is extracted: a cancelled
    // dialog must not let unsaved changes go without the question at closing.
    editor_.undoPush();
    editor_.undoReset();
    editor_.tools.setSwitchesFalse();

    FileDialogRequest request;
    request.title = kMessageTitle;
    request.filter = kExtractFilter;
    kExtractFolder.applyTo(editor_.ports.settings, request);
    const auto chosen = editor_.ports.dialogs.chooseFile(request);
    if (!chosen) return;

    kExtractFolder.remember(editor_.ports.settings, chosen->path, chosen->filterIndex);
    extractFile(chosen->path);
}

void FileCommands::extractFile(const std::string& path) {
    // The desktop shows an icon or cursor file as its own picture: that is its icon.
    if (const FileKind kind = fileKindOfName(path); kind == FileKind::Icon || kind == FileKind::Cursor) {
        openFile(path);
        return;
    }
    std::string error;
    std::optional<IconDocument> group;
    std::optional<Image> icon;
    {
        BusyPointer busy(editor_);
        group = programIconDocumentOf(path, editor_.ports.decoder);
        if (!group)
            icon = iconOfFile(path, kExtractedIconSide, editor_.ports.decoder, editor_.ports.fileTypeIcons, error);
    }
    // An unreadable file changes nothing: the document is only replaced by what was read.
    if (!group && !icon) {
        openFailed(path, error);
        return;
    }

    const Color transparent = editor_.state.transparentColor;
    // A program's icon group holds the depths its maker chose; the desktop's icon has none.
    const bool depthsChosen = group.has_value();
    if (!group) {
        group.emplace();
        group->images.push_back(IconImage::fromImage(
            documentImage(*icon, kExtractedIconSide, kExtractedIconSide, transparent), transparent,
            editor_.state.saveBitDepth));
    }
    editor_.document.setDepthsChosen(depthsChosen);
    editor_.document.replace(std::move(*group));
    animation_.reset();
    // A new document: each of its images fits the view until zoomed.
    editor_.canvasZoom.forgetImages();
    editor_.showCurrentImage();
    editor_.refresh();
    editor_.undoPush();

    editor_.state.currentPath = iconPathBeside(path);
    unconfirmedIconPath_ = editor_.state.currentPath;
    editor_.setTitle(fileNamePart(editor_.state.currentPath) + " - " + kMessageTitle);
    editor_.tools.selectPencil();
    editor_.document.history().markSaved();

    addRecentFile(path);
    loadRecentFiles();
}

}  // namespace pix
