// The fill tool and the select tool's drag, which makes the selection.
#include <algorithm>
#include <cmath>

#include "editor/Editor.h"
#include "canvas/NumberRules.h"
#include "ports/Dialogs.h"
#include "ports/MainView.h"

namespace pix {

namespace {
constexpr const char* kSelectionButtons[] = {"_root.cutdim", "_root.copydim", "_root.removedim"};
}

void Tools::fillPress(double x, double y, int button) {
    PictureSurface& work = editor_.picReal;
    work.fillStyle = FillStyle::Solid;
    work.fillColor = buttonColor(button);
    const int px = pixelColumn(x);
    const int py = pixelRow(y);
    work.floodFill(px, py, work.getPixel(px, py));
    work.commit();
    editor_.undoPush();
    editor_.myPaint();
    editor_.refresh();
}

// The anchor is the top-left of the pressed cell in canvas units: x = 37 with cellWidth 8 gives
// column 4 and anchorX_ 32.
void Tools::selectionPress(double x, double y) {
    editor_.state.tools.selecting = true;
    anchorX_ = editor_.state.cellWidth * pixelColumn(x);
    anchorY_ = editor_.state.cellHeight * pixelRow(y);
    xLo_ = xHi_ = anchorX_;
    yLo_ = yHi_ = anchorY_;
    editor_.model.marquee.width = 0;
    editor_.model.marquee.height = 0;
}

void Tools::selectionMove(double x, double y) {
    const EditorState& s = editor_.state;
    const int cw = s.cellWidth;
    const int ch = s.cellHeight;
    const int c = pixelColumn(x);
    const int r = pixelRow(y);
    // The rectangle covers both the anchor cell and the pointer cell, whichever way it goes.
    if (x < anchorX_ && y < anchorY_) {
        // Pointer up and left of the anchor: the low edge is the far side of the anchor cell and
        // the high edge is the near side of the pointer cell. With anchor 32, cw 8 and pointer
        // column 2, xLo_ is 40 and xHi_ is 16, a span of 24 covering columns 2 to 4.
        xLo_ = anchorX_ + cw, yLo_ = anchorY_ + ch, xHi_ = cw * c, yHi_ = ch * r;
    } else if (x > anchorX_ && y > anchorY_) {
        xLo_ = anchorX_, yLo_ = anchorY_, xHi_ = cw * (c + 1), yHi_ = ch * (r + 1);
    } else if (x > anchorX_ && y < anchorY_) {
        xLo_ = anchorX_, yLo_ = anchorY_ + ch, xHi_ = cw * (c + 1), yHi_ = ch * r;
    } else if (x < anchorX_ && y > anchorY_) {
        xLo_ = anchorX_ + cw, yLo_ = anchorY_, xHi_ = cw * c, yHi_ = ch * (r + 1);
    }
    // When x equals anchorX_ or y equals anchorY_, none of the branches above runs and the
    // previous corners stay. The clamp keeps them on the last canvas unit of the document: 16
    // pixels of cell width 8 gives maxX 127.
    const double maxX = s.documentWidth * cw - 1;
    const double maxY = s.documentHeight * ch - 1;
    xLo_ = std::clamp(xLo_, 0.0, maxX);
    xHi_ = std::clamp(xHi_, 0.0, maxX);
    yLo_ = std::clamp(yLo_, 0.0, maxY);
    yHi_ = std::clamp(yHi_, 0.0, maxY);

    CanvasRect& marquee = editor_.model.marquee;
    marquee.width = std::abs(xHi_ - xLo_);
    marquee.height = std::abs(yHi_ - yLo_);
    marquee.visible = true;
    // A rectangle with no width or no height keeps its previous left and top, so only its size
    // shrinks.
    if (xHi_ != xLo_ && yHi_ != yLo_) {
        marquee.left = std::min(xLo_, xHi_);
        marquee.top = std::min(yLo_, yHi_);
    }
}

void Tools::selectionRelease() {
    EditorState& s = editor_.state;
    CanvasRect& marquee = editor_.model.marquee;
    // The cut, copy and remove buttons that selectRegion dimmed come back on.
    for (const char* name : kSelectionButtons) editor_.enableSkinButt(name, true);
    if (s.tools.selecting) {
        editor_.picReal.commit();
        editor_.ports.view.processEvents();

        // A marquee under two units wide or high is refused: selectRegion re-arms the tool, dims
        // the buttons again and clears the selection.
        if (marquee.width < 2 || marquee.height < 2) {
            editor_.ports.dialogs.message(editor_.message(23), "Pixalon", MessageButtons::Ok, MessageIcon::None);
            selectRegion();
            s.tools.selecting = false;
            return;
        }

        const int cw = s.cellWidth;
        const int ch = s.cellHeight;
        // The selection in document pixels: first cell is left / cw and last is right / cw minus
        // one, each rounded by nearestEven. For left 16, width 24 and cw 8: columns 2 to 4.
        s.selection = SelectionRect{nearestEven(marquee.left / cw), nearestEven((marquee.left + marquee.width) / cw) - 1,
                                    nearestEven(marquee.top / ch), nearestEven((marquee.top + marquee.height) / ch) - 1};
    }
    // Framed one unit outside, so the marching border does not cover the selected cells.
    marquee.left -= 1;
    marquee.top -= 1;
    marquee.width += 2;
    marquee.height += 2;
    s.tools.selRegion = false;
    s.tools.selecting = false;
    editor_.refresh();
}

// One tick of the marquee timer started by selectRegion and stopped by setSwitchesFalse.
void Tools::marqueeTick() {
    editor_.model.marqueeDashDot = !editor_.model.marqueeDashDot;
    editor_.refresh();
}

}  // namespace pix
