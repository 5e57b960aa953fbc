// Pencil and eraser strokes, the colour picker and the colour changer.
#include <algorithm>

#include "canvas/raster/LineTrace.h"
#include "editor/Editor.h"
#include "ports/MainView.h"

namespace pix {

void Tools::brushDab(double x, double y, int button) {
    const EditorState& s = editor_.state;
    penColor_ = s.tools.eraseIt ? s.transparentColor : buttonColor(button);
    const int c = pixelColumn(x);
    const int r = pixelRow(y);
    // Pointer events come far apart on a quick drag: the cells between them are part of the
    // stroke. Cells beyond the image and its brush's reach cost nothing.
    if (lastDab_) {
        const int reach = s.brushRadius;
        raster::traceLine(lastDab_->first, lastDab_->second, c, r, -reach, -reach, s.documentWidth - 1 + reach,
                          s.documentHeight - 1 + reach, [this](long long column, long long row) {
                              dabAt(static_cast<int>(column), static_cast<int>(row));
                          });
    }
    dabAt(c, r);
    lastDab_ = {c, r};
}

void Tools::dabAt(int c, int r) {
    const int radius = editor_.state.brushRadius;
    for (int i = -radius; i <= radius; ++i) {
        for (int j = -radius; j <= radius; ++j) {
            editor_.picReal.setPixel(c + j, r + i, penColor_);
            editor_.paintCanvasCell(c + j, r + i, penColor_);
        }
    }
}

void Tools::strokeEnd() {
    editor_.state.tools.canDraw = false;
    lastDab_.reset();
    editor_.myPaint();
    editor_.undoPush();
    editor_.refresh();
}

void Tools::pickColorPress(double x, double y, int button) {
    const ZoomedCanvas& canvas = editor_.picContainer;
    Color picked = canvas.getPixel(x, y);
    if (picked == kGridColor) {
        // On a grid line: read the cell beyond it. The step is one logical unit, but at
        // least one canvas pixel, or a canvas with small cells would read the line again.
        const double stepX = std::max(1.0, canvas.scaleWidth() / canvas.pixelWidth());
        const double stepY = std::max(1.0, canvas.scaleHeight() / canvas.pixelHeight());
        picked = canvas.getPixel(x + stepX, y + stepY);
    }
    (button == kLeftButton ? editor_.model.leftColor : editor_.model.rightColor) = picked;
    editor_.refresh();
}

void Tools::changeColorPress(double x, double y, int button) {
    const Color oldColor = editor_.picContainer.getPixel(x, y);
    const Color newColor = buttonColor(button);
    if (oldColor == newColor) return;
    editor_.document.history().noteChange();
    PictureSurface& work = editor_.picReal;
    for (int i = 0; i < editor_.state.documentWidth; ++i) {
        for (int j = 0; j < editor_.state.documentHeight; ++j) {
            if (work.getPixel(i, j) == oldColor) work.setPixel(i, j, newColor);
        }
    }
}

void Tools::changeColorRelease() {
    editor_.undoPush();
    editor_.ports.view.processEvents();
    editor_.picReal.commit();
    editor_.myPaint();
    editor_.refresh();
}

}  // namespace pix
