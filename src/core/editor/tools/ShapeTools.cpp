// Line, rectangle and ellipse gestures: rubber-band preview while dragging, figure at release.
#include <algorithm>
#include <cmath>

#include "editor/Editor.h"
#include "canvas/NumberRules.h"
#include "ports/MainView.h"

namespace pix {

// Only one preview flag is armed, and move and release test it. Every tool that is neither line
// nor rectangle lands in the last branch, so both ellipse tools arm circleOKDraw.
void Tools::shapePress(double x, double y) {
    ToolFlags& f = editor_.state.tools;
    if (f.lineDraw)
        f.lineOKDraw = true;
    else if (f.rectDraw || f.fillBoxDraw)
        f.rectOKDraw = true;
    else
        f.circleOKDraw = true;
    // The press point stays in canvas units. The preview size is reset, so a release with no move
    // in between draws from a zero size.
    pressX_ = x;
    pressY_ = y;
    previewWidth_ = 0;
    previewHeight_ = 0;
}

void Tools::shapeMove(double x, double y, int button) {
    const ToolFlags& f = editor_.state.tools;
    const Color color = buttonColor(button);
    if (f.lineDraw) {
        // The line preview follows the pointer in canvas units, with no snapping to cells.
        LinePreview& line = editor_.model.line2;
        line.x1 = pressX_;
        line.y1 = pressY_;
        line.x2 = x;
        line.y2 = y;
        line.color = color;
        line.visible = true;
        return;
    }
    ShapePreview& shape = editor_.model.shape1;
    // Rectangles take the smaller of press and pointer as their corner, so they can be dragged in
    // any direction.
    shape.width = std::abs(x - pressX_);
    shape.height = std::abs(y - pressY_);
    if (f.rectDraw || f.fillBoxDraw) {
        shape.left = x > pressX_ ? pressX_ : x;
        shape.top = y > pressY_ ? pressY_ : y;
    } else {
        // The oval is centred on the press point.
        shape.left = pressX_ - shape.width / 2;
        shape.top = pressY_ - shape.height / 2;
    }
    shape.borderColor = color;
    shape.fillColor = color;
    shape.visible = true;
    // ellipseRelease works out its size in cells from these two values.
    previewWidth_ = shape.width;
    previewHeight_ = shape.height;
}

// Shared tail of the rectangle and ellipse releases: the undo push, the commit and the repaint.
void Tools::finishFigure() {
    editor_.undoPush();
    editor_.ports.view.processEvents();
    editor_.picReal.commit();
    editor_.myPaint();
    editor_.refresh();
}

void Tools::lineRelease(double x, double y, int button) {
    EditorState& s = editor_.state;
    const Color color = buttonColor(button);
    // Without an armed press no line is drawn and no step is pushed, but the commit, repaint and
    // hide below still run.
    if (s.tools.lineOKDraw) {
        const int pc = pixelColumn(pressX_), pr = pixelRow(pressY_);
        const int c = pixelColumn(x), r = pixelRow(y);
        const int radius = s.brushRadius;
        // A thick line is drawn as (2r + 1)² copies, each offset by one cell: radius 1 gives 9
        // lines.
        for (int i = -radius; i <= radius; ++i) {
            for (int j = -radius; j <= radius; ++j) {
                editor_.picReal.drawLine(pc + j, pr + i, c + j, r + i, color);
                // The line stops short of its end point; the end pixel belongs to it too.
                editor_.picReal.setPixel(c + j, r + i, color);
            }
        }
        editor_.undoPush();
    }
    editor_.ports.view.processEvents();
    editor_.picReal.commit();
    editor_.myPaint();
    editor_.refresh();
    s.tools.lineOKDraw = false;
    editor_.model.line2.visible = false;
}

void Tools::rectangleRelease(double x, double y, int button) {
    EditorState& s = editor_.state;
    const Color color = buttonColor(button);
    const int pc = pixelColumn(pressX_), pr = pixelRow(pressY_);
    const int c = pixelColumn(x), r = pixelRow(y);
    // The outline is stamped once per brush offset, while the filled box is drawn once whatever
    // the brush radius.
    if (s.tools.rectDraw) {
        editor_.ports.view.processEvents();
        const int radius = s.brushRadius;
        for (int i = -radius; i <= radius; ++i)
            for (int j = -radius; j <= radius; ++j) editor_.picReal.drawBox(pc + j, pr + i, c + j, r + i, color, false);
    } else {
        editor_.picReal.drawBox(pc, pr, c, r, color, true);
    }
    editor_.model.shape1.visible = false;
    s.tools.rectOKDraw = false;
    finishFigure();
}

// One ellipse per brush offset, each with height-to-width ratio (heightCells + i) / (widthCells +
// j). With 10 x 6 cells and brush 1, the width divisors are 9, 10 and 11 and the heights 5, 6 and
// 7.
bool Tools::drawEllipsePasses(int pc, int pr, double radius, int widthCells, int heightCells, Color color) {
    const int brush = editor_.state.brushRadius;
    for (int i = -brush; i <= brush; ++i) {
        for (int j = -brush; j <= brush; ++j) {
            const int divisor = widthCells + j;
            // A zero divisor stops every pass at once and reports failure. The passes already
            // drawn stay in picReal.
            if (divisor == 0) return false;
            // A pass of negative width or of no height (an ellipse narrower than the brush)
            // has no ellipse to draw and is skipped.
            if (divisor < 0 || heightCells + i <= 0) continue;
            editor_.picReal.drawEllipse(pc, pr, radius, color, static_cast<double>(heightCells + i) / divisor);
        }
    }
    return true;
}

// Shared by both failure paths: the preview is hidden and flags are cleared, with no commit and no
// undo push.
void Tools::ellipseFailed() {
    ToolFlags& f = editor_.state.tools;
    f.selRegion = false;
    f.selecting = false;
    if (f.circleOKDraw) {
        editor_.model.shape1.visible = false;
        f.circleOKDraw = false;
    }
    editor_.refresh();
}

void Tools::ellipseRelease(int button) {
    EditorState& s = editor_.state;
    // Passes drawn before a failed one stay without a push.
    editor_.document.history().noteChange();
    const Color color = buttonColor(button);
    PictureSurface& work = editor_.picReal;
    work.fillColor = color;
    // Preview size in canvas units turned into cells: a width of 43 with cellWidth 8 gives 5.
    const int widthCells = nearestEven(previewWidth_) / s.cellWidth;
    const int heightCells = nearestEven(previewHeight_) / s.cellHeight;
    const int pc = pixelColumn(pressX_), pr = pixelRow(pressY_);
    // The radius is half the larger side and the ratio sets the other side: 5 x 3 cells gives
    // radius 2.5 and ratio 0.6.
    const double radius = std::max(widthCells, heightCells) / 2.0;
    if (s.tools.circleDraw) {
        editor_.ports.view.processEvents();
        if (!drawEllipsePasses(pc, pr, radius, widthCells, heightCells, color)) {
            ellipseFailed();
            return;
        }
    } else {
        // A filled ellipse with no width in cells would divide by zero, so it ends as a failed
        // gesture.
        if (widthCells == 0) {
            ellipseFailed();
            return;
        }
        work.fillStyle = FillStyle::Solid;
        work.drawEllipse(pc, pr, radius, color, static_cast<double>(heightCells) / widthCells);
    }
    editor_.model.shape1.visible = false;
    s.tools.circleOKDraw = false;
    finishFigure();
}

}  // namespace pix
