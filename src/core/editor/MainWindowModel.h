#pragma once
#include <array>
#include <string>
#include <vector>

#include "canvas/Color.h"

namespace pix {

// Rubber-band line over the canvas, in canvas logical units.
struct LinePreview {
    bool visible = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = kBlack;
    int borderWidth = 1;  // screen pixels
};

// Rubber-band rectangle or oval over the canvas, in canvas logical units.
struct ShapePreview {
    bool visible = false;
    double left = 0, top = 0, width = 0, height = 0;
    bool oval = false;
    bool solid = false;
    Color borderColor = kBlack;
    Color fillColor = kBlack;
    int borderWidth = 1;
};

// A rectangle over the canvas in logical units: the marquee.
struct CanvasRect {
    bool visible = false;
    double left = 0, top = 0, width = 0, height = 0;
};

struct RecentFileItem {
    std::string caption;
    bool visible = false;
    bool enabled = true;
};

enum EditOption { kEditUndo = 0, kEditRedo = 1, kEditCut = 3, kEditCopy = 4, kEditPaste = 5,
                  kEditDelete = 7, kEditClearClipboard = 8, kEditCancelSelect = 9 };

// What the main window shows besides the canvas pixels; the view draws from it.
struct MainWindowModel {
    std::string title;
    bool aboutShown = false;  // canvas, its frame, preview, preview frame and position box hidden
    std::string positionText;  // lblMsePos
    std::string colorText;     // lblRGB
    int canvasCursor = 0;
    bool busy = false;
    std::string activeTool;  // toolbar command of the active tool, empty when none
    int brushIndex = 0;      // cmbBW list index

    LinePreview line2;
    ShapePreview shape1;
    CanvasRect marquee;      // shRect
    bool marqueeDashDot = false;
    // A paste floating over the canvas display (never in the image): the image cell of its
    // top-left pixel, where the release stamps it. The picture is SelectionCommands::picCB.
    struct FloatingPaste {
        bool visible = false;
        int column = 0, row = 0;
        int serial = 0;  // changes with every new picture
    } floatingPaste;

    Color leftColor = kRed;      // PicMseColor
    Color rightColor = kYellow;  // PicMseColorR
    Color transparentWell = rgb(197, 197, 197);
    std::string label5;

    bool previewFrameWhite = false;  // pink grid chosen
    bool undoButtonVisible = false;  // cmdUndo
    bool redoButtonVisible = false;  // cmdRedo
    std::array<bool, 10> editEnabled{false, false, true, true, true, true, true, true, true, true};
    std::vector<RecentFileItem> recentFiles;
    // The document's images: Delete Image needs two, Previous and Next a neighbour.
    int imageCount = 1;
    int currentImage = 0;
};

}  // namespace pix
