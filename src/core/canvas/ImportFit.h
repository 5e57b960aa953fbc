#pragma once
#include "canvas/Color.h"
#include "canvas/Image.h"
#include "canvas/PixelRect.h"

namespace pix {

// The two fittings of a region the import offers, both of the preview size on the
// transparent colour; for an image that keeps alpha, each pixel with its own.
struct ImportPreviews {
    Image fill;    // the region stretched to the whole preview
    Image aspect;  // the region at its own proportions from the top-left corner
    int aspectWidth = 0;
    int aspectHeight = 0;
};

// min(region, document) on each side: a region is never enlarged.
PixelRect previewBounds(const PixelRect& region, int documentWidth, int documentHeight);

// The region of `picture` averaged down into width x height pixels: each target pixel is
// the mean of the opaque source pixels under it, or `transparent` where most of them are
// see-through (less than half opaque); 1 : 1 copies. With `keepsAlpha` (a 32-bit target)
// each target pixel is the opacity-weighted mean of the pixels under it with their mean
// alpha, `transparent` and kNoColor counting as fully see-through. Only the region is read,
// so the cost follows the region, not the picture.
Image scaleRegion(const Image& picture, const PixelRect& region, int width, int height, Color transparent,
                  bool keepsAlpha = false);

// The Fill and Aspect Ratio fittings of `region` for a document of the given size. The
// aspect image is the largest one of the region's proportions that fits the preview.
ImportPreviews fitRegion(const Image& picture, const PixelRect& region, int documentWidth, int documentHeight,
                         Color transparent, bool keepsAlpha = false);

// One fitting of the whole picture, as fitRegion would give it (fill, or aspect when
// `keepAspect`), reading the picture once.
Image fitWholePicture(const Image& picture, int documentWidth, int documentHeight, bool keepAspect,
                      Color transparent, bool keepsAlpha = false);

}  // namespace pix
