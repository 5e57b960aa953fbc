// OPEN_FILE and the ways into it: the Open command, drops and the command line.
#include <algorithm>
#include <optional>

#include "editor/Editor.h"
#include "dialogs/LargePictureImport.h"
#include "files/BusyPointer.h"
#include "io/FileRead.h"
#include "io/FileMessages.h"
#include "formats/picture/OpenedPicture.h"
#include "io/PathParts.h"
#include "files/RememberedFolder.h"
#include "formats/ico/IconSizes.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/xcursor/XcursorFile.h"
#include "formats/icns/IcnsFile.h"
#include "ports/Dialogs.h"
#include "ports/DrawingRenderer.h"
#include "ports/MainView.h"
#include "ports/SettingsStore.h"

namespace pix {

namespace {

constexpr const char* kOpenFilter =
    "Icons and cursors (*.ico;*.cur;*.ani;*.icns)|*.ico;*.cur;*.ani;*.icns|Images (*.bmp)|*.bmp|"
    "Pictures (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg;*.gif|Drawings (*.svg;*.svgz)|*.svg;*.svgz|"
    "X Cursors (*)|*";
constexpr RememberedFolder kOpenFolder{"cdOpenDirSetting", "cdOpenIndexSetting"};
// The command line knows fewer picture kinds than drops and the recent-file list.
constexpr FileKind kCommandLinePictureKinds[] = {FileKind::Icon, FileKind::Jpeg, FileKind::Gif, FileKind::Bitmap,
                                                 FileKind::Cursor, FileKind::Png, FileKind::Svg, FileKind::Svgz};
// The sizes a drawing is first offered at: those desktops ask of an application's icon.
const std::vector<int> kDrawingSizes = {16, 24, 32, 48, 256};

}  // namespace

void FileCommands::open() {
    editor_.undoPush();
    editor_.undoReset();
    if (!askSaveChanges()) return;

    FileDialogRequest request;
    request.title = kMessageTitle;
    request.filter = kOpenFilter;
    kOpenFolder.applyTo(editor_.ports.settings, request);
    const auto chosen = editor_.ports.dialogs.chooseFile(request);
    if (!chosen) return;

    kOpenFolder.remember(editor_.ports.settings, chosen->path, chosen->filterIndex);
    openFile(chosen->path);
}

bool FileCommands::openPointer(const std::string& path) {
    std::string error;
    const auto head = readFileHead(path, kFileKindHeadBytes, error);
    if (!head) return false;
    const FileKind kind = fileKindOfBytes(*head);
    if (kind != FileKind::Xcursor && kind != FileKind::AnimatedCursor) return false;
    std::optional<CursorFrames> frames;
    std::optional<IconDocument> cursor;
    {
        BusyPointer busy(editor_);
        // The frames' headers and the first frame's pixels: the others are the viewer's.
        const auto bytes = readWholeFile(path, error);
        frames = bytes ? readPointerFrames(*bytes, &editor_.ports.decoder, error) : std::nullopt;
        if (frames && frames->frames.empty()) {
            error = "The pointer has no frame";
            frames.reset();
        }
        cursor = frames ? cursorDocumentOfFrame(frames->frames.front(), error) : std::nullopt;
    }
    if (!cursor) {
        openFailed(path, error);
        return true;
    }
    // The document keeps the pointer's own file: Save writes it back there in its format.
    showOpened(std::move(*cursor), true, path, "");
    if (frames->frames.size() < 2) return true;
    const std::size_t count = frames->frames.size();
    animation_ = std::move(*frames);
    if (editor_.ports.dialogs.message(animatedPointerQuestion(fileNamePart(path), count), kMessageTitle,
                                      MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes)
        editor_.ports.view.showAnimatedCursor(path);
    return true;
}

bool FileCommands::openIcns(const std::string& path) {
    std::string error;
    const auto head = readFileHead(path, kIcnsHeadBytes, error);
    if (!head || !looksLikeIcnsFile(*head)) return false;
    std::optional<IcnsFileRead> read;
    {
        BusyPointer busy(editor_);
        auto bytes = readWholeFile(path, error);
        if (bytes) read = readIcnsDocument(std::make_shared<const Bytes>(std::move(*bytes)), &editor_.ports.decoder, error);
    }
    if (!read) {
        editor_.ports.dialogs.message(openErrorText(" " + error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return true;
    }
    showOpened(std::move(read->document), true, path, ".icns");
    // What could not be read is gone from the document: the user hears of it before a save.
    if (read->passedOver > 0)
        editor_.ports.dialogs.message(unreadImagesText(fileNamePart(path), read->passedOver, read->firstProblem),
                                      kMessageTitle, MessageButtons::Ok, MessageIcon::Warning);
    return true;
}

bool FileCommands::openDrawing(const std::string& path) {
    std::string error;
    const auto head = readFileHead(path, 4096, error);
    if (!head) return false;
    const FileKind kind = fileKind(path, *head);
    if (!editor_.ports.drawings.isDrawing(*head) && kind != FileKind::Svg && kind != FileKind::Svgz) return false;
    std::unique_ptr<Drawing> drawing;
    {
        // Read and checked before the sizes are asked: a drawing that cannot be drawn is
        // refused at once.
        BusyPointer busy(editor_);
        const auto bytes = readWholeFile(path, error);
        if (bytes) drawing = editor_.ports.drawings.read(*bytes, error);
    }
    if (!drawing) {
        openFailed(path, " " + error);
        return true;
    }
    std::optional<std::vector<int>> sides;
    {
        PointerLifted lifted(editor_);
        sides = editor_.ports.dialogs.chooseDrawingSizes(kDrawingSizes);
    }
    if (!sides || sides->empty()) return true;
    std::optional<IconDocument> drawn;
    {
        BusyPointer busy(editor_);
        // Each size from the vector itself: small sizes stay crisp rather than shrunk.
        drawn = drawingAtSizes(*drawing, *sides, std::nullopt, error);
    }
    if (!drawn) {
        openFailed(path, " " + error);
        return true;
    }
    showOpened(std::move(*drawn), true, path, ".ico");
    return true;
}

void FileCommands::openFile(const std::string& path) {
    if (openPointer(path) || openIcns(path) || openDrawing(path)) return;
    std::string error;
    std::optional<OpenedPicture> opened;
    std::optional<IconFileRead> icon;
    {
        BusyPointer busy(editor_);
        if (const auto source = readSourceForOpening(path, editor_.ports.decoder, error)) {
            icon = openIconDocument(*source, editor_.ports.decoder);
            if (!icon) opened = openPictureSource(*source, editor_.ports.decoder, error, true);
        }
        editor_.ports.view.processEvents();
    }
    if (icon) {
        const bool cursor = icon->document.kind == IconKind::Cursor;
        const std::size_t leftOut = icon->leftOut;
        showOpened(std::move(icon->document), true, path, cursor ? ".cur" : ".ico");
        // The images no reader takes are named, as --convert and --info name them.
        if (leftOut > 0)
            editor_.ports.dialogs.message(leftOutEntriesLine(leftOut) + ".", kMessageTitle, MessageButtons::Ok,
                                          MessageIcon::Information);
        return;
    }
    if (!opened) {
        openFailed(path, error);
        return;
    }
    int width = opened->size.width;
    int height = opened->size.height;
    const Color transparent = editor_.state.transparentColor;
    // A picture with soft edges opens as a 32-bit image, which keeps them.
    const bool keepsAlpha = hasPartialAlpha(opened->picture);
    Image picture;
    if (opened->fitsDocument()) {
        picture = documentImage(opened->picture, width, height, transparent);
    } else {
        // A region smaller than the document on a side is not enlarged: the document
        // takes the imported image's size, so no earlier pixels are left around it.
        auto imported =
            runLargePictureImport(editor_, std::move(opened->picture), width, height, ImportMode::Open, keepsAlpha);
        if (!imported) return;
        picture = std::move(*imported);
    }
    IconDocument content;
    content.images.push_back(IconImage::fromImage(picture, transparent, keepsAlpha ? 32 : editor_.state.saveBitDepth));
    showOpened(std::move(content), false, path, ".ico");
}

void FileCommands::showOpened(IconDocument content, bool depthsChosen, const std::string& path,
                              const std::string& extension) {
    editor_.document.replace(std::move(content));
    // A new document: each of its images fits the view until zoomed.
    editor_.canvasZoom.forgetImages();
    editor_.document.setDepthsChosen(depthsChosen);
    animation_.reset();
    editor_.showCurrentImage();
    editor_.refresh();

    editor_.state.currentPath = extension.empty() ? path : withExtension(path, extension);
    unconfirmedIconPath_.clear();
    editor_.setTitle(fileNamePart(editor_.state.currentPath) + " - " + kMessageTitle);
    editor_.tools.selectPencil();
    editor_.undoPush();
    editor_.document.history().markSaved();

    addRecentFile(path);
    loadRecentFiles();
}

void FileCommands::openOrExtract(const std::string& path, std::span<const FileKind> pictureKinds) {
    // Pointers and pictures are known by their content, whatever their names say ("busy.ani",
    // "photo.JPEG", an X cursor without an extension); a name still opens a picture the
    // content does not tell, so that a damaged one says why. Anything else (a program) has
    // its icon extracted.
    if (openPointer(path) || openIcns(path)) return;
    std::string error;
    const auto head = readFileHead(path, kFileKindHeadBytes, error);
    if ((head && fileKindOfBytes(*head) != FileKind::Other) ||
        std::ranges::find(pictureKinds, fileKindOfName(path)) != pictureKinds.end()) {
        openFile(path);
        return;
    }
    extractFile(path);
}

void FileCommands::drop(const std::string& path) { openOrExtract(path, kPictureKinds); }

void FileCommands::openFromCommandLine(const std::string& path) { openOrExtract(path, kCommandLinePictureKinds); }

void FileCommands::openFailed(const std::string& path, const std::string& description) {
    if (failedOpens_) {
        failedOpens_->push_back(fileNamePart(path) + ":" + description);
        return;
    }
    editor_.ports.dialogs.message(openErrorText(description), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
}

void FileCommands::openHandedOver(const std::vector<std::string>& paths) {
    if (paths.empty() || !askSaveChanges()) return;
    if (paths.size() == 1) {
        openOrExtract(paths.front(), kCommandLinePictureKinds);
        return;
    }
    std::vector<std::string> failed;
    failedOpens_ = &failed;
    for (const std::string& path : paths) openOrExtract(path, kCommandLinePictureKinds);
    failedOpens_ = nullptr;
    if (failed.empty()) return;
    // One message for them all, however many arrived together.
    constexpr std::size_t kListedFailures = 20;
    std::string text = openErrorText(" " + std::to_string(failed.size()) + " of " + std::to_string(paths.size()) +
                                     " files handed over could not be opened:");
    for (std::size_t i = 0; i < failed.size() && i < kListedFailures; ++i) text += "\n" + failed[i];
    if (failed.size() > kListedFailures)
        text += "\n... and " + std::to_string(failed.size() - kListedFailures) + " more";
    editor_.ports.dialogs.message(text, kMessageTitle, MessageButtons::Ok, MessageIcon::None);
}

}  // namespace pix
