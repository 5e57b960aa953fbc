#pragma once
#include <optional>
#include <string>

#include "canvas/Image.h"
#include "io/Bytes.h"
#include "formats/ico/IconReader.h"
#include "io/ImageSize.h"
#include "ports/PictureDecoder.h"

namespace pix {

// A file to open as a picture, read but not decoded yet.
struct PictureSource {
    Bytes bytes;
    // Icons and cursors decode through our own reader, anything else through the decoder.
    bool icon = false;
    // The size a picture's header gives, when the decoder can tell (never for icons, whose
    // entries are small by construction).
    std::optional<ImageSize> headerSize;
    // What decoding it holds at its peak, from the header (the whole allowance when the
    // decoder cannot tell the size; nothing for icons).
    std::int64_t decodeBytes = 0;
};

// Reads a file to open and checks it before any decoding: a bitmap must hold what its
// headers promise, and a picture whose decoding would hold more than kMaxDecodedBytes (64
// megapixels when the decoder holds nothing beside our picture) is refused. Nothing, with a description in `error`, when it fails.
std::optional<PictureSource> readPictureSource(const std::string& path, const PictureDecoder& decoder,
                                               std::string& error);

// Decodes what readPictureSource read, once: icons and cursors through decodeIcon (a
// cursor's hot spot comes along), anything else (BMP, JPEG, GIF, PNG) through `decoder`.
// The picture comes at its natural size with kNoColor for transparent pixels (with
// `keepAlpha`, only for fully see-through ones, the others keeping their alpha); nothing,
// with a description in `error` ("Invalid picture" when no reader knows it), otherwise.
std::optional<IconPicture> decodePictureSource(const PictureSource& source, const PictureDecoder& decoder,
                                               std::string& error, bool keepAlpha = false);

// Both steps: the picture of a file for opening, chosen by content.
std::optional<IconPicture> loadPictureFile(const std::string& path, const PictureDecoder& decoder, std::string& error);

// loadPictureFile's picture alone.
std::optional<Image> loadPicture(const std::string& path, const PictureDecoder& decoder, std::string& error);

}  // namespace pix
