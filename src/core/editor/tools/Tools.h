#pragma once
#include <optional>
#include <utility>
#include <string>

#include "canvas/Color.h"
#include "canvas/Image.h"

namespace pix {

class Editor;
struct ToolFlags;

enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// Tool selection and the gestures of every tool on the canvas. Positions are canvas
// logical units; button is the mouse button code, shift the modifier state.
class Tools {
public:
    explicit Tools(Editor& editor) : editor_(editor) {}

    void setSwitchesFalse();
    void selectPencil();
    void selectEraser();
    void selectLine();
    void selectFill();
    void selectRectangle();
    void selectFilledRectangle();
    void selectEllipse();
    void selectFilledEllipse();
    void selectText();
    void selectPickColor();
    void selectChangeColor();
    void selectRegion();
    // cmbBW / "IDC_FS_brushWidth": brushRadius := the numeric value of the text minus 1.
    void setBrushWidth(const std::string& text);

    void press(double x, double y, int button, int shift);
    void move(double x, double y, int button, int shift);
    void release(double x, double y, int button, int shift);
    // The marquee timer's tick: the border switches between dotted and dash-dot.
    void marqueeTick();

    // The colour of the well of a button (the left well for the left button, else the
    // right) as the current image holds it: with its alpha only in a 32-bit image.
    Color buttonColor(int button) const;
    Color imageColor(Color c) const;
    // Image pixel under a logical point: Round(x) div cellWidth, Round(y) div cellHeight.
    int pixelColumn(double x) const;
    int pixelRow(double y) const;

private:
    void select(int cursor);

    // Gesture branches.
    // A stroke's dab under the pointer, joined to the stroke's last one by a line of dabs.
    void brushDab(double x, double y, int button);
    void dabAt(int column, int row);
    void pickColorPress(double x, double y, int button);
    void changeColorPress(double x, double y, int button);
    void changeColorRelease();
    void fillPress(double x, double y, int button);
    void shapePress(double x, double y);
    void shapeMove(double x, double y, int button);
    void lineRelease(double x, double y, int button);
    void rectangleRelease(double x, double y, int button);
    void ellipseRelease(int button);
    // False when a pass met a zero divisor: the passes before it stay drawn.
    bool drawEllipsePasses(int pc, int pr, double radius, int widthCells, int heightCells, Color color);
    void ellipseFailed();
    void finishFigure();
    void strokeEnd();
    void selectionPress(double x, double y);
    void selectionMove(double x, double y);
    void selectionRelease();
    void textPress(double x, double y, int button);

    Editor& editor_;
    double pressX_ = 0;
    double pressY_ = 0;
    double previewWidth_ = 0;   // |x - pressX| at the last move of a shape gesture
    double previewHeight_ = 0;
    double anchorX_ = 0, anchorY_ = 0;
    double xLo_ = 0, yLo_ = 0, xHi_ = 0, yHi_ = 0;
    Color penColor_ = kBlack;
    // The cell of the stroke's last dab; none before its first.
    std::optional<std::pair<int, int>> lastDab_;
};

// The toolbar command of the tool whose flags are set, empty when none is: after a
// selection drag no tool is armed until one is chosen again.
std::string activeToolCommand(const ToolFlags& flags);

}  // namespace pix
