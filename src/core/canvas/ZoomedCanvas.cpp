/*
 * Keeps the colour each cell shows and the rectangle of screen pixels that needs repainting.
 * layOut, show, showCell, clear and changes to the grid or see-through setting grow that
 * rectangle; takeChangedRect hands it out and resets it. pixelAt works out each pixel from the
 * grid or from the cell under it, so no screen-sized image is kept.
 */
#include "canvas/ZoomedCanvas.h"

#include <algorithm>

#include "canvas/LogicalPixels.h"

namespace pix {

void ZoomedCanvas::layOut(int columns, int rows, int cellPixels, int cellUnitsX, int cellUnitsY) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    cellPixels = std::max(cellPixels, 1);
    // Only a change in cell count or cell size throws away the shown cells; a new cellUnits alone
    // just rescales.
    const bool same = columns == cells_.width && rows == cells_.height && cellPixels == cellPixels_;
    if (!same) {
        // Cells of a new size show the background until the next show(); the grid stays.
        cells_ = Image(columns, rows, backColor);
        cellPixels_ = cellPixels;
        markAllChanged();
    }
    // The scale covers the whole canvas in logical units, closing line included. With 10 cells of
    // 8 pixels and the grid shown, the canvas is 81 pixels wide; at 1 unit per cell, scaleWidth is
    // 81 * 1 / 8 = 10.125.
    scaleWidth_ = static_cast<double>(pixelWidth()) * cellUnitsX / cellPixels_;
    scaleHeight_ = static_cast<double>(pixelHeight()) * cellUnitsY / cellPixels_;
}

void ZoomedCanvas::setGridWanted(bool wanted) {
    if (wanted == gridWanted_) return;
    gridWanted_ = wanted;
    markAllChanged();
}

int ZoomedCanvas::pixelX(double x) const { return toPixel(x, pixelWidth(), scaleWidth_); }
int ZoomedCanvas::pixelY(double y) const { return toPixel(y, pixelHeight(), scaleHeight_); }

void ZoomedCanvas::show(const Image& cells, Color grid) {
    // A new grid colour changes every line, so the whole canvas is marked.
    if (grid != grid_) {
        grid_ = grid;
        markAllChanged();
    }
    // Walks the laid-out size, not the size of the image passed in; showCell then marks only the
    // cells whose colour differs.
    for (int row = 0; row < cells_.height; ++row)
        for (int column = 0; column < cells_.width; ++column) showCell(column, row, cells.at(column, row));
}

void ZoomedCanvas::showCell(int column, int row, Color color) {
    if (!cells_.contains(column, row) || cells_.at(column, row) == color) return;
    cells_.set(column, row, color);
    markCellChanged(column, row);
}

void ZoomedCanvas::clear() {
    for (int row = 0; row < cells_.height; ++row)
        for (int column = 0; column < cells_.width; ++column) showCell(column, row, backColor);
}

void ZoomedCanvas::setSeeThrough(std::optional<Color> transparent) {
    if (transparent == seeThrough_) return;
    seeThrough_ = transparent;
    markAllChanged();
}

Color ZoomedCanvas::getPixel(double x, double y) const { return pixelAt(pixelX(x), pixelY(y)); }

Color ZoomedCanvas::pixelAt(int px, int py) const {
    if (px < 0 || py < 0 || px >= pixelWidth() || py >= pixelHeight()) return kNoColor;
    // With the grid shown, a pixel whose column or row is a multiple of cellPixels is a line.
    // Cells of 8 put lines at 0, 8, 16 and so on, and the closing line at columns * 8.
    if (gridShown() && (px % cellPixels_ == 0 || py % cellPixels_ == 0)) return grid_;
    return cells_.at(px / cellPixels_, py / cellPixels_);
}

PixelRect ZoomedCanvas::takeChangedRect() {
    const PixelRect changed = changed_;
    changed_ = {};
    return changed;
}

void ZoomedCanvas::markCellChanged(int column, int row) {
    // The cell's own grid lines are drawn with it, so they are repainted too.
    changed_ = changed_.united(
        {column * cellPixels_, row * cellPixels_, cellPixels_ + closingLine(), cellPixels_ + closingLine()});
}

void ZoomedCanvas::markAllChanged() { changed_ = {0, 0, pixelWidth(), pixelHeight()}; }

}  // namespace pix
