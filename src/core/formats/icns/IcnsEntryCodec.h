#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/IconImage.h"
#include "formats/icns/IcnsEntryTypes.h"
#include "ports/PictureDecoder.h"

namespace pix {

// True when the bytes begin with the PNG signature.
bool looksLikePng(std::span<const std::uint8_t> bytes);

// One image entry's picture. `mask` is the entry's partner when the file has one (the
// 8-bit mask of a 24-bit entry). Every form is held to the size its type gives before
// its pixels are decoded; PNG entries go through `pngDecoder` and keep PNG storage.
std::optional<IconImage> decodeIcnsEntry(const IcnsEntryType& type, std::span<const std::uint8_t> data,
                                         std::optional<std::span<const std::uint8_t>> mask,
                                         const PictureDecoder* pngDecoder, std::string& error);

// A 24-bit run-length entry (is32 / il32 / ih32 / it32 as `type` gives) and its 8-bit mask
// of `pixels`.
struct IcnsRgbEntry {
    std::vector<std::uint8_t> colour;
    std::vector<std::uint8_t> mask;
};
IcnsRgbEntry encodeIcnsRgbEntry(const IcnsEntryType& type, const RgbaImage& pixels);

}  // namespace pix
