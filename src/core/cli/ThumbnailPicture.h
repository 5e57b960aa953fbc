#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/Rgba.h"
#include "ports/PictureDecoder.h"

namespace pix {

// The picture a file manager shows for an icon, cursor, animated cursor or X cursor file
// at `size` pixels: the largest image whose larger side is not above `size`, else the
// smallest above it (the deepest among images of one size), from the first frame shown of
// an animation; an image above `size` is scaled down to fit it. Only the chosen image is
// decoded, and the readers' bounds hold before anything is: a hostile file is refused
// cheaply. Nothing, with a sentence in `error`, for a file that is none of these kinds or
// holds no readable image.
std::optional<RgbaImage> thumbnailPicture(std::span<const std::uint8_t> bytes, int size,
                                          const PictureDecoder* pngDecoder, std::string& error);

}  // namespace pix
