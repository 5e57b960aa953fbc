#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Color.h"

namespace pix {

class SaveDepthDialog;
class HotspotEditor;
class TextDialog;
class LargePictureImport;
class IconSizeDialog;
class IconSetExport;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    bool save = false;
    std::string title;
    // Pairs of description and patterns separated by '|': "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp".
    std::string filter;
    int filterIndex = 1;        // 1-based
    std::string initialFolder;  // empty: the dialog's usual starting folder
    std::string fileName;
    bool confirmOverwrite = false;
    std::string defaultSuffix;  // added to a chosen name without one, e.g. "ani"
    // The file the command will write for a chosen name and filter index, so that the
    // overwrite question asks about that file; empty: the chosen name itself.
    std::function<std::string(const std::string& path, int filterIndex)> targetPath;
};

// An image's size and depth, as the New Image and Image Depth windows offer them.
struct ImageFormat {
    int width = 32;
    int height = 32;
    int depth = 32;
    bool operator==(const ImageFormat&) const = default;
};

struct FileDialogResult {
    std::string path;
    int filterIndex = 1;
};

inline constexpr int kNewImageSides[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256, 512, 1024};
inline constexpr int kImageDepths[] = {1, 4, 8, 24, 32};

// Modal questions and the platform's standard dialogs.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer message(const std::string& text, const std::string& title,
                                  MessageButtons buttons, MessageIcon icon) = 0;
    // The full colour chooser with custom colours, showing `start` first when given, and
    // offering an alpha when withAlpha; nullopt when cancelled.
    virtual std::optional<Color> chooseColor(std::optional<Color> start, bool withAlpha) = 0;
    virtual std::optional<FileDialogResult> chooseFile(const FileDialogRequest& request) = 0;
    // The colour depth dialog of an icon Save As, modal; the dialog object keeps its choice.
    virtual void showSaveDepthDialog(SaveDepthDialog& dialog) = 0;
    // The cursor hotspot editor, modal; the editor object records clicks and the outcome.
    virtual void showHotspotEditor(HotspotEditor& editor) = 0;
    // The text tool's dialog, modal; the dialog object records the text, font and outcome.
    virtual void showTextDialog(TextDialog& dialog) = 0;
    // The large-picture import, modal; returns when the import is done.
    virtual void showLargePictureImport(LargePictureImport& import) = 0;
    // The icon size dialog, modal; one window serves every showing and keeps its state.
    virtual void showIconSizeDialog(IconSizeDialog& dialog) = 0;
    // Export Icon Set, modal; returns when the window is closed.
    virtual void showIconSetExport(IconSetExport& dialog) = 0;
    // New Image: a size (the sides of kNewImageSides or any of 1 to 1024) and a depth, starting
    // from `start`; nothing when cancelled.
    virtual std::optional<ImageFormat> chooseNewImage(const ImageFormat& start) = 0;
    // The sizes to make of a drawing being opened, from kNewImageSides, `checked` ticked at
    // first; nothing when cancelled.
    virtual std::optional<std::vector<int>> chooseDrawingSizes(const std::vector<int>& checked) = 0;
    // Image Depth: one of 1, 4, 8, 24 and 32, starting from `current`; nothing when cancelled.
    virtual std::optional<int> chooseImageDepth(int current) = 0;
    // Nominal Size: the size (1 to 256) an X cursor's image answers, starting from `current`;
    // nothing when cancelled.
    virtual std::optional<int> chooseNominalSize(int current) = 0;
};

}  // namespace pix
