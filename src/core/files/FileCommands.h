#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/IconDocument.h"
#include "io/FileKind.h"
#include "io/Bytes.h"
#include "dialogs/SaveDepthDialog.h"
#include "formats/xcursor/CursorFrames.h"
#include "io/ImageSize.h"

namespace pix {

class Editor;
struct OpenedPicture;

// New, Open, Save, Save As, recent files and the other file workflows of the main window.
class FileCommands {
public:
    explicit FileCommands(Editor& editor);
    ~FileCommands();

    void newDocument();    // mnuNew
    void open();           // mnuOpen
    void extract();        // mnuExtract
    void save();           // mnuNormalSave
    void saveAs();         // mnuSave
    void exportIconSet();  // mnuExportIconSet
    // OPEN_FILE: loads a file into the document; a failed open changes nothing.
    void openFile(const std::string& path);
    // EXTRACT_FILE: a 32 x 32 document from the icon of any file; an unreadable file
    // changes nothing.
    void extractFile(const std::string& path);
    // A file dropped on the window or the canvas.
    void drop(const std::string& path);
    void recentFileClicked(int index);
    // LoadRecnetFiles: rebuild the recent-file menu from the settings.
    void loadRecentFiles();
    void addRecentFile(const std::string& path);
    // True when the caller may go on; false when the user cancelled.
    bool askSaveChanges();
    // The start-up command line: opens a picture or extracts the icon of any other file.
    void openFromCommandLine(const std::string& path);
    // Files named to later starts of the program, which handed them to this window: opened
    // in turn as from the command line, after one question about unsaved changes; those
    // that fail are listed in one message.
    void openHandedOver(const std::vector<std::string>& paths);
    // Path of the scratch icon the cursor saves write.
    std::string scratchIconPath() const;

    // Form2, kept between Save As runs.
    SaveDepthDialog& saveDepthDialog() { return depthDialog_; }

private:
    // Kinds (by the name) that drops and recent files open as pictures.
    static constexpr FileKind kPictureKinds[] = {FileKind::Icon, FileKind::Cursor,   FileKind::Bitmap,
                                                 FileKind::Jpeg, FileKind::Gif,      FileKind::Metafile,
                                                 FileKind::Png,  FileKind::Svg,      FileKind::Svgz};

    // The opened content becomes the document, its first image on the canvas, with the
    // path `path` takes with `extension` for saving (an empty one keeps the path).
    void showOpened(IconDocument content, bool depthsChosen, const std::string& path, const std::string& extension);
    // Opens a drawing (SVG) at the sizes the user picks, each rendered from the vector;
    // false when the file is none.
    bool openDrawing(const std::string& path);
    // Opens an X cursor's or animated cursor's first frame with every size, keeping the other
    // frames for saving, and offers to play an animation; false when the file is neither.
    bool openPointer(const std::string& path);
    // Opens every image of an .icns file (known by its content); false when the file is none.
    bool openIcns(const std::string& path);
    // Opens pictures of the listed kinds and extracts the icon of other files.
    void openOrExtract(const std::string& path, std::span<const FileKind> pictureKinds);
    // Says why a file did not open: at once, or listed with the others of a hand-over.
    void openFailed(const std::string& path, const std::string& description);

    // Each returns false when it failed or was cancelled, after saying why.
    bool saveIcon(const std::string& path);
    bool saveBitmap(const std::string& path);
    bool saveCursor(const std::string& path);
    bool saveXcursor(const std::string& path);
    bool saveAni(const std::string& path);
    // The pointer to write: the kept animation with the document as its edited frame, or the
    // document as a still pointer.
    std::optional<CursorFrames> pointerToSave();
    // Before a file that holds one frame is written from an animation: says so.
    void tellOnlyTheEditedFrame(const std::string& path);
    bool saveIcns(const std::string& path);
    bool writeBytes(const std::string& path, const Bytes& bytes);
    bool writeScratchIcon(int depth);
    bool runHotspotEditor(const std::string& targetPath);
    // Save As asks the depth of a new document of one image; other documents keep their own.
    bool asksDepth() const;
    // The document as an icon or cursor file of the images such a file holds (those larger
    // than 256 go into `leftOut`); nothing, after saying why, when it cannot be one.
    std::optional<Bytes> documentBytes(IconKind kind, std::vector<ImageSize>* leftOut = nullptr);
    // The canvas's picture taken into the document, then the document.
    IconDocument committedContent();
    // Tells which images a saved file left out, and why.
    void tellLeftOut(const std::string& path, const std::vector<ImageSize>& leftOut, const std::string& holds);
    // The document becomes what the file holds, as one more step when that differs.
    void takeWhatWasSaved(const Bytes& bytes);

    Editor& editor_;
    // While handed-over files are opened: why each that failed did.
    std::vector<std::string>* failedOpens_ = nullptr;
    SaveDepthDialog depthDialog_;
    // Set while a Save As writes a cursor whose large images go in as PNG.
    bool pngLargeImages_ = false;
    // The path extraction proposed, until an icon is saved there: Save does not overwrite
    // a file that already has that name without asking through Save As.
    std::string unconfirmedIconPath_;
    // The frames of the animated pointer the document was opened from; the document is the
    // first of them. None for any other document.
    std::optional<CursorFrames> animation_;
};

}  // namespace pix
