// MyPaint, RESIZE_PIX, the canvas layout and the pointer readouts of the main window.
#include <algorithm>
#include <cmath>

#include "editor/Editor.h"
#include "canvas/NumberRules.h"
#include "ports/Clipboard.h"
#include "ports/ToolbarMovie.h"

namespace pix {

void Editor::setCanvasArea(int width, int height) {
    canvasAreaWidth_ = std::max(width, 2);
    canvasAreaHeight_ = std::max(height, 2);
}

void Editor::layOutCanvas() {
    const int w = std::max(state.documentWidth, 1);
    const int h = std::max(state.documentHeight, 1);
    canvasZoom.showImage(w, h);
    const int chosen = canvasZoom.chosenCell();
    const int cell = chosen > 0 ? chosen
                                : CanvasZoom::fitCell(canvasAreaWidth_, canvasAreaHeight_, w, h, ZoomedCanvas::kGridCellPixels);
    picContainer.layOut(w, h, cell, state.cellWidth, state.cellHeight);
    canvasZoom.layOut(canvasAreaWidth_, canvasAreaHeight_, picContainer.pixelWidth(), picContainer.pixelHeight(), cell);
}

namespace {
// The logical coordinate of a canvas pixel position, kept inside the cell under it: where a
// cell spans more than two screen pixels per logical unit, its last pixels would otherwise
// round into the next cell under the pointer rule.
double logicalInCell(double view, int cellPixels, int cellUnits) {
    const double units = view * cellUnits / cellPixels;
    const double cellStart = std::floor(view / cellPixels) * cellUnits;
    return std::min(units, cellStart + cellUnits - 0.5 - 1e-6);
}
}  // namespace

double Editor::logicalX(double viewX) const {
    return logicalInCell(viewX, picContainer.cellPixels(), state.cellWidth);
}

double Editor::logicalY(double viewY) const {
    return logicalInCell(viewY, picContainer.cellPixels(), state.cellHeight);
}

void Editor::setDocumentSize(int width, int height) {
    const bool changed = width != state.documentWidth || height != state.documentHeight;
    state.documentWidth = width;
    state.documentHeight = height;
    state.cellWidth = cellSizeFor(width);
    state.cellHeight = cellSizeFor(height);
    state.resizeIt = true;
    // What was worked out in the old cells is void: every change of size ends here.
    if (changed) selectionCommands.documentSizeChanged();
}

void Editor::myPaint() {
    if (state.resizeIt) resizePix();

    layOutCanvas();
    picContainer.setSeeThrough(document.currentKeepsAlpha() ? std::optional(state.transparentColor) : std::nullopt);
    // The canvas works out its pixels from the cells, so showing the document costs a look
    // at each cell, and a repaint covers only the cells that changed.
    picContainer.show(picReal.drawing(), gridColor());
    model.previewFrameWhite = picContainer.grid() == kPinkGridColor;
}

Color Editor::gridColor() const {
    return picContainer.backColor == kPinkGridColor ? kPinkGridColor : kGridColor;
}

void Editor::paintCanvasCell(int column, int row, Color color) { picContainer.showCell(column, row, color); }

void Editor::resizePix() {
    const int w = state.documentWidth;
    const int h = state.documentHeight;
    ports.toolbar.setVariable("_root.iconWidth", std::to_string(w));
    ports.toolbar.setVariable("_root.iconHight", std::to_string(h));

    // The old picture stretched to the new size, through a surface that lives only for this.
    PictureSurface scaled(w, h);
    scaled.setScale(w, h);
    scaled.copyScaled(picReal.snapshot(), 0, 0, w, h);

    picReal.resize(w, h);
    picReal.setScale(w, h);
    picReal.setPicture(scaled.snapshot());

    state.resizeIt = false;
}

bool Editor::onCanvasPicture(double x, double y) const {
    // The same rounding as the pointer-to-pixel rule, so a point inside maps to a real cell.
    const int rx = nearestEven(x);
    const int ry = nearestEven(y);
    return rx >= 0 && ry >= 0 && rx < state.documentWidth * state.cellWidth &&
           ry < state.documentHeight * state.cellHeight;
}

namespace {
// Buttons outside the three known ones still pair their press with their release.
int gestureBit(int button) { return button != 0 ? button : 8; }
}  // namespace

void Editor::canvasPress(double x, double y, int button, int shift) {
    if (!onCanvasPicture(x, y)) return;
    // The selected cells take the presses on them, and their releases with them.
    if (selectionCommands.selectionContains(x, y)) {
        selectionCommands.pressOnSelection(button);
        return;
    }
    canvasButtons_ |= gestureBit(button);
    if (state.tools.okToMove) {
        selectionCommands.dragPress(x, y);
        return;
    }
    tools.press(x, y, button, shift);
}

void Editor::canvasMove(double x, double y, int button, int shift) {
    // A gesture keeps its readouts outside the picture, so the user sees where it would end.
    if (canvasButtons_ == 0 && !onCanvasPicture(x, y)) {
        windowPointerMove();
        return;
    }
    const int column = static_cast<int>(std::floor(x / state.cellWidth)) + 1;
    const int row = static_cast<int>(std::floor(y / state.cellHeight)) + 1;
    model.positionText = message(28) + " (X,Y) is " + std::to_string(column) + "," + std::to_string(row);
    model.colorText = colorReadout(picContainer.getPixel(x, y), message(38), picContainer.seeThrough());
    if (state.tools.okToMove && selectionCommands.pointerOverPaste(x, y)) model.canvasCursor = kHandCursor;
    if (state.tools.draggingPaste) selectionCommands.dragMove(x, y);
    else tools.move(x, y, button, shift);
    refresh();
}

void Editor::canvasRelease(double x, double y, int button, int shift) {
    if ((canvasButtons_ & gestureBit(button)) == 0) return;
    canvasButtons_ &= ~gestureBit(button);
    const ToolFlags& f = state.tools;
    if (f.draggingPaste && !f.pickColor && !f.floodDraw) selectionCommands.stamp();
    else tools.release(x, y, button, shift);
}

void Editor::windowPointerMove() {
    model.positionText.clear();
    model.colorText.clear();
    clipboardHasBitmap_ = ports.clipboard.hasBitmap();
    enableSkinButt("_root.pastedim", clipboardHasBitmap_);
    refresh();
}

}  // namespace pix
