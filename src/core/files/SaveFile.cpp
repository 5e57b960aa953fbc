// Save, Save As and the writes and reloads behind them.
#include <filesystem>

#include "editor/Editor.h"
#include "formats/bmp/BmpWriter.h"
#include "files/BusyPointer.h"
#include "io/FileMessages.h"
#include "dialogs/HotspotEditor.h"
#include "formats/ico/IconWriter.h"
#include "io/PathParts.h"
#include "files/RememberedFolder.h"
#include "files/SaveAsTarget.h"
#include "io/SafeFileWrite.h"
#include "io/FileRead.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/ico/IconReader.h"
#include "formats/xcursor/XcursorFile.h"
#include "formats/icns/IcnsFile.h"
#include "ports/Dialogs.h"
#include "ports/MainView.h"
#include "ports/SettingsStore.h"
#include "io/FileKind.h"

namespace pix {

namespace {

// The entries stand in the order of the filter indices saveAsTarget maps, 1 icon up to 7 animated
// cursor, so a new or moved entry must keep that numbering in step; the "64 pixels" in entry 5 is
// the kPngCursorFrom threshold.
constexpr const char* kSaveAsFilter =
    "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp|Cursors (*.cur)|*.cur|X Cursors for Linux desktops (*)|*|"
    "Cursors, images of 64 pixels and more as PNG (*.cur)|*.cur|macOS Icons (*.icns)|*.icns|"
    "Animated Cursors (*.ani)|*.ani";
// The `holds` part of the message tellLeftOut shows when a written file had to leave some image
// sizes out.
constexpr const char* kIconFileHolds = "an .ico or .cur holds images up to 256 x 256";
constexpr const char* kIcnsFileHolds = "an .icns holds square images of 16, 32, 48, 64, 128, 256, 512 and 1024";
// Save As opens in the folder and with the filter index kept under these two settings; applyTo
// reads them before the dialog and remember stores them after a choice.
constexpr RememberedFolder kSaveAsFolder{"cdSaveAsDirSetting", "cdSaveAsIndexSetting"};
// A single-image cursor is written at this depth when the user answers Yes to the colour question,
// and at the next depth when they answer No.
constexpr int kColorCursorDepth = 24;
constexpr int kBlackAndWhiteCursorDepth = 1;

// Decides by the file's first bytes, not its name, because X cursors have no extension; a file
// that cannot be read, or does not exist yet, counts as no X cursor.
bool holdsXcursor(const std::string& path) {
    std::string error;
    const auto head = readFileHead(path, kFileKindHeadBytes, error);
    return head && fileKindOfBytes(*head) == FileKind::Xcursor;
}

}  // namespace

// The floating paste is kept first so that it is part of what gets written.
void FileCommands::save() {
    editor_.selectionCommands.keepFloatingPaste();
    const std::string path = editor_.state.currentPath;
    const FileKind kind = fileKindOfName(path);
    // A path of another kind would be written as nothing at all: Save As asks for one.
    // A path extraction proposed may name someone else's file: Save As asks before replacing it.
    const bool wouldReplaceUnasked = path == unconfirmedIconPath_ && std::filesystem::exists(path);
    // A pointer goes back to its own file in its own format: X cursors have no extension.
    const bool ownKind = kind == FileKind::Icon || kind == FileKind::Bitmap || kind == FileKind::Cursor ||
                         kind == FileKind::AnimatedCursor || kind == FileKind::Icns;
    // The file is only sniffed when its name gave none of the known kinds, so a file named ".ico"
    // is never read here.
    const bool xcursor = !ownKind && holdsXcursor(path);
    // Save As takes over when the path equals the editor's message(10) text, when neither the name
    // nor the content gives a format, or when the path is one extraction proposed and a file
    // already exists there.
    if (path == editor_.message(10) || (!ownKind && !xcursor) || wouldReplaceUnasked) {
        saveAs();
        return;
    }
    // Each failed write returns here before markSaved, so the document still counts as changed;
    // the writers show their own error messages.
    if ((xcursor && !saveXcursor(path)) || (kind == FileKind::AnimatedCursor && !saveAni(path))) return;
    if (kind == FileKind::Icns && !saveIcns(path)) return;
    if (kind == FileKind::Icon && !saveIcon(path)) return;
    if (kind == FileKind::Bitmap && !saveBitmap(path)) return;
    // Only the cursor case sets the title here; the other kinds keep the title they already have.
    if (kind == FileKind::Cursor) {
        if (!saveCursor(path)) return;
        editor_.setTitle(fileNamePart(path));
    }
    // The saved point is the history's current step, which takeWhatWasSaved may just have pushed,
    // so Undo after a save steps back past what the file holds.
    editor_.document.history().markSaved();
    editor_.refresh();
}

void FileCommands::saveAs() {
    EditorState& state = editor_.state;
    SettingsStore& settings = editor_.ports.settings;
    FileDialogRequest request;
    request.save = true;
    request.title = kMessageTitle;
    request.filter = kSaveAsFilter;
    request.fileName = fileNamePart(state.currentPath);
    request.confirmOverwrite = true;
    // Gives the dialog the path that will really be written, with the extension saveAsTarget adds:
    // "pic" under filter 1 becomes "pic.ico", and a name it decides nothing about stays as typed.
    request.targetPath = [](const std::string& path, int filterIndex) {
        const auto target = saveAsTarget(path, filterIndex);
        return target ? target->path : path;
    };
    kSaveAsFolder.applyTo(settings, request);
    const auto chosen = editor_.ports.dialogs.chooseFile(request);
    if (!chosen) return;
    const auto target = saveAsTarget(chosen->path, chosen->filterIndex);
    // An index saveAsTarget does not know ends Save As without writing anything.
    if (!target) return;
    // Kept only once a target is chosen, so a cancelled dialog leaves a floating paste still
    // floating.
    editor_.selectionCommands.keepFloatingPaste();
    const std::string& path = target->path;
    // Remembered before the write, so the folder and filter are kept even when the write fails.
    kSaveAsFolder.remember(settings, path, chosen->filterIndex);

    // X cursors and animated cursors hold every frame; the other formats hold only the edited one,
    // and the user is told so when two or more frames were loaded.
    if (target->format != SaveFormat::Xcursor && target->format != SaveFormat::Ani) tellOnlyTheEditedFrame(path);
    switch (target->format) {
    case SaveFormat::Icon: {
        BusyPointer busy(editor_);
        // The inner block ends PointerLifted as soon as the depth dialog closes, before the busy
        // work goes on.
        if (asksDepth()) {
            {
                PointerLifted lifted(editor_);
                editor_.ports.dialogs.showSaveDepthDialog(depthDialog_);
            }
            if (depthDialog_.dialogCancelled) {
                // The flag is cleared so the next depth dialog starts uncancelled; saveAccepted
                // false tells the close check that nothing was saved.
                depthDialog_.dialogCancelled = false;
                state.saveAccepted = false;
                return;
            }
            state.saveBitDepth = depthDialog_.depth();
        }
        state.saveAccepted = true;
        // The path and title change before the write; on failure they stay on the new path while
        // saveAccepted goes back to false.
        state.currentPath = path;
        editor_.setTitle(fileNamePart(path));
        // The close check ends the program on saveAccepted: a failed write must not count.
        if (!saveIcon(path)) {
            state.saveAccepted = false;
            return;
        }
        break;
    }
    case SaveFormat::Bitmap:
        if (!saveBitmap(path)) return;
        state.currentPath = path;
        editor_.setTitle(fileNamePart(path));
        break;
    case SaveFormat::Xcursor:
        if (!saveXcursor(path)) return;
        state.currentPath = path;
        editor_.setTitle(fileNamePart(path));
        break;
    case SaveFormat::Ani:
        if (!saveAni(path)) return;
        state.currentPath = path;
        editor_.setTitle(fileNamePart(path));
        break;
    case SaveFormat::Icns:
        if (!saveIcns(path)) return;
        state.currentPath = path;
        editor_.setTitle(fileNamePart(path));
        break;
    case SaveFormat::Cursor: {
        if (asksDepth()) {
            // A single-image cursor with no chosen depths is asked a Yes/No question: Yes gives
            // the colour depth, No black and white.
            const MessageAnswer color = editor_.ports.dialogs.message(editor_.message(18), editor_.message(19),
                                                                      MessageButtons::YesNo, MessageIcon::Question);
            state.saveBitDepth = color == MessageAnswer::Yes ? kColorCursorDepth : kBlackAndWhiteCursorDepth;
        }
        // documentBytes reads pngLargeImages_ during saveCursor; it is cleared at once, saved or
        // not, so a later Save writes every cursor image the ordinary way.
        pngLargeImages_ = target->largeImagesAsPng;
        const bool saved = saveCursor(path);
        pngLargeImages_ = false;
        if (!saved) return;
        state.currentPath = path;
        editor_.setTitle(fileNamePart(path));
        break;
    }
    }
    // What the document came from is now this file: a still picture, unless a pointer format
    // held the whole animation.
    if (target->format != SaveFormat::Xcursor && target->format != SaveFormat::Ani) animation_.reset();
    editor_.document.history().markSaved();
    editor_.refresh();
    // The new file is added to the recent list, then the list is loaded again so the menu shows
    // it.
    addRecentFile(path);
    loadRecentFiles();
}

void FileCommands::tellOnlyTheEditedFrame(const std::string& path) {
    // Nothing is said for no animation or a single frame; a loaded 5-frame animation gives a
    // message naming 5 frames.
    if (!animation_ || animation_->frames.size() < 2) return;
    PointerLifted lifted(editor_);
    editor_.ports.dialogs.message(onlyTheEditedFrameText(fileNamePart(path), animation_->frames.size()), kMessageTitle,
                                  MessageButtons::Ok, MessageIcon::Information);
}

bool FileCommands::asksDepth() const {
    // Only a document of one image whose depths are not chosen is asked; with several images each
    // keeps its own depth.
    return !editor_.document.depthsChosen() && editor_.document.imageCount() == 1;
}

IconDocument FileCommands::committedContent() {
    // The canvas may hold what no step has taken yet.
    if (editor_.commitCanvas()) editor_.undoPush();
    return editor_.document.content();
}

void FileCommands::tellLeftOut(const std::string& path, const std::vector<ImageSize>& leftOut,
                               const std::string& holds) {
    // An empty list shows nothing; the plural flag is set when more than one size was left out.
    if (leftOut.empty()) return;
    PointerLifted lifted(editor_);
    editor_.ports.dialogs.message(leftOutText(fileNamePart(path), sizesText(leftOut),
                                              leftOut.size() > 1, holds),
                                  kMessageTitle, MessageButtons::Ok, MessageIcon::None);
}

std::optional<Bytes> FileCommands::documentBytes(IconKind kind, std::vector<ImageSize>* leftOut) {
    std::vector<ImageSize> tooLarge;
    // Images larger than an .ico or .cur holds go into tooLarge and out of content; with none left
    // the write is skipped with its own message.
    IconDocument content = imagesAnIconFileHolds(committedContent(), tooLarge);
    content.kind = kind;
    if (leftOut) *leftOut = tooLarge;
    std::string error;
    if (content.images.empty()) {
        error = "every image is larger than 256 x 256, the largest an .ico or .cur holds";
    } else {
        // The chosen depth goes to the front image only, which under asksDepth is the only one.
        if (asksDepth()) content.images.front().setDepth(editor_.state.saveBitDepth);
        // The larger side decides: a 64 x 32 image goes in as PNG, a 48 x 48 one keeps its
        // storage.
        if (pngLargeImages_)
            for (IconImage& image : content.images)
                if (std::max(image.width(), image.height()) >= kPngCursorFrom) image.setStorage(IconStorage::Png);
    }
    // An empty content never reaches the writer and keeps the error set above; either failure
    // shows a message and returns nothing.
    auto bytes = content.images.empty() ? std::nullopt : writeIconDocument(content, &editor_.ports.encoder, error);
    if (!bytes) {
        PointerLifted lifted(editor_);
        editor_.ports.dialogs.message(saveErrorText(error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
    }
    return bytes;
}

bool FileCommands::saveIcon(const std::string& path) {
    BusyPointer busy(editor_);
    // Pending view events run before the long encode starts.
    editor_.ports.view.processEvents();
    std::vector<ImageSize> leftOut;
    const auto bytes = documentBytes(IconKind::Icon, &leftOut);
    if (!bytes || !writeBytes(path, *bytes)) return false;
    // Once written, the extracted path counts as confirmed, so a later Save goes to it without
    // Save As.
    if (path == unconfirmedIconPath_) unconfirmedIconPath_.clear();
    // A file without some images is no picture of the whole document to take back.
    if (leftOut.empty()) takeWhatWasSaved(*bytes);
    editor_.refresh();
    tellLeftOut(path, leftOut, kIconFileHolds);
    return true;
}

// Unlike icons, the .icns writer reports the sizes it left out itself, and what was written is not
// taken back into the document.
bool FileCommands::saveIcns(const std::string& path) {
    BusyPointer busy(editor_);
    editor_.ports.view.processEvents();
    IconDocument content = committedContent();
    std::string error;
    const auto written = writeIcnsDocument(content, &editor_.ports.encoder, error);
    if (!written) {
        PointerLifted lifted(editor_);
        editor_.ports.dialogs.message(saveErrorText(error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    if (!writeBytes(path, written->bytes)) return false;
    editor_.refresh();
    tellLeftOut(path, written->leftOut, kIcnsFileHolds);
    return true;
}

bool FileCommands::saveBitmap(const std::string& path) {
    // Writes the picture held by picReal rather than the document's images; only a failed file
    // write is reported.
    return writeBytes(path, writeBmpFile(editor_.picReal.snapshot()));
}

bool FileCommands::saveCursor(const std::string& path) {
    BusyPointer busy(editor_);
    editor_.ports.view.processEvents();
    // Several images keep the hot spots they have: the hot spot editor shows one picture.
    if (editor_.document.imageCount() > 1) {
        std::vector<ImageSize> leftOut;
        const auto bytes = documentBytes(IconKind::Cursor, &leftOut);
        if (!bytes || !writeBytes(path, *bytes)) return false;
        if (leftOut.empty()) takeWhatWasSaved(*bytes);
        tellLeftOut(path, leftOut, kIconFileHolds);
        return true;
    }
    // The depth Save As just asked for under asksDepth, otherwise the current image's own depth.
    const int depth = asksDepth() ? editor_.state.saveBitDepth : editor_.document.currentImage().depth();
    // One image goes to the scratch icon file, and the hot spot editor, opened on it, writes
    // `path`.
    if (!writeScratchIcon(depth)) return false;
    editor_.ports.view.processEvents();
    if (!runHotspotEditor(path)) return false;
    std::string error;
    // The hot spot editor wrote the file, so it is read back to learn the hot spot; a failed read
    // leaves the document as it is and still counts as saved.
    if (const auto written = readWholeFile(path, error)) takeWhatWasSaved(*written);
    return true;
}

std::optional<CursorFrames> FileCommands::pointerToSave() {
    // The canvas may hold what no step has taken yet.
    if (editor_.commitCanvas()) editor_.undoPush();
    // The edited document replaces only the first frame and keeps that frame's delay; without an
    // animation it becomes a one-frame pointer with delay 0.
    const std::uint32_t delay = animation_ ? animation_->frames.front().delayMs : 0;
    CursorFrame edited = cursorFrameOfDocument(editor_.document.content(), delay);
    if (!animation_) return CursorFrames{{std::move(edited)}};
    CursorFrames pointer = *animation_;
    pointer.frames.front() = std::move(edited);
    return pointer;
}

bool FileCommands::saveXcursor(const std::string& path) {
    BusyPointer busy(editor_);
    auto pointer = pointerToSave();
    std::string error;
    // An X cursor animates each size on its own: a size the edit added goes to every frame.
    const bool sized = pointer && giveEveryFrameEverySize(*pointer, error);
    const auto bytes = sized ? xcursorFileBytes(*pointer, error) : std::nullopt;
    if (!bytes) {
        PointerLifted lifted(editor_);
        editor_.ports.dialogs.message(saveErrorText(error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    return writeBytes(path, *bytes);
}

bool FileCommands::saveAni(const std::string& path) {
    BusyPointer busy(editor_);
    const auto pointer = pointerToSave();
    std::string error;
    const auto bytes = pointer ? aniFileOfFrames(*pointer, error) : std::nullopt;
    if (!bytes) {
        PointerLifted lifted(editor_);
        editor_.ports.dialogs.message(saveErrorText(error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    return writeBytes(path, *bytes);
}

// A failed write shows its error with the pointer lifted and returns false, so callers need no
// message of their own.
bool FileCommands::writeBytes(const std::string& path, const Bytes& bytes) {
    std::string error;
    if (writeFileSafely(path, bytes, error)) return true;
    PointerLifted lifted(editor_);
    editor_.ports.dialogs.message(saveErrorText(error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
    return false;
}

bool FileCommands::writeScratchIcon(int depth) {
    const std::filesystem::path scratch = scratchIconPath();
    std::error_code error;
    // The scratch file's folder is created first; failing that, the error is shown and nothing is
    // written.
    std::filesystem::create_directories(scratch.parent_path(), error);
    if (error) {
        editor_.ports.dialogs.message(saveErrorText(error.message()), kMessageTitle, MessageButtons::Ok,
                                      MessageIcon::None);
        return false;
    }
    // The scratch icon holds the picReal picture at `depth`, with the transparent colour marking
    // its transparent pixels.
    return writeBytes(scratch.string(), writeIconFile(editor_.picReal.snapshot(), depth,
                                                      editor_.state.transparentColor));
}

bool FileCommands::runHotspotEditor(const std::string& targetPath) {
    HotspotEditor hotspots(editor_.ports.dialogs, targetPath, scratchIconPath(), editor_.message(29));
    std::string error;
    PointerLifted lifted(editor_);
    // A scratch file the hot spot editor cannot load is reported here; otherwise the result is
    // whether the user accepted the editor.
    if (!hotspots.load(error)) {
        editor_.ports.dialogs.message(saveErrorText(error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    editor_.ports.dialogs.showHotspotEditor(hotspots);
    return hotspots.accepted();
}

void FileCommands::takeWhatWasSaved(const Bytes& bytes) {
    std::string ignored;
    // A read failure is ignored: the document stays as edited and the save still stands.
    auto read = readIconDocument(std::make_shared<const Bytes>(bytes), &editor_.ports.decoder, ignored);
    if (!read) return;
    Document& document = editor_.document;
    const Color transparent = editor_.state.transparentColor;
    const std::vector<IconImage>& saved = read->document.images;
    // Kind, image count, and for each image the hot spot, depth and picture as the editor shows it
    // with the transparent colour are compared, so an unchanged save adds no Undo step.
    bool differs = read->document.kind != document.kind() || saved.size() != document.images().size();
    for (std::size_t i = 0; !differs && i < saved.size(); ++i) {
        const IconImage& live = document.images()[i];
        // Saving a 32-bit image at 8 bits differs in depth here, so the document takes the 8-bit
        // image.
        differs = live.hotspot != saved[i].hotspot || live.depth() != saved[i].depth() ||
                  editorPicture(live, transparent) != editorPicture(saved[i], transparent);
    }
    if (!differs) return;
    // A save at a lower depth changes colours, a cursor gets its hot spot: what the file holds
    // becomes a step of its own, so the saved point is exactly that and Undo brings back the one before.
    document.replace(std::move(read->document), document.currentIndex());
    editor_.showCurrentImage();
    editor_.undoPush();
}

}  // namespace pix
