#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/Color.h"
#include "canvas/Image.h"

namespace pix {

struct GlyphMask;

enum class FillStyle { Solid, Transparent };

enum class RasterOp { Copy, And, Or };

// A picture area with a logical scale, a committed picture and a drawing layer.
// Every coordinate passed in is logical unless said otherwise; it maps linearly onto
// pixels (pixel = floor(logical * pixelSize / scale)). Pixels outside are dropped.
class PictureSurface {
public:
    PictureSurface(int pixelWidth = 1, int pixelHeight = 1);

    int pixelWidth() const { return drawing_.width; }
    int pixelHeight() const { return drawing_.height; }
    // Resizes both layers; existing pixels keep their place, new ones take backColor.
    void resize(int pixelWidth, int pixelHeight);

    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }
    void setScale(double scaleWidth, double scaleHeight);

    Color backColor = kWhite;
    int drawWidth = 1;
    FillStyle fillStyle = FillStyle::Transparent;
    Color fillColor = kBlack;
    Color foreColor = kBlack;

    // Logical point to pixel column / row.
    int pixelX(double x) const;
    int pixelY(double y) const;

    Color getPixel(double x, double y) const;
    void setPixel(double x, double y, Color c);
    // From the first point up to, not including, the second.
    void drawLine(double x1, double y1, double x2, double y2, Color c);
    // Both corners belong to the box. filled: solid in c; otherwise an outline in c whose
    // inside takes fillColor when fillStyle is Solid.
    void drawBox(double x1, double y1, double x2, double y2, Color c, bool filled);
    // aspect = vertical radius / horizontal radius; r is the horizontal radius when
    // aspect < 1, the vertical one otherwise. r may be a half value.
    void drawEllipse(double cx, double cy, double r, Color c, double aspect);
    // Pixel coordinates: every pixel 4-connected to (px, py) whose colour is seed takes fillColor.
    void floodFill(int px, int py, Color seed);

    void clearDrawing();
    void commit();
    void setPicture(const Image& picture);
    void clearPicture();
    Image snapshot() const { return drawing_; }
    const Image& drawing() const { return drawing_; }
    const Image& committed() const;

    // Nearest-neighbour stretch of a picture, or a source rectangle of it, into a logical
    // rectangle. Negative sizes mean "natural size"; source in picture pixels.
    void copyScaled(const Image& picture, double dx, double dy, double dw = -1, double dh = -1,
                    int sx = 0, int sy = 0, int sw = -1, int sh = -1);
    // Stretch a rectangle of another surface (its logical units) into a logical rectangle
    // of this one. A negative extent mirrors along that axis.
    void blit(double dx, double dy, double dw, double dh, const PictureSurface& src,
              double sx, double sy, double sw, double sh, RasterOp op);
    // Rendered text in foreColor with its top-left corner at (x, y): pixels of half
    // coverage or more.
    void drawText(double x, double y, const GlyphMask& mask);

private:
    void putPixel(int px, int py, Color c);
    void fillPixelRect(int x1, int y1, int x2, int y2, Color c);

    // Clearing leaves the committed picture as one colour until it is read, so a clear does
    // not write the picture twice.
    void settleCommitted() const;

    mutable Image committed_;
    mutable bool committedIsBlank_ = false;
    Color committedBlank_ = kWhite;
    Image drawing_;
    double scaleWidth_ = 1;
    double scaleHeight_ = 1;
};

}  // namespace pix
