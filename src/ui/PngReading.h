#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "canvas/Image.h"
#include "document/Rgba.h"
#include "io/ImageSize.h"

namespace pix::ui {

// True when the bytes start with the PNG signature.
bool isPng(std::span<const std::uint8_t> bytes);

// The width and height a PNG's header gives, without decoding; nothing for bytes that are
// no PNG or whose header is damaged.
std::optional<ImageSize> pngSize(std::span<const std::uint8_t> bytes);

// Decodes a PNG of any colour type and depth (palette, grey, grey with alpha, 16 bits a
// channel, a tRNS transparent colour) straight into one 8-bit picture; pixels less than
// half opaque are kNoColor, or with `keepAlpha` every pixel keeps its alpha and only fully
// see-through ones are kNoColor. A picture over kMaxPicturePixels is refused before its rows
// are read. Nothing, with libpng's description in `error`, when the data is damaged.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string& error, bool keepAlpha = false);

// The same, each pixel keeping its own opacity.
std::optional<RgbaImage> decodePngWithAlpha(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace pix::ui
