/*
 * Handles the selection rectangle and the floating paste on the canvas. Copy, Cut and Delete act
 * on the state.selection rectangle over picReal, and each pushes an undo step and re-selects the
 * region tool. Paste converts the clipboard picture to the image's colours and fits it when it is
 * larger than the document. It then loads the picture, its mask and its sprite into picCB,
 * picCBmask and picCBsprite, and shows it floating at cell 0,0 with okToMove set. dragPress and
 * dragMove move it while keeping model.floatingPaste's cell and the marquee in step, and stamp
 * merges it into picReal and empties the three buffers.
 */
#include "editor/edit/SelectionCommands.h"

#include <cmath>

#include "editor/Editor.h"
#include "editor/edit/LargePaste.h"
#include "editor/edit/PasteSprite.h"
#include "ports/Clipboard.h"
#include "ports/Dialogs.h"
#include "ports/MainView.h"

namespace pix {

namespace {

// The canvas control's outer size in 1/1440 inch: Select All drags to it, far beyond the
// image, and the selection gesture clamps it to the image's last column and row.
constexpr double kCanvasOuterWidth = 5355;
constexpr double kCanvasOuterHeight = 3885;

// Each buffer is resized and scaled to the picture before the picture is set, so its pixel size
// matches the picture's.
void setSurfacePicture(PictureSurface& surface, const Image& picture) {
    surface.resize(picture.width, picture.height);
    surface.setScale(picture.width, picture.height);
    surface.setPicture(picture);
}

}  // namespace

SelectionCommands::SelectionCommands(Editor& editor) : editor_(editor) {}

bool SelectionCommands::selectionShown() const { return editor_.state.selection.has_value(); }

Image SelectionCommands::selectedPixels() const {
    const SelectionRect& r = *editor_.state.selection;
    const Image& image = editor_.picReal.drawing();
    // Copies the selection's inclusive bounds: xDelLo 2 to xdelHi 5 gives a picture 4 wide. A
    // selection must be present, which copy and cut check with selectionShown.
    Image picture(r.xdelHi - r.xDelLo + 1, r.ydelHi - r.yDelLo + 1);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.set(x, y, image.at(r.xDelLo + x, r.yDelLo + y));
    return picture;
}

void SelectionCommands::putSelectionOnClipboard() {
    // The toolbar's paste button is enabled, then the clipboard is cleared and given the selected
    // pixels with the transparent colour.
    editor_.enableSkinButt("_root.pastedim", true);
    editor_.ports.clipboard.clear();
    editor_.ports.clipboard.setBitmap(selectedPixels(), editor_.state.transparentColor);
    editor_.clipboardChanged();
}

void SelectionCommands::eraseSelection() {
    const SelectionRect& r = *editor_.state.selection;
    const Color transparent = editor_.state.transparentColor;
    // Every cell of the inclusive rectangle takes the transparent colour; the callers repaint and
    // push the undo step afterwards.
    for (int y = r.yDelLo; y <= r.ydelHi; ++y)
        for (int x = r.xDelLo; x <= r.xdelHi; ++x) editor_.picReal.setPixel(x, y, transparent);
}

void SelectionCommands::copy() {
    if (!selectionShown()) return;
    putSelectionOnClipboard();
    // Copy leaves the pixels alone but still pushes an undo step, after re-selecting the region
    // tool.
    editor_.tools.selectRegion();
    editor_.undoPush();
    editor_.refresh();
}

void SelectionCommands::cut() {
    if (!selectionShown()) return;
    putSelectionOnClipboard();
    eraseSelection();
    editor_.myPaint();
    editor_.undoPush();
    editor_.tools.selectRegion();
}

void SelectionCommands::deleteSelection() {
    if (!selectionShown()) return;
    eraseSelection();
    editor_.myPaint();
    editor_.undoPush();
    editor_.tools.selectRegion();
}

void SelectionCommands::clearClipboard() {
    editor_.ports.clipboard.clear();
    editor_.clipboardChanged();
}

void SelectionCommands::cancelSelect() {
    // With a paste armed and not mid-drag, cancelling stamps the paste onto the image instead of
    // discarding it; otherwise only the selection is hidden.
    if (editor_.state.tools.okToMove && !editor_.state.tools.draggingPaste) {
        stamp();
        return;
    }
    hideSelection();
}

void SelectionCommands::hideSelection() {
    editor_.state.selection.reset();
    editor_.model.marquee.visible = false;
    editor_.refresh();
}

void SelectionCommands::keepFloatingPaste() {
    if (editor_.state.tools.okToMove && !editor_.state.tools.draggingPaste) stamp();
}

void SelectionCommands::documentSizeChanged() {
    EditorState& s = editor_.state;
    // A size change or a change of image drops the selection rectangle, since its bounds belong to
    // the old image.
    if (s.selection) {
        s.selection.reset();
        editor_.model.marquee.visible = false;
    }
    // While a paste is armed the marquee frames it; a frame the user hid stays hidden.
    if (s.tools.okToMove) framePaste();
}

void SelectionCommands::selectAll() {
    Tools& tools = editor_.tools;
    // The region tool is selected first so the drag that follows goes to it, whichever tool was
    // active.
    tools.selectRegion();
    tools.press(1, 1, kLeftButton, 0);
    tools.move(kCanvasOuterWidth, kCanvasOuterHeight, kLeftButton, 0);
    tools.release(kCanvasOuterWidth, kCanvasOuterHeight, kLeftButton, 0);
}

void SelectionCommands::paste() {
    // The editor's clipboard state is updated before it is asked whether a bitmap is there.
    editor_.clipboardChanged();
    if (!editor_.clipboardHasBitmap()) return;
    std::optional<Image> picture = editor_.ports.clipboard.bitmap();
    if (!picture || picture->empty()) return;

    EditorState& s = editor_.state;
    editor_.tools.selectRegion();
    // okToMove is set before the fit dialog may run and cleared again if that dialog yields
    // nothing, so a cancelled large paste leaves no paste armed.
    s.tools.okToMove = true;
    editor_.model.marquee.visible = false;

    const bool keepsAlpha = editor_.document.currentKeepsAlpha();
    // The picture is recoloured before the size test, and again after fitting, so the fitted
    // picture follows the same colour rule.
    Image pasted = withSeeThroughAs(std::move(*picture), s.transparentColor, keepsAlpha);
    // Only a picture wider or taller than the document goes through the fit dialog: a 48x32
    // picture on a 32x32 document does.
    if (s.documentWidth < pasted.width || s.documentHeight < pasted.height) {
        std::optional<Image> fitted = fitLargePaste(editor_, pasted);
        if (!fitted || fitted->empty()) {
            s.tools.okToMove = false;
            editor_.refresh();
            return;
        }
        pasted = withSeeThroughAs(std::move(*fitted), s.transparentColor, keepsAlpha);
    }

    // stamp and framePaste read the paste's size from picCB, so all three buffers must hold
    // pictures of that size.
    setSurfacePicture(picCB, pasted);
    setSurfacePicture(picCBmask, pasteMask(pasted, s.transparentColor));
    setSurfacePicture(picCBsprite, pasteSprite(pasted, s.transparentColor));

    MainWindowModel::FloatingPaste& floating = editor_.model.floatingPaste;
    // The paste starts shown at cell (0,0), and serial counts up once for each new paste.
    floating = {true, 0, 0, floating.serial + 1};
    editor_.model.marquee.visible = true;
    framePaste();
    editor_.refresh();
}

void SelectionCommands::framePaste() {
    // One unit outside the paste's cells, as a selection is framed.
    const EditorState& s = editor_.state;
    const MainWindowModel::FloatingPaste& floating = editor_.model.floatingPaste;
    CanvasRect& marquee = editor_.model.marquee;
    // With cellWidth 8, column 2 and a paste 3 pixels wide, left is 15 and width is 26.
    marquee.left = s.cellWidth * floating.column - 1;
    marquee.top = s.cellHeight * floating.row - 1;
    marquee.width = s.cellWidth * picCB.pixelWidth() + 2;
    marquee.height = s.cellHeight * picCB.pixelHeight() + 2;
}

// The cell a point lies in, as the canvas shows it; left of and above the image too.
int SelectionCommands::cellColumn(double x) const {
    // std::floor keeps points left of or above the image in negative cells: x -3 with cellWidth 8
    // gives -1, where a plain cast would give 0.
    return static_cast<int>(std::floor(x / editor_.state.cellWidth));
}

int SelectionCommands::cellRow(double y) const { return static_cast<int>(std::floor(y / editor_.state.cellHeight)); }

bool SelectionCommands::pointerOverPaste(double x, double y) const {
    const MainWindowModel::FloatingPaste& floating = editor_.model.floatingPaste;
    const int column = cellColumn(x) - floating.column;
    const int row = cellRow(y) - floating.row;
    // Offsets are taken from the paste's top-left cell, so the test holds only over its own cells,
    // and only while the paste is shown.
    return floating.visible && column >= 0 && row >= 0 && column < picCB.pixelWidth() && row < picCB.pixelHeight();
}

void SelectionCommands::dragPress(double x, double y) {
    editor_.state.tools.draggingPaste = true;
    const MainWindowModel::FloatingPaste& floating = editor_.model.floatingPaste;
    // The grabbed cell's offset within the paste is kept for dragMove.
    grabColumn_ = cellColumn(x) - floating.column;
    grabRow_ = cellRow(y) - floating.row;
}

void SelectionCommands::dragMove(double x, double y) {
    // The grabbed pixel stays under the pointer, whichever way the pointer came.
    MainWindowModel::FloatingPaste& floating = editor_.model.floatingPaste;
    // A paste grabbed at offset 1, with the pointer now in cell 5, moves to column 4.
    const int column = cellColumn(x) - grabColumn_;
    const int row = cellRow(y) - grabRow_;
    // A move within the same cell changes nothing; a real move stops the marquee timer and hides
    // the marquee, then reframes it at the new cell.
    if (column == floating.column && row == floating.row) return;
    editor_.ports.view.setMarqueeTimer(false);
    editor_.model.marquee.visible = false;
    floating.column = column;
    floating.row = row;
    framePaste();
}

void SelectionCommands::stamp() {
    EditorState& s = editor_.state;
    // The paste is disarmed first and is written at its last cell position.
    s.tools.okToMove = false;
    s.tools.draggingPaste = false;
    MainWindowModel::FloatingPaste& floating = editor_.model.floatingPaste;
    floating.visible = false;
    const int px = floating.column;
    const int py = floating.row;
    const int w = picCB.pixelWidth();
    const int h = picCB.pixelHeight();
    PictureSurface& work = editor_.picReal;
    if (editor_.document.currentKeepsAlpha()) {
        // Laid over the image by its opacity, as it was shown floating.
        const Color transparent = s.transparentColor;
        const Image& pasted = picCB.drawing();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color top = pasted.at(x, y);
                const Color under = work.getPixel(px + x, py + y);
                // Transparent-coloured paste pixels leave the image alone, and cells where
                // getPixel gives kNoColor are skipped.
                if (top == transparent || under == kNoColor) continue;
                // Over a transparent-coloured pixel the paste pixel lands as it is; otherwise
                // sourceOver lays it on the pixel below, and colorForImage fits the result to the
                // image.
                const Color landed = under == transparent ? top : sourceOver(top, under);
                work.setPixel(px + x, py + y, colorForImage(landed, transparent, true));
            }
    } else {
        // Without alpha, And with the mask keeps the image where the paste is see-through and
        // blacks it out elsewhere; Or with the sprite then adds the paste's colours there.
        work.blit(px, py, w, h, picCBmask, 0, 0, w, h, RasterOp::And);
        work.blit(px, py, w, h, picCBsprite, 0, 0, w, h, RasterOp::Or);
    }
    // All three buffers are emptied so the same paste cannot be stamped a second time.
    for (PictureSurface* buffer : {&picCB, &picCBmask, &picCBsprite}) buffer->clearPicture();

    // The merged pixels are committed before the undo step is pushed.
    work.commit();
    editor_.undoPush();
    editor_.myPaint();
    editor_.refresh();
    editor_.tools.selectRegion();
}

bool SelectionCommands::selectionContains(double x, double y) const {
    const std::optional<SelectionRect>& r = editor_.state.selection;
    if (!r) return false;
    const int column = cellColumn(x);
    const int row = cellRow(y);
    return column >= r->xDelLo && column <= r->xdelHi && row >= r->yDelLo && row <= r->ydelHi;
}

void SelectionCommands::pressOnSelection(int button) {
    if (button == kRightButton) {
        editor_.ports.view.showSelectionPopup();
        return;
    }
    // A left press on the selection only shows the editor's message 26 with an Ok button.
    editor_.ports.dialogs.message(editor_.message(26), "Pixalon", MessageButtons::Ok, MessageIcon::None);
}

void SelectionCommands::popupCommand(PopupItem item) {
    switch (item) {
    case PopupItem::Cut: cut(); break;
    case PopupItem::Copy: copy(); break;
    case PopupItem::Paste: paste(); break;
    case PopupItem::Delete: deleteSelection(); break;
    // Cancel Select from the popup re-selects the region tool instead of going through
    // cancelSelect.
    case PopupItem::CancelSelect: editor_.tools.selectRegion(); break;
    }
}

}  // namespace pix
