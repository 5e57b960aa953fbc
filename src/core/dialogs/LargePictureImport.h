#pragma once
#include <optional>
#include <string>

#include "canvas/Color.h"
#include "canvas/Image.h"
#include "canvas/ImportFit.h"

namespace pix {

class Dialogs;
class MessageTable;

// Where an accepted import goes: the document of an Open, or the floating paste.
enum class ImportMode { Open, Paste };
enum class ImportFitting { Fill, AspectRatio };

// The large-picture import: the picture at actual size, a rectangle dragged over it, and
// the Fill and Aspect Ratio fittings of the chosen region for the document. The window is
// a thin view over it; it lives for one import.
class LargePictureImport {
public:
    // `transparentLabel` is the main window's transparent-colour label, shown as is.
    // `keepsAlpha`: the image the import goes into is 32-bit, so the fittings keep alpha.
    LargePictureImport(Dialogs& dialogs, const MessageTable& messages, Image picture, int documentWidth,
                       int documentHeight, Color transparent, ImportMode mode, std::string transparentLabel,
                       bool keepsAlpha = false);

    // Each pixel with its alpha, kNoColor where fully see-through.
    const Image& picture() const { return picture_; }
    bool keepsAlpha() const { return keepsAlpha_; }
    ImportMode mode() const { return mode_; }
    Color transparentColor() const { return transparent_; }
    int documentWidth() const { return documentWidth_; }
    int documentHeight() const { return documentHeight_; }
    // "Image is larger than 32X32 pixels. Click and Drag ..." for the document's size.
    const std::string& label1() const { return label1_; }
    const std::string& label2() const { return label2_; }

    // The pointer over the picture, in picture pixels.
    void press(int x, int y);
    void move(int x, int y);
    void release();
    void doubleClick();

    // The red rectangle over the picture.
    const PixelRect& rectangle() const { return rectangle_; }
    bool rectangleShown() const { return rectangleShown_; }
    bool dragging() const { return dragging_; }

    // A region of at least 2 x 2 pixels has been completed; the previews show it.
    bool regionTaken() const { return regionTaken_; }
    const PixelRect& clip() const { return clip_; }
    const ImportPreviews& previews() const { return previews_; }

    ImportFitting fitting = ImportFitting::Fill;

    // "Import": ends the import with the chosen fitting and returns true, or shows
    // message 34 and returns false when no region has been taken yet.
    bool importPressed();
    // "Cancel" and the close box.
    void cancel();

    bool done() const { return done_; }
    bool accepted() const { return accepted_; }
    // The chosen fitting, of the preview size; empty unless accepted.
    const Image& result() const { return result_; }

private:
    Dialogs& dialogs_;
    std::string message34_;
    Image picture_;
    int documentWidth_;
    int documentHeight_;
    Color transparent_;
    ImportMode mode_;
    bool keepsAlpha_;
    std::string label1_;
    std::string label2_;

    int anchorX_ = 0;
    int anchorY_ = 0;
    PixelRect rectangle_;
    bool rectangleShown_ = false;
    bool dragging_ = false;

    PixelRect clip_;
    ImportPreviews previews_;
    bool regionTaken_ = false;

    Image result_;
    bool done_ = false;
    bool accepted_ = false;
};

}  // namespace pix

namespace pix {

class Editor;

// Shows the import over the main window for a document of the given size and waits for
// it: the chosen fitting (of the preview size, with alpha when `keepsAlpha`) when the user
// imports, nothing when the user cancels or closes it.
std::optional<Image> runLargePictureImport(Editor& editor, Image picture, int documentWidth, int documentHeight,
                                           ImportMode mode, bool keepsAlpha);

}  // namespace pix
