/*
 * Carries out the selection and clipboard commands and the floating paste for Editor. Cut, copy
 * and delete act only while the selection overlay is shown; each pushes an undo step and re-arms
 * the region tool. Paste takes the clipboard bitmap and fills three hidden surfaces (picture, mask
 * and sprite), then sizes the marquee in canvas units. dragPress and dragMove move the marquee
 * cell by cell. stamp blits the mask with And and the sprite with Or into the work surface, clears
 * the buffers and pushes undo. The state's okToMove and draggingPaste flags link these steps.
 */
#include "edit/SelectionCommands.h"

#include "Editor.h"
#include "canvas/NumberRules.h"
#include "edit/LargePaste.h"
#include "edit/PasteSprite.h"
#include "ports/Clipboard.h"
#include "ports/Dialogs.h"
#include "ports/MainView.h"

namespace pix {

namespace {

// The canvas control's outer size in 1/1440 inch: Select All drags to it, far beyond the
// image, and the selection gesture clamps it to the image's last column and row.
constexpr double kCanvasOuterWidth = 5355;
constexpr double kCanvasOuterHeight = 3885;

// The size and scale both follow the picture's width and height, so the three buffers line up
// pixel for pixel with the w x h region that stamp copies.
void setSurfacePicture(PictureSurface& surface, const Image& picture) {
    surface.resize(picture.width, picture.height);
    surface.setScale(picture.width, picture.height);
    surface.setPicture(picture);
}

}  // namespace

SelectionCommands::SelectionCommands(Editor& editor) : editor_(editor) {}

bool SelectionCommands::selectionShown() const { return editor_.model.overlay.visible; }

void SelectionCommands::putSelectionOnClipboard() {
    editor_.enableSkinButt("_root.pastedim", true);
    editor_.ports.clipboard.clear();
    // The clipboard is cleared before the bitmap is set, so the selection's clip picture is all it
    // is given.
    editor_.ports.clipboard.setBitmap(editor_.tools.selectionClipPicture());
    editor_.clipboardChanged();
}

void SelectionCommands::eraseSelection() {
    const SelectionRect& r = editor_.state.selection;
    const Color transparent = editor_.state.transparentColor;
    // Both bounds are inclusive. For example, xDelLo 2 and xdelHi 4 clear three columns, and each
    // pixel takes the transparent colour rather than a paint colour.
    for (int y = r.yDelLo; y <= r.ydelHi; ++y)
        for (int x = r.xDelLo; x <= r.xdelHi; ++x) editor_.picReal.setPixel(x, y, transparent);
}

void SelectionCommands::copy() {
    if (!selectionShown()) return;
    putSelectionOnClipboard();
    editor_.tools.selectRegion();
    editor_.undoPush();
    editor_.refresh();
}

void SelectionCommands::cut() {
    if (!selectionShown()) return;
    putSelectionOnClipboard();
    // The erase comes before undoPush, so the pushed step holds the picture with the selection
    // removed.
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
    editor_.model.marquee.visible = false;
    editor_.model.overlay.visible = false;
    editor_.refresh();
}

void SelectionCommands::selectAll() {
    Tools& tools = editor_.tools;
    // selectRegion comes first, so the replayed press, move and release go to the region selection
    // gesture.
    tools.selectRegion();
    tools.press(1, 1, kLeftButton, 0);
    tools.move(kCanvasOuterWidth, kCanvasOuterHeight, kLeftButton, 0);
    tools.release(kCanvasOuterWidth, kCanvasOuterHeight, kLeftButton, 0);
}

void SelectionCommands::paste() {
    editor_.clipboardChanged();
    if (!editor_.clipboardHasBitmap()) return;
    std::optional<Image> picture = editor_.ports.clipboard.bitmap();
    if (!picture || picture->empty()) return;

    EditorState& s = editor_.state;
    editor_.tools.selectRegion();
    // The paste is armed before the size check; the too-large branch below disarms it again.
    s.tools.okToMove = true;
    editor_.model.marquee.visible = false;
    editor_.model.overlay.visible = false;

    // See-through pixels take the transparent colour before the size check and before the mask is
    // built. The mask and sprite then treat them like transparent pixels, and they let the image
    // show through.
    Image pasted = withSeeThroughAs(std::move(*picture), s.transparentColor);
    if (s.documentWidth < pasted.width || s.documentHeight < pasted.height) {
        std::optional<Image> fitted = fitLargePaste(editor_, pasted);
        // A refusal (nullopt) or an empty result leaves the three buffers untouched and the
        // marquee hidden.
        if (!fitted || fitted->empty()) {
            s.tools.okToMove = false;
            editor_.refresh();
            return;
        }
        // The fitted picture is a new image, so its see-through pixels are converted again.
        pasted = withSeeThroughAs(std::move(*fitted), s.transparentColor);
    }

    setSurfacePicture(picCB, pasted);
    setSurfacePicture(picCBmask, pasteMask(pasted, s.transparentColor));
    setSurfacePicture(picCBsprite, pasteSprite(pasted, s.transparentColor));

    CanvasRect& marquee = editor_.model.marquee;
    marquee.left = 0;
    marquee.top = 0;
    // The marquee is the picture in canvas units plus a 2-unit border on each side, which is why
    // placePreview and stamp add 2 to its corner. For example, cell width 8 and a picture 16 wide
    // give a marquee 132 wide.
    marquee.width = s.cellWidth * pasted.width + 4;
    marquee.height = s.cellHeight * pasted.height + 4;
    marquee.visible = true;
    ++editor_.model.floatingPaste.serial;
    placePreview();
    editor_.refresh();
}

void SelectionCommands::placePreview() {
    // The preview snaps to the cell where the stamp would land.
    const EditorState& s = editor_.state;
    const CanvasRect& marquee = editor_.model.marquee;
    MainWindowModel::FloatingPaste& floating = editor_.model.floatingPaste;
    // For example, with cell width 8 and marquee.left 44, the column is 46 / 8 = 5, so the preview
    // sits at 40.
    floating.left = s.cellWidth * (nearestEven(marquee.left + 2) / s.cellWidth);
    floating.top = s.cellHeight * (nearestEven(marquee.top + 2) / s.cellHeight);
    floating.visible = true;
}

int SelectionCommands::cellColumn(double x) const { return nearestEven(x) / editor_.state.cellWidth; }

int SelectionCommands::cellRow(double y) const { return nearestEven(y) / editor_.state.cellHeight; }

bool SelectionCommands::insideMarquee(double x, double y) const {
    const CanvasRect& m = editor_.model.marquee;
    return x > m.left && x < m.left + m.width && y > m.top && y < m.top + m.height;
}

void SelectionCommands::dragPress(double x, double y) {
    EditorState& s = editor_.state;
    const CanvasRect& marquee = editor_.model.marquee;
    s.tools.draggingPaste = true;
    prevX_ = cellColumn(x);
    prevY_ = cellRow(y);
    // The offset keeps the same point of the marquee under the pointer for the whole drag.
    grabOffsetX_ = nearestEven(x - marquee.left);
    grabOffsetY_ = nearestEven(y - marquee.top);
}

void SelectionCommands::dragMove(double x, double y) {
    const int column = cellColumn(x);
    const int row = cellRow(y);
    // Only moving into another cell moves the marquee. While dragging, the marquee is hidden and
    // its timer stopped, and the preview shows the snapped position.
    if (column != prevX_ || row != prevY_) {
        editor_.ports.view.setMarqueeTimer(false);
        CanvasRect& marquee = editor_.model.marquee;
        marquee.visible = false;
        // The marquee corner is left unsnapped here; only the preview and stamp snap it to cells.
        marquee.left = x - grabOffsetX_;
        marquee.top = y - grabOffsetY_;
        placePreview();
    }
    prevX_ = column;
    prevY_ = row;
}

void SelectionCommands::stamp() {
    EditorState& s = editor_.state;
    s.tools.okToMove = false;
    s.tools.draggingPaste = false;
    editor_.model.floatingPaste.visible = false;
    const CanvasRect& marquee = editor_.model.marquee;
    // This is the same snap as placePreview, so the stamp lands where the preview was shown.
    const int px = nearestEven(marquee.left + 2) / s.cellWidth;
    const int py = nearestEven(marquee.top + 2) / s.cellHeight;
    const int w = picCB.pixelWidth();
    const int h = picCB.pixelHeight();
    PictureSurface& work = editor_.picReal;
    // And with the mask keeps the image under the picture's transparent-coloured parts (white
    // mask) and blackens the rest. Or with the sprite, which is black exactly there, then adds the
    // picture's colours. Reversing the order would lose the transparency.
    work.blit(px, py, w, h, picCBmask, 0, 0, w, h, RasterOp::And);
    work.blit(px, py, w, h, picCBsprite, 0, 0, w, h, RasterOp::Or);
    for (PictureSurface* buffer : {&picCB, &picCBmask, &picCBsprite}) buffer->clearPicture();

    work.commit();
    editor_.undoPush();
    editor_.myPaint();
    editor_.refresh();
    editor_.tools.selectRegion();
}

bool SelectionCommands::overlayContains(double x, double y) const {
    const CanvasRect& o = editor_.model.overlay;
    // The bounds are half-open here, while insideMarquee excludes all four edges.
    return o.visible && x >= o.left && x < o.left + o.width && y >= o.top && y < o.top + o.height;
}

void SelectionCommands::overlayPress(int button) {
    if (button == kRightButton) {
        editor_.ports.view.showSelectionPopup();
        return;
    }
    // Any button other than the right one gets the hint message.
    editor_.ports.dialogs.message(editor_.message(26), "Pixalon", MessageButtons::Ok, MessageIcon::None);
}

void SelectionCommands::popupCommand(PopupItem item) {
    switch (item) {
    case PopupItem::Cut: cut(); break;
    case PopupItem::Copy: copy(); break;
    case PopupItem::Paste: paste(); break;
    case PopupItem::Delete: deleteSelection(); break;
    // Unlike cancelSelect, which only hides the marquee and the overlay, this re-arms the region
    // tool.
    case PopupItem::CancelSelect: editor_.tools.selectRegion(); break;
    }
}

}  // namespace pix
