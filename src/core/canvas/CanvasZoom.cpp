/*
 * Remembers a chosen cell size for each image size and keeps the scroll position inside the
 * canvas. zoomTo stores the choice together with an anchor: the view point and the fractional cell
 * under it at the current size. The next layOut turns that anchor into a scroll offset for the new
 * cell size, so the same image point stays under the pointer, and then clamps it. showImage resets
 * scrolling only when the image size changes. The binary searches over kSteps need it sorted
 * ascending.
 */
#include "canvas/CanvasZoom.h"

#include <algorithm>
#include <cmath>

namespace pix {

int CanvasZoom::fitCell(int areaWidth, int areaHeight, int columns, int rows, int gridCellPixels) {
    const int w = std::max(columns, 1);
    const int h = std::max(rows, 1);
    // One pixel is held back for the grid's closing line: an area of 100x80 with 10x8 cells and a
    // grid from 5 gives 9.
    const int cell = std::min((areaWidth - 1) / w, (areaHeight - 1) / h);
    if (cell >= gridCellPixels) return cell;
    // Cells too small for a grid need no closing line.
    return std::clamp(std::min(areaWidth / w, areaHeight / h), 1, std::max(gridCellPixels - 1, 1));
}

int CanvasZoom::stepAbove(int cell) {
    const auto* next = std::upper_bound(kSteps.begin(), kSteps.end(), cell);
    // Gives the next larger step, or the largest step when none is larger.
    return next == kSteps.end() ? kSteps.back() : *next;
}

int CanvasZoom::stepBelow(int cell) {
    const auto* next = std::lower_bound(kSteps.begin(), kSteps.end(), cell);
    // Gives the next smaller step, or the smallest step when none is smaller.
    return next == kSteps.begin() ? kSteps.front() : *(next - 1);
}

void CanvasZoom::showImage(int width, int height) {
    if (image_ == std::pair(width, height)) return;
    image_ = {width, height};
    anchor_.reset();
    scrollX_ = scrollY_ = 0;
}

void CanvasZoom::forgetImages() {
    cells_.clear();
    anchor_.reset();
    scrollX_ = scrollY_ = 0;
}

int CanvasZoom::chosenCell() const {
    const auto found = cells_.find(image_);
    return found == cells_.end() ? 0 : found->second;
}

void CanvasZoom::zoomTo(int cell, int currentCell, double viewX, double viewY) {
    // A cell of zero or less drops the choice, so chosenCell gives 0 for this size.
    if (cell <= 0) cells_.erase(image_);
    else cells_[image_] = std::clamp(cell, kSteps.front(), kSteps.back());
    const double cellPixels = std::max(currentCell, 1);
    anchor_ = Anchor{(viewX - originX()) / cellPixels, (viewY - originY()) / cellPixels, viewX, viewY};
}

void CanvasZoom::layOut(int viewWidth, int viewHeight, int canvasWidth, int canvasHeight, int cellPixels) {
    viewWidth_ = std::max(viewWidth, 0);
    viewHeight_ = std::max(viewHeight, 0);
    canvasWidth_ = std::max(canvasWidth, 0);
    canvasHeight_ = std::max(canvasHeight, 0);
    if (anchor_) {
        // With cellX 2.5, a new cell of 8 and viewX 10, the scroll becomes 2.5*8-10 = 10.
        scrollX_ = static_cast<int>(std::lround(anchor_->cellX * cellPixels - anchor_->viewX));
        scrollY_ = static_cast<int>(std::lround(anchor_->cellY * cellPixels - anchor_->viewY));
        anchor_.reset();
    }
    scrollTo(scrollX_, scrollY_);
}

void CanvasZoom::scrollBy(int dx, int dy) { scrollTo(scrollX_ + dx, scrollY_ + dy); }

void CanvasZoom::scrollTo(int x, int y) {
    scrollX_ = std::clamp(x, 0, maxScrollX());
    scrollY_ = std::clamp(y, 0, maxScrollY());
}

}  // namespace pix
