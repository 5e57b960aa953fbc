/*
 * Keeps a picture as two images: drawing_, which every drawing call changes, and committed_, the
 * state commit last stored and clearDrawing returns to. Callers work in logical coordinates, where
 * scaleWidth_ x scaleHeight_ units span the pixel size, and pixelX/pixelY turn them into whole
 * pixels before anything is drawn. While the committed picture is a single colour it may exist
 * only as committedBlank_; settleCommitted builds it as an image at the drawing's size, and
 * committed() and resize call it. Shapes, lines, text and copies are clipped through putPixel or
 * fillPixelRect.
 */
#include "canvas/PictureSurface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "canvas/GlyphMask.h"
#include "canvas/LogicalPixels.h"
#include "canvas/raster/EllipseShape.h"
#include "canvas/raster/FloodFill.h"
#include "canvas/raster/LineTrace.h"
#include "canvas/raster/StretchAxis.h"

namespace pix {

namespace {

// A whole-pixel radius from a logical one; a half pixel is dropped so the figure stays
// symmetric about its centre pixel.
long long toPixelRadius(double logical, int pixelSize, double scale) {
    // The 1e-9 lets a value that should be whole, like 2.9999999999, still floor to 3.
    const double v = logical * pixelSize / scale + 1e-9;
    // NaN fails this test as negatives do, so both give radius 0.
    if (!(v >= 0)) return 0;
    return static_cast<long long>(std::floor(std::min(v, kFarPixel)));
}

// Copies the top-left overlap row by row; pixels of `to` beyond `from` keep their value, and
// pixels of `from` beyond `to` are dropped.
void copyOverlap(const Image& from, Image& to) {
    const int w = std::min(from.width, to.width);
    const int h = std::min(from.height, to.height);
    for (int y = 0; y < h; ++y) {
        const auto row = from.pixels.begin() + static_cast<std::ptrdiff_t>(y) * from.width;
        std::copy(row, row + w, to.pixels.begin() + static_cast<std::ptrdiff_t>(y) * to.width);
    }
}

// And and Or work bit by bit on the packed value, transparency byte included; Copy gives the
// source.
Color combine(Color dst, Color src, RasterOp op) {
    switch (op) {
        case RasterOp::And: return dst & src;
        case RasterOp::Or: return dst | src;
        case RasterOp::Copy: break;
    }
    return src;
}

// A run from a start and a signed extent: a negative extent reaches back from the start
// pixel, which still belongs to the run (the mirrored-stretch convention).
raster::AxisRun signedRun(int start, int end, bool negative) {
    // Example: start 10, end 7, negative gives {10, 3, -1}, the pixels 10, 9 and 8; an end on the
    // wrong side of the start gives count 0.
    if (negative) return {start, std::max(0, start - end), -1};
    return {start, std::max(0, end - start), 1};
}

}  // namespace

// The scale starts equal to the pixel size, so logical units are pixels, and the committed picture
// starts as a blank of backColor with no image built.
PictureSurface::PictureSurface(int pixelWidth, int pixelHeight)
    : committedIsBlank_(true),
      committedBlank_(backColor),
      drawing_(pixelWidth, pixelHeight, backColor),
      scaleWidth_(drawing_.width),
      scaleHeight_(drawing_.height) {}

void PictureSurface::resize(int pixelWidth, int pixelHeight) {
    // A scale that still equals the pixel size follows the new size; a chosen one stays.
    const bool followScale = scaleWidth_ == drawing_.width && scaleHeight_ == drawing_.height;
    // A blank committed picture of the background colour stays blank at any size.
    if (!committedIsBlank_ || committedBlank_ != backColor) {
        // The committed picture is built at the old size first, so that its overlap survives the
        // resize.
        settleCommitted();
        Image committed(pixelWidth, pixelHeight, backColor);
        copyOverlap(committed_, committed);
        committed_ = std::move(committed);
    }
    // The drawing keeps its top-left overlap, and the new area is backColor.
    Image drawing(pixelWidth, pixelHeight, backColor);
    copyOverlap(drawing_, drawing);
    drawing_ = std::move(drawing);
    // Example: a 32x32 surface with scale 32x32 resized to 48x48 gets scale 48x48, but one with
    // scale 100x100 keeps it, so the same logical figures now cover more pixels.
    if (followScale) setScale(drawing_.width, drawing_.height);
}

// Only the mapping of later coordinates changes; nothing already drawn is redrawn.
void PictureSurface::setScale(double scaleWidth, double scaleHeight) {
    scaleWidth_ = scaleWidth;
    scaleHeight_ = scaleHeight;
}

// Example: with scale 100 over 50 pixels, x = 30 maps to pixel 15.
int PictureSurface::pixelX(double x) const { return toPixel(x, drawing_.width, scaleWidth_); }
int PictureSurface::pixelY(double y) const { return toPixel(y, drawing_.height, scaleHeight_); }

Color PictureSurface::getPixel(double x, double y) const { return drawing_.at(pixelX(x), pixelY(y)); }

void PictureSurface::setPixel(double x, double y, Color c) { putPixel(pixelX(x), pixelY(y), c); }

// Pixels off the surface are ignored, so callers may plot without clipping first.
void PictureSurface::putPixel(int px, int py, Color c) {
    if (!drawing_.contains(px, py)) return;
    drawing_.set(px, py, c);
}


// Corners are inclusive, may come in any order and are clipped: (5, 2) to (-3, 4) on a 4-wide
// surface fills columns 0..3 of rows 2..4.
void PictureSurface::fillPixelRect(int x1, int y1, int x2, int y2, Color c) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), drawing_.width - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), drawing_.height - 1);
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) {
        const auto row = drawing_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * drawing_.width;
        std::fill(row + left, row + right + 1, c);
    }
}

void PictureSurface::drawLine(double x1, double y1, double x2, double y2, Color c) {
    const int ax = pixelX(x1), ay = pixelY(y1), bx = pixelX(x2), by = pixelY(y2);
    // A pen of width n covers offsets lo..hi around each traced pixel: width 3 gives -1..1 and
    // width 4 gives -1..2, so even widths reach one further right and down; widths below 1 act as
    // 1.
    const int pen = std::max(drawWidth, 1);
    const int lo = -(pen - 1) / 2;
    const int hi = lo + pen - 1;
    // Straight runs are the bulk of the canvas grid: fill them as rectangles.
    if (ay == by && ax != bx) {
        // The end pixel is left out: a run from x = 2 to 5 fills 2..4, and one from 5 to 2 fills
        // 3..5, each widened by the pen.
        const int last = bx > ax ? bx - 1 : bx + 1;
        fillPixelRect(std::min(ax, last) + lo, ay + lo, std::max(ax, last) + hi, ay + hi, c);
        return;
    }
    if (ax == bx && ay != by) {
        const int last = by > ay ? by - 1 : by + 1;
        fillPixelRect(ax + lo, std::min(ay, last) + lo, ax + hi, std::max(ay, last) + hi, c);
        return;
    }
    // Slanted lines and single points go to traceLine with bounds widened by the pen: a centre at
    // x = -hi still reaches column 0 through x + hi, and one at width - 1 - lo still reaches the
    // last column through x + lo.
    raster::traceLine(ax, ay, bx, by, -hi, -hi, drawing_.width - 1 - lo, drawing_.height - 1 - lo,
                      [&](long long x, long long y) {
                          // A one-pixel pen plots each position directly; a wider pen stamps a
                          // pen-sized square there.
                          if (pen == 1)
                              putPixel(static_cast<int>(x), static_cast<int>(y), c);
                          else
                              fillPixelRect(static_cast<int>(x) + lo, static_cast<int>(y) + lo,
                                            static_cast<int>(x) + hi, static_cast<int>(y) + hi, c);
                      });
}

void PictureSurface::drawBox(double x1, double y1, double x2, double y2, Color c, bool filled) {
    const int ax = pixelX(x1), ay = pixelY(y1), bx = pixelX(x2), by = pixelY(y2);
    // A filled box is all c; only the outline form uses fillColor.
    if (filled) {
        fillPixelRect(ax, ay, bx, by, c);
        return;
    }
    const int left = std::min(ax, bx), right = std::max(ax, bx);
    const int top = std::min(ay, by), bottom = std::max(ay, by);
    const int t = std::max(drawWidth, 1);
    // The interior and the border don't overlap: on a 0..9 box with t = 2 the border takes 0..1
    // and 8..9 on each axis, and a Solid fill takes 2..7.
    if (fillStyle == FillStyle::Solid) fillPixelRect(left + t, top + t, right - t, bottom - t, fillColor);
    // Each edge is clamped to the box, so a box thinner than two pen widths is filled with c
    // entirely.
    fillPixelRect(left, top, right, std::min(top + t - 1, bottom), c);
    fillPixelRect(left, std::max(bottom - t + 1, top), right, bottom, c);
    fillPixelRect(left, top, std::min(left + t - 1, right), bottom, c);
    fillPixelRect(std::max(right - t + 1, left), top, right, bottom, c);
}

void PictureSurface::drawEllipse(double cx, double cy, double r, Color c, double aspect) {
    // Non-finite input draws nothing, and so does a negative radius or aspect.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(aspect)) return;
    if (r < 0 || aspect < 0) return;
    // An aspect below 1 flattens the vertical radius; otherwise the horizontal one shrinks: r = 10
    // with aspect 2 gives 5 across and 10 down, and aspect 0.5 gives 10 across and 5 down.
    const double horizontal = aspect < 1 ? r : r / aspect;
    const double vertical = aspect < 1 ? r * aspect : r;
    const raster::EllipseShape shape(toPixelRadius(horizontal, drawing_.width, scaleWidth_),
                                     toPixelRadius(vertical, drawing_.height, scaleHeight_));
    const long long px = pixelX(cx), py = pixelY(cy);
    const long long w = drawing_.width, h = drawing_.height;
    // Only the rows and columns on the surface are visited, whatever the radii.
    const long long jFirst = std::max(-shape.radiusY(), -py);
    const long long jLast = std::min(shape.radiusY(), h - 1 - py);
    for (long long j = jFirst; j <= jLast; ++j) {
        // A row with an inner extent of at least 0 is hollow: a Solid fill covers -inner..inner,
        // and only the columns outside it are tested against the outline.
        const long long e = shape.extent(j);
        const long long inner = shape.innerExtent(j);
        const int y = static_cast<int>(py + j);
        // The fill ends are clamped to one beyond each edge before narrowing to int, and
        // fillPixelRect trims the rest.
        if (fillStyle == FillStyle::Solid && inner >= 0)
            fillPixelRect(static_cast<int>(std::max(px - inner, -1LL)), y,
                          static_cast<int>(std::min(px + inner, w)), y, fillColor);
        const auto plotSpan = [&](long long iFrom, long long iTo) {
            // Each span is cut to the surface's columns before onOutline is asked, so a huge
            // radius costs only the visible width.
            const long long from = std::max(iFrom, -px);
            const long long to = std::min(iTo, w - 1 - px);
            for (long long i = from; i <= to; ++i)
                if (shape.onOutline(i, j)) putPixel(static_cast<int>(px + i), y, c);
        };
        if (inner < 0) {
            plotSpan(-e, e);
        } else {
            plotSpan(-e, -inner - 1);
            plotSpan(inner + 1, e);
        }
    }
}

// Takes pixel coordinates, not logical ones, and hands the seed and fillColor to raster::floodFill
// on the drawing only; the committed picture is untouched.
void PictureSurface::floodFill(int px, int py, Color seed) {
    raster::floodFill(drawing_, px, py, seed, fillColor);
}

// A blank committed picture is settled first, so the caller gets an image of real pixels; for
// that, settleCommitted has to work from a const method.
const Image& PictureSurface::committed() const {
    settleCommitted();
    return committed_;
}

// Builds the one-colour committed picture at the drawing's current size; after that, calls return
// at once until clearPicture makes it blank again.
void PictureSurface::settleCommitted() const {
    if (!committedIsBlank_) return;
    committed_ = Image(drawing_.width, drawing_.height, committedBlank_);
    committedIsBlank_ = false;
}

// Undoes everything drawn since the last commit; a blank committed picture is refilled by its
// colour without building its image.
void PictureSurface::clearDrawing() {
    if (committedIsBlank_)
        std::fill(drawing_.pixels.begin(), drawing_.pixels.end(), committedBlank_);
    else
        drawing_ = committed_;
}

// From here on, clearDrawing returns to this drawing.
void PictureSurface::commit() {
    committed_ = drawing_;
    committedIsBlank_ = false;
}

// The picture goes at the top-left on backColor, cropped to the surface, and is committed at once,
// so clearDrawing returns to it.
void PictureSurface::setPicture(const Image& picture) {
    std::fill(drawing_.pixels.begin(), drawing_.pixels.end(), backColor);
    copyOverlap(picture, drawing_);
    commit();
}

// Frees the committed image and falls back to a blank of the current backColor.
void PictureSurface::clearPicture() {
    std::fill(drawing_.pixels.begin(), drawing_.pixels.end(), backColor);
    committed_ = Image();
    committedIsBlank_ = true;
    committedBlank_ = backColor;
}

void PictureSurface::copyScaled(const Image& picture, double dx, double dy, double dw, double dh, int sx, int sy,
                                int sw, int sh) {
    // A negative source size means up to the picture's right or bottom edge: sx = 4 on a 16-wide
    // picture gives 12 columns.
    const raster::AxisRun srcX{sx, sw < 0 ? picture.width - sx : sw, 1};
    const raster::AxisRun srcY{sy, sh < 0 ? picture.height - sy : sh, 1};
    if (srcX.count <= 0 || srcY.count <= 0) return;
    const int left = pixelX(dx), top = pixelY(dy);
    // A negative destination size copies 1 : 1; otherwise the source run is stretched over the
    // pixels from dx to dx + dw.
    const raster::AxisRun dstX{left, dw < 0 ? srcX.count : std::max(0, pixelX(dx + dw) - left), 1};
    const raster::AxisRun dstY{top, dh < 0 ? srcY.count : std::max(0, pixelY(dy + dh) - top), 1};
    // Only destination steps on the surface are visited, and source rows or columns off the
    // picture are skipped, so those pixels keep what they had.
    for (long long k = dstY.firstInside(drawing_.height); k < dstY.endInside(drawing_.height); ++k) {
        const long long sourceRow = srcY.at(raster::sourceStep(k, dstY, srcY));
        if (sourceRow < 0 || sourceRow >= picture.height) continue;
        for (long long m = dstX.firstInside(drawing_.width); m < dstX.endInside(drawing_.width); ++m) {
            const long long sourceCol = srcX.at(raster::sourceStep(m, dstX, srcX));
            if (sourceCol < 0 || sourceCol >= picture.width) continue;
            putPixel(static_cast<int>(dstX.at(m)), static_cast<int>(dstY.at(k)),
                     picture.at(static_cast<int>(sourceCol), static_cast<int>(sourceRow)));
        }
    }
}

void PictureSurface::blit(double dx, double dy, double dw, double dh, const PictureSurface& src, double sx, double sy,
                          double sw, double sh, RasterOp op) {
    // Unlike in copyScaled, a negative size here mirrors: the run goes back from its start pixel,
    // so a negative dw with a positive sw flips the copy left to right.
    const raster::AxisRun dstX = signedRun(pixelX(dx), pixelX(dx + dw), dw < 0);
    const raster::AxisRun dstY = signedRun(pixelY(dy), pixelY(dy + dh), dh < 0);
    const raster::AxisRun srcX = signedRun(src.pixelX(sx), src.pixelX(sx + sw), sw < 0);
    const raster::AxisRun srcY = signedRun(src.pixelY(sy), src.pixelY(sy + sh), sh < 0);
    // Any zero-length run draws nothing.
    if (dstX.count == 0 || dstY.count == 0 || srcX.count == 0 || srcY.count == 0) return;
    // Reading from a copy keeps a blit of a surface onto itself independent of the order.
    const Image source = &src == this ? drawing_ : Image();
    const Image& from = &src == this ? source : src.drawing_;
    for (long long k = dstY.firstInside(drawing_.height); k < dstY.endInside(drawing_.height); ++k) {
        const long long sourceRow = srcY.at(raster::sourceStep(k, dstY, srcY));
        if (sourceRow < 0 || sourceRow >= from.height) continue;
        const int y = static_cast<int>(dstY.at(k));
        for (long long m = dstX.firstInside(drawing_.width); m < dstX.endInside(drawing_.width); ++m) {
            const long long sourceCol = srcX.at(raster::sourceStep(m, dstX, srcX));
            if (sourceCol < 0 || sourceCol >= from.width) continue;
            const int x = static_cast<int>(dstX.at(m));
            // Each pixel joins the destination's current value through op, so And and Or merge
            // while Copy overwrites.
            putPixel(x, y, combine(drawing_.at(x, y), from.at(static_cast<int>(sourceCol), static_cast<int>(sourceRow)), op));
        }
    }
}

// The mask's top-left goes at the logical point (x, y); cells with coverage 128 or more take
// foreColor, and the rest leave the picture as it is.
void PictureSurface::drawText(double x, double y, const GlyphMask& mask) {
    const int left = pixelX(x), top = pixelY(y);
    for (int row = 0; row < mask.height; ++row) {
        for (int col = 0; col < mask.width; ++col) {
            const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width) + col;
            // A mask shorter than its stated size is read only as far as it goes.
            if (index >= mask.coverage.size()) return;
            if (mask.coverage[index] >= 128) putPixel(left + col, top + row, foreColor);
        }
    }
}

}  // namespace pix
