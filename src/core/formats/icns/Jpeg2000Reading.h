#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/Rgba.h"

namespace pix {

// True when the bytes begin as a JPEG 2000 file (JP2 boxes) or a bare codestream.
bool looksLikeJpeg2000(std::span<const std::uint8_t> bytes);

// A JPEG 2000 picture decoded by OpenJPEG, which must be width x height: the header is
// read and held to that size (and to a bounded number of tiles) before any pixel is
// decoded. Grey, grey with alpha, RGB and RGBA of any precision become 8-bit RGBA.
std::optional<RgbaImage> decodeJpeg2000(std::span<const std::uint8_t> bytes, int width, int height, std::string& error);

}  // namespace pix
