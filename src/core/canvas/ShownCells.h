#pragma once
#include <cstddef>
#include <cstdint>

#include "canvas/Image.h"
#include "canvas/PictureSurface.h"

namespace pix {

// Everything that decides where the zoomed canvas draws its cells and grid lines.
struct CanvasLayout {
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    double scaleWidth = 0;
    double scaleHeight = 0;
    Color grid = kNoColor;

    bool operator==(const CanvasLayout&) const = default;
};

// The colour each canvas cell shows and the layout it was drawn in. While the canvas surface
// has had no other write since, a repaint need redraw only the cells whose colour changed.
class ShownCells {
public:
    bool current(const CanvasLayout& layout, const PictureSurface& canvas) const {
        return valid_ && layout == layout_ && canvas.revision() == revision_;
    }
    Color at(int column, int row) const { return cells_.at(column, row); }
    std::size_t changedCells(const Image& document) const {
        if (document.width != cells_.width || document.height != cells_.height) return document.pixels.size();
        std::size_t changed = 0;
        for (std::size_t k = 0; k < document.pixels.size(); ++k) changed += document.pixels[k] != cells_.pixels[k];
        return changed;
    }

    void recordAll(const CanvasLayout& layout, const Image& cells, const PictureSurface& canvas) {
        layout_ = layout;
        cells_ = cells;
        revision_ = canvas.revision();
        valid_ = true;
    }
    void recordCell(int column, int row, Color color, const PictureSurface& canvas) {
        cells_.set(column, row, color);
        revision_ = canvas.revision();
    }

private:
    CanvasLayout layout_;
    Image cells_;
    std::uint64_t revision_ = 0;
    bool valid_ = false;
};

}  // namespace pix
