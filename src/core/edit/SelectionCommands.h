#pragma once
#include "canvas/PictureSurface.h"

namespace pix {

class Editor;

// Items of the selection's popup menu.
enum class PopupItem { Cut, Copy, Paste, Delete, CancelSelect };

// Cursor index of the hand shown over an armed paste.
inline constexpr int kHandCursor = 5;

// The commands on the region selection and the system clipboard, and the floating paste:
// Paste arms it, a press starts dragging it over the canvas in whole cells (shown on the
// canvas display only), and the release stamps it into the image as one undo step.
class SelectionCommands {
public:
    explicit SelectionCommands(Editor& editor);

    // A completed selection is shown: its rectangle and clip picture are valid.
    bool selectionShown() const;
    void cut();
    void copy();
    void deleteSelection();
    void clearClipboard();
    // The Edit menu's form: hides the marquee and the overlay, nothing else.
    void cancelSelect();
    void selectAll();
    void paste();

    // A press on the selection overlay: the popup menu for the right button, a hint otherwise.
    bool overlayContains(double x, double y) const;
    void overlayPress(int button);
    void popupCommand(PopupItem item);

    // The paste branches of the canvas handlers, in canvas logical units.
    bool insideMarquee(double x, double y) const;
    void dragPress(double x, double y);
    void dragMove(double x, double y);
    void stamp();

    // The hidden paste buffers, all the size of the pasted picture. The canvas view shows
    // the sprite where the mask is black.
    PictureSurface picCB;
    PictureSurface picCBmask;
    PictureSurface picCBsprite;

private:
    void putSelectionOnClipboard();
    void eraseSelection();
    void placePreview();
    int cellColumn(double x) const;
    int cellRow(double y) const;

    Editor& editor_;
    int prevX_ = 0;
    int prevY_ = 0;
    int grabOffsetX_ = 0;
    int grabOffsetY_ = 0;
};

}  // namespace pix
