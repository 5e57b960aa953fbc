#pragma once
#include <optional>

#include "canvas/Color.h"
#include "canvas/Image.h"
#include "canvas/PixelRect.h"

namespace pix {

// The document as the canvas shows it: every cell a square of screen pixels, with a grid
// line one pixel wide on each cell border when cells are large enough to show one. Nothing
// is kept at screen size: a pixel's colour follows from the cell under it, so the canvas
// costs memory in proportion to the document rather than to the window, and the view
// paints straight from the cells.
class ZoomedCanvas {
public:
    // Smaller cells would be mostly grid, the picture dim and striped: below this they are
    // all their colour, without lines.
    static constexpr int kGridCellPixels = 6;

    // columns x rows cells of cellPixels screen pixels a side (the grid line on their top and
    // left included), plus the closing grid lines when the grid shows. Logical coordinates
    // map onto pixels as on a picture surface, cellUnitsX x cellUnitsY units to a cell.
    void layOut(int columns, int rows, int cellPixels, int cellUnitsX, int cellUnitsY);

    int columns() const { return cells_.width; }
    int rows() const { return cells_.height; }
    int cellPixels() const { return cellPixels_; }
    bool gridShown() const { return gridWanted_ && cellPixels_ >= kGridCellPixels; }
    // The user's Show Grid: lines only on cells large enough for them.
    void setGridWanted(bool wanted);
    bool gridWanted() const { return gridWanted_; }
    int pixelWidth() const { return cells_.width * cellPixels_ + closingLine(); }
    int pixelHeight() const { return cells_.height * cellPixels_ + closingLine(); }
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }
    int pixelX(double x) const;
    int pixelY(double y) const;

    // The cells take these colours (a picture of columns x rows) and the lines the grid
    // colour; only what differs from what was shown counts as changed.
    void show(const Image& cells, Color grid);
    void showCell(int column, int row, Color color);
    // Every cell in backColor.
    void clear();

    // An image with alpha shows over a checkerboard: cells of `transparent` fully, the others
    // by their alpha. nullopt (an image without alpha): every cell opaque.
    void setSeeThrough(std::optional<Color> transparent);
    const std::optional<Color>& seeThrough() const { return seeThrough_; }
    // The checkerboard under see-through cells: squares of checkPixels() screen pixels from
    // the canvas's top-left, two to a cell side so they are finer than the grid.
    int checkPixels() const { return cellPixels_ >= 2 ? cellPixels_ / 2 : 1; }
    static constexpr Color kCheckLight = rgb(255, 255, 255);
    static constexpr Color kCheckDark = rgb(204, 204, 204);
    Color checkColor(int px, int py) const {
        return (px / checkPixels() + py / checkPixels()) % 2 == 0 ? kCheckLight : kCheckDark;
    }

    Color backColor = kWhite;
    Color grid() const { return grid_; }
    const Image& cells() const { return cells_; }

    // kNoColor outside the canvas.
    Color getPixel(double x, double y) const;
    Color pixelAt(int px, int py) const;

    // The pixels changed since the last call, so a view repaints just those.
    PixelRect takeChangedRect();

private:
    int closingLine() const { return gridShown() ? 1 : 0; }
    void markCellChanged(int column, int row);
    void markAllChanged();

    Image cells_;
    Color grid_ = kNoColor;
    std::optional<Color> seeThrough_;
    int cellPixels_ = 1;
    bool gridWanted_ = true;
    double scaleWidth_ = 1;
    double scaleHeight_ = 1;
    PixelRect changed_;
};

}  // namespace pix
