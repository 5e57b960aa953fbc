/*
 * Reads a whole file and decodes it by content. Icon and cursor data go through the icon reader;
 * other data goes to the platform decoder, and bitmaps must first pass bitmapDataFits.
 */
#include "fileio/PictureLoader.h"

#include "fileio/BitmapCheck.h"
#include "fileio/FileRead.h"
#include "fileio/IconReader.h"
#include "fileio/OpenedPicture.h"

namespace pix {

namespace {

bool startsAsBitmap(const Bytes& bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

}  // namespace

std::optional<Image> loadPicture(const std::string& path, const PictureDecoder& decoder, std::string& error) {
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    // The decoder is passed on so PNG entries inside the icon can be read.
    if (looksLikeIconFile(*bytes)) return decodeIconFile(*bytes, &decoder, error);
    // The platform decoder fills what a damaged bitmap lacks with whatever it likes.
    if (startsAsBitmap(*bytes) && !bitmapDataFits(*bytes)) {
        error = kInvalidSizeDescription;
        return std::nullopt;
    }
    auto picture = decoder.decode(*bytes, error);
    // A failure always leaves a description, even when the decoder gave none.
    if (!picture && error.empty()) error = "Invalid picture";
    return picture;
}

}  // namespace pix
