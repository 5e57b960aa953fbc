/*
 * Builds the per-pixel images a paste needs. The And mask and the Or sprite are each made by
 * mapping every pixel through a rule into a new image of the same size. withSeeThroughAs rewrites
 * a copy of the picture in place so its colours suit the target image.
 */
#include "editor/edit/PasteSprite.h"

#include <algorithm>

namespace pix {

namespace {

template <class Rule>
Image mapPixels(const Image& picture, Rule rule) {
    // The output has the picture's size, so std::transform writes exactly one result for each
    // source pixel.
    Image out(picture.width, picture.height);
    std::transform(picture.pixels.begin(), picture.pixels.end(), out.pixels.begin(), rule);
    return out;
}

}  // namespace

Image pasteMask(const Image& picture, Color transparent) {
    return mapPixels(picture, [transparent](Color c) { return c == transparent ? kMaskKeep : kBlack; });
}

Image pasteSprite(const Image& picture, Color transparent) {
    return mapPixels(picture, [transparent](Color c) { return c == transparent ? kBlack : c; });
}

Image withSeeThroughAs(Image picture, Color transparent, bool keepsAlpha) {
    for (Color& c : picture.pixels) c = colorForImage(c, transparent, keepsAlpha);
    return picture;
}

}  // namespace pix
