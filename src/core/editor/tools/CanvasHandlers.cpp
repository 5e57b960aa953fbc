// The canvas's press, move and release handlers: which tool branch runs, in which order.
#include "editor/Editor.h"

namespace pix {

namespace {

bool shapeTool(const ToolFlags& f) {
    return f.lineDraw || f.rectDraw || f.fillBoxDraw || f.circleDraw || f.fillCircleDraw;
}

}  // namespace

void Tools::press(double x, double y, int button, int) {
    // The previews are about as thick as the figure the brush will draw.
    const int border = (2 * editor_.state.brushRadius + 1) * editor_.state.cellWidth;
    editor_.model.shape1.borderWidth = border;
    editor_.model.line2.borderWidth = border;

    ToolFlags& f = editor_.state.tools;
    if (f.okToMove) return;  // a press while a paste is armed starts the paste drag, not a tool
    if (f.changeColor) {
        changeColorPress(x, y, button);
    } else if (f.selRegion) {
        selectionPress(x, y);
    } else if (f.pickColor) {
        pickColorPress(x, y, button);
    } else if (f.textDraw) {
        textPress(x, y, button);
    } else if (f.floodDraw) {
        fillPress(x, y, button);
    } else if (shapeTool(f)) {
        shapePress(x, y);
    } else if (f.pixelDraw) {
        f.canDraw = true;
        lastDab_.reset();
        editor_.document.history().noteChange();
        brushDab(x, y, button);
        editor_.refresh();
    }
}

void Tools::move(double x, double y, int button, int) {
    ToolFlags& f = editor_.state.tools;
    if (f.draggingPaste) return;  // the paste drag moves its own preview
    if (f.selecting) {
        selectionMove(x, y);
        return;
    }
    if (f.pickColor || f.floodDraw) return;
    if ((f.lineDraw && f.lineOKDraw) || ((f.rectDraw || f.fillBoxDraw) && f.rectOKDraw) ||
        ((f.circleDraw || f.fillCircleDraw) && f.circleOKDraw)) {
        shapeMove(x, y, button);
    } else if (f.pixelDraw && f.canDraw) {
        editor_.document.history().noteChange();
        brushDab(x, y, button);
    }
}

void Tools::release(double x, double y, int button, int) {
    const ToolFlags& f = editor_.state.tools;
    if (f.pickColor || f.floodDraw) return;
    if (f.draggingPaste) return;  // stamping the paste belongs to the paste drag
    if (f.selRegion) {
        selectionRelease();
        return;
    }
    if (f.lineDraw) {
        lineRelease(x, y, button);
        return;
    }
    if (f.changeColor) changeColorRelease();
    if (f.rectDraw || f.fillBoxDraw)
        rectangleRelease(x, y, button);
    else if (f.circleDraw || f.fillCircleDraw)
        ellipseRelease(button);
    else if (f.pixelDraw)
        strokeEnd();
}

}  // namespace pix
