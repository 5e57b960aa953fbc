/*
 * Opens a picture file in two steps. readSourceForOpening loads its bytes and turns away a bitmap
 * whose header declares a zero side before any decoding. openPictureSource then decodes the
 * picture and rejects it if the document size derived from its bytes and image has a zero side;
 * readPictureForOpening runs both steps. The other helpers read an icon source as a document, test
 * for partly transparent pixels, and copy a picture onto a fresh canvas.
 */
#include "formats/picture/OpenedPicture.h"

#include <algorithm>
#include <memory>

#include "formats/ico/IconReader.h"
#include "io/FileKind.h"

namespace pix {

namespace {

bool hasZeroSide(const ImageSize& size) { return size.width == 0 || size.height == 0; }

}  // namespace

std::optional<PictureSource> readSourceForOpening(const std::string& path, const PictureDecoder& decoder,
                                                  std::string& error) {
    auto source = readPictureSource(path, decoder, error);
    if (!source) return std::nullopt;
    if (fileKindOfBytes(source->bytes) == FileKind::Bitmap && hasZeroSide(bitmapHeaderSize(source->bytes))) {
        error = kInvalidSizeDescription;
        return std::nullopt;
    }
    return source;
}

std::optional<OpenedPicture> openPictureSource(const PictureSource& source, const PictureDecoder& decoder,
                                               std::string& error, bool keepAlpha) {
    auto loaded = decodePictureSource(source, decoder, error, keepAlpha);
    if (!loaded) return std::nullopt;
    const ImageSize size = documentSizeFor(source.bytes, loaded->image);
    if (hasZeroSide(size)) {
        error = kInvalidSizeDescription;
        return std::nullopt;
    }
    return OpenedPicture{std::move(loaded->image), size, loaded->hotspot};
}

std::optional<OpenedPicture> readPictureForOpening(const std::string& path, const PictureDecoder& decoder,
                                                   std::string& error) {
    const auto source = readSourceForOpening(path, decoder, error);
    if (!source) return std::nullopt;
    return openPictureSource(*source, decoder, error);
}

std::optional<IconFileRead> openIconDocument(const PictureSource& source, const PictureDecoder& decoder) {
    if (!source.icon) return std::nullopt;
    std::string ignored;
    // Only icon sources are read, and the reader's error is discarded, so callers see just an
    // empty result.
    return readIconDocument(std::make_shared<const Bytes>(source.bytes), &decoder, ignored);
}

bool hasPartialAlpha(const Image& picture) {
    return std::any_of(picture.pixels.begin(), picture.pixels.end(), [](Color c) {
        const int alpha = alphaOf(c);
        return alpha > 0 && alpha < 255;
    });
}

// Copies only the overlap of picture and canvas: a larger picture is cropped, and a smaller one
// leaves margins of `transparent`. kNoColor pixels are skipped and keep that colour. Example: a 10
// x 10 picture on a 16 x 8 canvas fills columns 0 to 9 of rows 0 to 7.
Image documentImage(const Image& picture, int width, int height, Color transparent) {
    Image document(width, height, transparent);
    for (int y = 0; y < height && y < picture.height; ++y)
        for (int x = 0; x < width && x < picture.width; ++x)
            if (const Color c = picture.at(x, y); c != kNoColor) document.set(x, y, c);
    return document;
}

}  // namespace pix
