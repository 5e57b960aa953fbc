/*
 * Builds icon documents with one square image per requested side, either by resampling one picture
 * or by rendering a drawing at each side. It also picks the image a picture is best rebuilt from.
 * Each image's bit depth comes from depthForSide, and sizedImage pairs that depth with the storage
 * IconImage chooses for the side.
 */
#include "formats/ico/IconSizes.h"

#include <algorithm>

#include "document/Resample.h"

namespace pix {

int depthForSide(int side, std::optional<int> depth) {
    // The requested depth counts only below kMaxIconFileSide. For example, side 48 with depth 8
    // gives 8, side 48 with no depth gives 32, and side kMaxIconFileSide with depth 8 gives 32.
    return side >= IconImage::kMaxIconFileSide ? 32 : depth.value_or(32);
}

namespace {

IconImage sizedImage(RgbaImage pixels, int side, std::optional<int> depth) {
    const int bits = depthForSide(side, depth);
    return IconImage(std::move(pixels), bits, IconImage::defaultStorage(side, side, bits));
}

}  // namespace

IconDocument imagesAtSizes(const RgbaImage& picture, const std::vector<int>& sides, std::optional<int> depth) {
    IconDocument document;
    for (int side : sides) document.images.push_back(sizedImage(resampled(picture, side, side), side, depth));
    return document;
}

std::optional<IconDocument> drawingAtSizes(const Drawing& drawing, const std::vector<int>& sides,
                                           std::optional<int> depth, std::string& error) {
    IconDocument document;
    for (int side : sides) {
        auto pixels = drawing.render(side, side, error);
        // The first side that fails to render stops the loop and leaves its description in error;
        // images already made are dropped with the document.
        if (!pixels) return std::nullopt;
        document.images.push_back(sizedImage(std::move(*pixels), side, depth));
    }
    return document;
}

const IconImage& largestImage(const IconDocument& document) {
    // Compares area first and depth second, so 48x48 at 8 bits beats 32x32 at 32 bits, and
    // max_element keeps the first of full ties. The document must hold at least one image, because
    // the result is dereferenced unchecked.
    return *std::ranges::max_element(document.images, {}, [](const IconImage& image) {
        return std::pair(image.width() * image.height(), image.depth());
    });
}

}  // namespace pix
