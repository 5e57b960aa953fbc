// Tool selection routines, the brush width and the colour of a button.
#include <cmath>

#include "editor/Editor.h"
#include "canvas/NumberRules.h"
#include "ports/MainView.h"

namespace pix {

namespace {
// Indices stored in model.canvasCursor. The hand over an armed paste is kHandCursor.
enum CanvasCursor { kPencilCursor = 0, kEraserCursor = 1, kCrossCursor = 2, kTextCursor = 4 };
}

// Each tool selector calls this first and then sets its own flags. It clears every tool flag,
// disarms a paste (okToMove), stops the marquee timer, ends the selection and hides a floating
// paste.
void Tools::setSwitchesFalse() {
    ToolFlags& f = editor_.state.tools;
    f.okToMove = f.eraseIt = f.rectDraw = f.lineDraw = f.floodDraw = f.fillBoxDraw = false;
    f.circleDraw = f.fillCircleDraw = f.pixelDraw = f.textDraw = f.selRegion = false;
    editor_.ports.view.setMarqueeTimer(false);
    editor_.model.marquee.visible = false;
    f.selecting = f.draggingPaste = false;
    f.changeColor = f.pickColor = false;
    editor_.state.selection.reset();
    // A cancelled paste must not stay on the display as if it were part of the image.
    editor_.model.floatingPaste.visible = false;
    editor_.refresh();
}

// Shared tail of the selectors: the cursor is set by index, then focus moves to the canvas.
void Tools::select(int cursor) {
    editor_.model.canvasCursor = cursor;
    editor_.ports.view.focusCanvas();
    editor_.refresh();
}

void Tools::selectPencil() {
    setSwitchesFalse();
    editor_.state.tools.pixelDraw = true;
    select(kPencilCursor);
}

void Tools::selectEraser() {
    setSwitchesFalse();
    editor_.state.tools.eraseIt = true;
    // The eraser is the pencil with eraseIt set, so brushDab paints transparentColor instead of a
    // button colour.
    editor_.state.tools.pixelDraw = true;
    select(kEraserCursor);
}

void Tools::selectLine() {
    setSwitchesFalse();
    editor_.state.tools.lineDraw = true;
    select(kPencilCursor);
}

void Tools::selectFill() {
    setSwitchesFalse();
    editor_.state.tools.floodDraw = true;
    select(kPencilCursor);
}

void Tools::selectRectangle() {
    setSwitchesFalse();
    editor_.state.tools.rectDraw = true;
    editor_.model.shape1.oval = false;
    editor_.model.shape1.solid = false;
    // Each shape selector sets picReal's fill style. fillPress and ellipseRelease also set it
    // again before they draw.
    editor_.picReal.fillStyle = FillStyle::Transparent;
    select(kCrossCursor);
}

void Tools::selectFilledRectangle() {
    setSwitchesFalse();
    editor_.state.tools.fillBoxDraw = true;
    editor_.model.shape1.oval = false;
    editor_.model.shape1.solid = true;
    editor_.picReal.fillStyle = FillStyle::Solid;
    select(kCrossCursor);
}

void Tools::selectEllipse() {
    setSwitchesFalse();
    editor_.state.tools.circleDraw = true;
    editor_.model.shape1.oval = true;
    editor_.model.shape1.solid = false;
    editor_.picReal.fillStyle = FillStyle::Transparent;
    select(kCrossCursor);
}

void Tools::selectFilledEllipse() {
    setSwitchesFalse();
    editor_.state.tools.fillCircleDraw = true;
    editor_.model.shape1.oval = true;
    editor_.model.shape1.solid = true;
    editor_.picReal.fillStyle = FillStyle::Solid;
    select(kCrossCursor);
}

void Tools::selectText() {
    setSwitchesFalse();
    editor_.state.tools.textDraw = true;
    select(kTextCursor);
}

void Tools::selectPickColor() {
    setSwitchesFalse();
    editor_.state.tools.pickColor = true;
    select(kPencilCursor);
}

void Tools::selectChangeColor() {
    setSwitchesFalse();
    editor_.state.tools.changeColor = true;
    select(kPencilCursor);
}

void Tools::selectRegion() {
    // These are the same names as kSelectionButtons: they stay dimmed until selectionRelease
    // enables them.
    for (const char* name : {"_root.cutdim", "_root.copydim", "_root.removedim"}) editor_.enableSkinButt(name, false);
    setSwitchesFalse();
    editor_.model.canvasCursor = kCrossCursor;
    editor_.state.tools.selRegion = true;
    // The timer is started after setSwitchesFalse, which stops it.
    editor_.ports.view.setMarqueeTimer(true);
    editor_.state.tools.draggingPaste = false;
    editor_.refresh();
}

void Tools::setBrushWidth(const std::string& text) {
    // The radius is the value minus 1, rounded: "2.5" gives 2, not Round(2.5) - 1.
    const int radius = nearestEven(numericValue(text) - 1);
    editor_.state.brushRadius = radius;
    // Only radii 0 to 4 move the brush index. A radius outside that range still takes effect,
    // while the index keeps its last value. For example, "1" gives radius 0 and index 0.
    if (radius >= 0 && radius <= 4) editor_.model.brushIndex = radius;
    editor_.refresh();
}

// The order matters: the eraser also sets pixelDraw, so eraseIt is tested first. With no tool flag
// set, the result is an empty string.
std::string activeToolCommand(const ToolFlags& f) {
    if (f.eraseIt) return "ID-FS-Eraser";
    if (f.pixelDraw) return "ID-FS-Pencil";
    if (f.lineDraw) return "ID-FS-Line";
    if (f.floodDraw) return "ID-FS-Fill";
    if (f.rectDraw) return "ID-FS-Rectangle";
    if (f.fillBoxDraw) return "ID-FS-FilledRectangle";
    if (f.circleDraw) return "ID-FS-Ellipse";
    if (f.fillCircleDraw) return "ID-FS-FilledEllipse";
    if (f.textDraw) return "ID-FS-Text";
    if (f.pickColor) return "ID-FS-PickColor";
    if (f.changeColor) return "ID-FS-ChangeColor";
    if (f.selRegion) return "ID-FS-Select";
    return {};
}

// Any button other than the left one takes the right colour.
Color Tools::buttonColor(int button) const {
    return imageColor(button == kLeftButton ? editor_.model.leftColor : editor_.model.rightColor);
}

// A model colour is mapped for the image, using the transparent colour and whether the current
// document keeps alpha.
Color Tools::imageColor(Color c) const {
    return colorForImage(c, editor_.state.transparentColor, editor_.document.currentKeepsAlpha());
}

// The canvas coordinate is rounded, then divided by the cell width: x = 37 with cw 8 gives column
// 4. A cell width of zero gives column 0.
int Tools::pixelColumn(double x) const {
    const int cw = editor_.state.cellWidth;
    return cw > 0 ? nearestEven(x) / cw : 0;
}

int Tools::pixelRow(double y) const {
    const int ch = editor_.state.cellHeight;
    return ch > 0 ? nearestEven(y) / ch : 0;
}

}  // namespace pix
