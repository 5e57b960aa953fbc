#pragma once
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace pix {

// How many screen pixels the canvas gives a cell and which part of a canvas larger than
// its view is shown. Each image size keeps its own zoom while the document is open (the
// images of an icon differ in size, so the size names the image); fitting the view is the
// zoom of an image not zoomed yet.
class CanvasZoom {
public:
    static constexpr std::array<int, 12> kSteps{1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};

    // The largest cell that shows columns x rows whole in the area, with the closing grid
    // line when a cell of that size shows the grid; never below one screen pixel.
    static int fitCell(int areaWidth, int areaHeight, int columns, int rows, int gridCellPixels);
    // The next step above or below a cell size (a fitted size may lie between steps).
    static int stepAbove(int cell);
    static int stepBelow(int cell);

    // The image whose zoom applies from now on.
    void showImage(int width, int height);
    // A new document: every image fits the view again.
    void forgetImages();
    // 0 while the current image fits the view.
    int chosenCell() const;
    // Zooms to `cell` (0: fit the view) keeping the canvas point under the view point
    // (viewX, viewY) where it is; the offsets follow at the next layOut.
    void zoomTo(int cell, int currentCell, double viewX, double viewY);

    // The canvas of canvasWidth x canvasHeight screen pixels and cells of cellPixels in a
    // view of viewWidth x viewHeight: a canvas that fits is centred, a larger one scrolls.
    void layOut(int viewWidth, int viewHeight, int canvasWidth, int canvasHeight, int cellPixels);
    // Moves the view over the canvas by whole screen pixels, within the canvas.
    void scrollBy(int dx, int dy);
    void scrollTo(int x, int y);

    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    int maxScrollX() const { return std::max(0, canvasWidth_ - viewWidth_); }
    int maxScrollY() const { return std::max(0, canvasHeight_ - viewHeight_); }
    // The canvas's top-left in the view.
    int originX() const { return canvasWidth_ <= viewWidth_ ? (viewWidth_ - canvasWidth_) / 2 : -scrollX_; }
    int originY() const { return canvasHeight_ <= viewHeight_ ? (viewHeight_ - canvasHeight_) / 2 : -scrollY_; }

private:
    struct Anchor {
        double cellX, cellY;  // the canvas point, in cells, that stays under the view point
        double viewX, viewY;
    };

    std::pair<int, int> image_{0, 0};
    std::map<std::pair<int, int>, int> cells_;
    std::optional<Anchor> anchor_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
};

}  // namespace pix
