/*
 * Reads a file for opening and decodes it, in two steps that must run in order. readPictureSource
 * loads the bytes and marks icons and cursors, which skip every check. For anything else it
 * refuses a bitmap that is short of its data, or a picture whose header promises too many pixels
 * for its bytes per pixel. decodePictureSource then sends the bytes to the icon reader or to the
 * decoder. loadPictureFile runs both steps, and loadPicture keeps only the image.
 */
#include "formats/picture/PictureLoader.h"

#include "formats/bmp/BitmapCheck.h"
#include "io/FileRead.h"
#include "formats/picture/OpenedPicture.h"
#include "io/FileKind.h"

namespace pix {

namespace {

}  // namespace

std::optional<PictureSource> readPictureSource(const std::string& path, const PictureDecoder& decoder,
                                               std::string& error) {
    auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    // The source starts as no icon, with no header size and a peak of 0 bytes; the steps below
    // fill these in.
    PictureSource source{std::move(*bytes), false, std::nullopt, 0};
    source.icon = looksLikeIconFile(source.bytes);
    // An icon or cursor leaves with no header size and decodeBytes 0, before the bitmap and size
    // checks.
    if (source.icon) return source;
    // The platform decoder fills what a damaged bitmap lacks with whatever it likes.
    if (fileKindOfBytes(source.bytes) == FileKind::Bitmap && !bitmapDataFits(source.bytes)) {
        error = kInvalidSizeDescription;
        return std::nullopt;
    }
    // A few hundred kilobytes can promise gigabytes of pixels: the header is asked first.
    source.headerSize = decoder.size(source.bytes);
    if (!source.headerSize) {
        // The decoder cannot read a size here, so the whole allowance is counted as the peak.
        source.decodeBytes = kMaxDecodedBytes;
        return source;
    }
    const int bytesPerPixel = decoder.decodeBytesPerPixel(source.bytes);
    // The limit depends on the bytes per pixel that the decoder reports, so the same picture size
    // can pass at one depth and fail at a greater one.
    if (source.headerSize->pixels() > pixelLimitFor(bytesPerPixel)) {
        error = tooManyPixelsDescription(*source.headerSize, pixelLimitFor(bytesPerPixel));
        return std::nullopt;
    }
    // For example, a 1000 x 1000 header at 4 bytes per pixel gives a peak of 4,000,000 bytes.
    source.decodeBytes = source.headerSize->pixels() * bytesPerPixel;
    return source;
}

std::optional<IconPicture> decodePictureSource(const PictureSource& source, const PictureDecoder& decoder,
                                               std::string& error, bool keepAlpha) {
    if (source.icon) return decodeIcon(source.bytes, &decoder, error, keepAlpha);
    auto picture = keepAlpha ? decoder.decodeKeepingAlpha(source.bytes, error) : decoder.decode(source.bytes, error);
    if (!picture) {
        // A message the decoder wrote itself is kept; the generic text is used only when it wrote
        // none.
        if (error.empty()) error = "Invalid picture";
        return std::nullopt;
    }
    // Only the icon reader yields a hot spot; other pictures come without one.
    return IconPicture{std::move(*picture), std::nullopt};
}

std::optional<IconPicture> loadPictureFile(const std::string& path, const PictureDecoder& decoder, std::string& error) {
    const auto source = readPictureSource(path, decoder, error);
    if (!source) return std::nullopt;
    return decodePictureSource(*source, decoder, error);
}

std::optional<Image> loadPicture(const std::string& path, const PictureDecoder& decoder, std::string& error) {
    auto loaded = loadPictureFile(path, decoder, error);
    if (!loaded) return std::nullopt;
    return std::move(loaded->image);
}

}  // namespace pix
