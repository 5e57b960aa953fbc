#pragma once

namespace pix::raster {

// A digital ellipse centred on a pixel, with whole-pixel radii: the pixels whose centres
// lie inside the ellipse of radii rx + 1/2 and ry + 1/2, so the extremes sit exactly rx
// and ry pixels from the centre. The outline is the region's border pixels without the
// corner pixels that would double the line at a step, which keeps it thin and 8-connected.
// Offsets (i, j) are relative to the centre pixel.
class EllipseShape {
public:
    EllipseShape(long long rx, long long ry);

    long long radiusX() const { return rx_; }
    long long radiusY() const { return ry_; }
    // Half-width of row j of the region, -1 when the row lies outside it.
    long long extent(long long j) const;
    bool onOutline(long long i, long long j) const;
    // Half-width of the part of row j strictly inside the outline, -1 when there is none.
    long long innerExtent(long long j) const;

private:
    bool inRegion(long long i, long long j) const;
    bool onBorder(long long i, long long j) const;

    long long rx_;
    long long ry_;
};

}  // namespace pix::raster
