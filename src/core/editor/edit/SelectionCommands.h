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

    // A selection exists (EditorState::selection): Cut, Copy, Delete and the filters act on it.
    bool selectionShown() const;
    // The selected pixels of the image as it is now.
    Image selectedPixels() const;
    void cut();
    void copy();
    void deleteSelection();
    void clearClipboard();
    // The Edit menu's form (Esc, Alt+Backspace): a paste floating where the user left it
    // lands there, as one step; otherwise the selection ends and the marquee hides.
    void cancelSelect();
    // Ends the selection and hides the marquee, nothing else: a floating paste still floats.
    void hideSelection();
    // A paste floating and not being dragged lands where it is, so that what the canvas
    // shows is what is saved.
    void keepFloatingPaste();
    void selectAll();
    void paste();
    // The document took a new size: the selection ends, and a floating paste keeps its cell
    // and its frame is laid out again at the new cell size.
    void documentSizeChanged();

    // A press on the selected cells: the popup menu for the right button, a hint otherwise.
    bool selectionContains(double x, double y) const;
    void pressOnSelection(int button);
    void popupCommand(PopupItem item);

    // The paste branches of the canvas handlers, in canvas logical units.
    bool pointerOverPaste(double x, double y) const;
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
    void framePaste();
    int cellColumn(double x) const;
    int cellRow(double y) const;

    Editor& editor_;
    // The grabbed cell of a paste drag, from the paste's top-left pixel.
    int grabColumn_ = 0;
    int grabRow_ = 0;
};

}  // namespace pix
