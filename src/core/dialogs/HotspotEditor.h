#pragma once
#include <optional>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "document/IconImage.h"
#include "io/Bytes.h"

namespace pix {

class Dialogs;

// A cursor as the test area's pointer: its picture (each pixel with its alpha, kNoColor where
// fully see-through) and hot spot.
struct CursorPicture {
    Image picture;
    CursorHotspot hotspot;
};

struct TestPoint {
    int x = 0;
    int y = 0;
};

// Form3: every click on the scratch icon writes the target cursor with that pixel as its
// hot spot; OK needs one click. The dialog lives for one save.
class HotspotEditor {
public:
    // message29 is the text shown when OK is pressed before a click.
    HotspotEditor(Dialogs& dialogs, std::string targetPath, std::string scratchIconPath, std::string message29);

    // Reads the scratch icon; false with a description in `error` when it cannot be read.
    bool load(std::string& error);

    const std::string& targetPath() const { return targetPath_; }
    // The scratch icon's picture at its natural size: each pixel with its alpha, kNoColor
    // where fully see-through.
    const Image& picture() const { return picture_; }
    // A 32-bit icon: its pixels have an alpha of their own rather than a mask.
    bool keepsAlpha() const { return keepsAlpha_; }

    // The pointer over the image, in image pixels; positions past an edge (the closing grid
    // line, a drag outside the image) read as the nearest pixel.
    void pointerMoved(int x, int y);
    // The pointer over the dialog away from the image.
    void pointerLeft();
    // A button released over the image: writes the cursor with the read-out position as hot spot.
    void released();

    // Test area gestures, in its pixels.
    void testPress() { testDrawing_ = true; }
    void testMove(int x, int y);
    void testRelease() { testDrawing_ = false; }
    const std::vector<TestPoint>& testPoints() const { return testPoints_; }
    // The cursor last written, for the test area's pointer.
    const std::optional<CursorPicture>& cursor() const { return cursor_; }

    // True when the dialog may close: a hot spot has been set. Otherwise shows message 29.
    bool ok();
    void cancel() { dialogCancelled = true; }
    // The save goes on only when OK closed the dialog.
    bool accepted() const { return accepted_; }

    std::string txtX;
    std::string txtY;
    bool hotspotSet = false;
    bool dialogCancelled = false;

private:
    void loadWrittenCursor();
    int insideX(int x) const;
    int insideY(int y) const;

    Dialogs& dialogs_;
    std::string targetPath_;
    std::string scratchIconPath_;
    std::string message29_;
    Bytes scratchIcon_;
    Image picture_;
    bool keepsAlpha_ = false;
    std::optional<CursorPicture> cursor_;
    std::vector<TestPoint> testPoints_;
    bool testDrawing_ = false;
    bool accepted_ = false;
};

}  // namespace pix
