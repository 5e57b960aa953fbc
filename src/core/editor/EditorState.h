#pragma once
#include <optional>
#include <string>

#include "canvas/Color.h"

namespace pix {

// Which tool is active and which gesture is under way.
struct ToolFlags {
    bool pixelDraw = false;
    bool eraseIt = false;
    bool canDraw = false;
    bool lineDraw = false;
    bool rectDraw = false;
    bool fillBoxDraw = false;
    bool circleDraw = false;
    bool fillCircleDraw = false;
    bool lineOKDraw = false;
    bool rectOKDraw = false;
    bool circleOKDraw = false;
    bool floodDraw = false;
    bool pickColor = false;
    bool changeColor = false;
    bool textDraw = false;
    bool selRegion = false;
    bool okToMove = false;
    bool selecting = false;
    bool draggingPaste = false;
};

// The selected rectangle in whole image pixels, bounds inclusive.
struct SelectionRect {
    int xDelLo = 0;
    int xdelHi = 0;
    int yDelLo = 0;
    int ydelHi = 0;
};

// The canvas grid, and the grid drawn when the canvas background is exactly pink.
inline constexpr Color kGridColor = rgb(64, 64, 0);
inline constexpr Color kPinkGridColor = rgb(255, 192, 255);

// The main window's editing state.
struct EditorState {
    int documentWidth = 32;
    int documentHeight = 32;
    int cellWidth = 10;
    int cellHeight = 10;
    int brushRadius = 0;
    Color transparentColor = kStartTransparentColor;
    int saveBitDepth = 8;
    std::string currentPath;
    bool saveAccepted = false;
    bool resizeIt = false;
    ToolFlags tools;
    // The selection, from a completed selection drag until a command, a tool or a change of
    // size ends it. Every command and every published state reads this one value.
    std::optional<SelectionRect> selection;
    bool flgUndo = false;
    bool flgRedo = false;
    bool flgHide = false;
};

// Canvas logical units per image pixel for a document side: Round(320 / side) up to 64,
// kLargeImageCellUnits above.
inline constexpr int kLargeImageCellUnits = 8;
int cellSizeFor(int documentSide);

}  // namespace pix
