#include "formats/ico/IconWriter.h"

#include "document/IconDocument.h"
#include "formats/ico/IconFile.h"

namespace pix {
namespace {

Bytes singleImageIcon(IconImage image) {
    if (!IconImage::validSize(image.width(), image.height()) || !IconImage::validDepth(image.depth())) return {};
    IconDocument document;
    document.images.push_back(std::move(image));
    std::string ignored;
    return writeIconDocument(document, nullptr, ignored).value_or(Bytes{});
}

}  // namespace

Bytes writeTrueColorIcon(const Image& color, const Image& mask) {
    if (color.width != mask.width || color.height != mask.height) return {};
    IconImage image = IconImage::fromImage(color, kNoColor, 24);
    RgbaImage pixels = image.pixels();
    for (std::size_t i = 0; i < pixels.pixels.size(); ++i)
        if (mask.pixels[i] == kWhite) pixels.pixels[i].a = 0;
    image.setPixels(std::move(pixels));
    return singleImageIcon(std::move(image));
}

Bytes writeIconFile(const Image& image, int depth, Color transparent) {
    return singleImageIcon(IconImage::fromImage(image, transparent, depth));
}

}  // namespace pix
