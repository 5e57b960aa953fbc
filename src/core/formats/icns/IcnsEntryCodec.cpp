/*
 * Turns one .icns image entry into an IconImage, and builds the run-length entries that are
 * written back. decodeIcnsEntry dispatches on the form the entry type gives. Compressed entries
 * are sniffed as PNG or JPEG 2000. ARGB and 24-bit entries are stored as separate channel planes:
 * these are taken raw when exactly as long as the pixels, and unpacked otherwise. The oldest
 * entries hold a 1-bit picture followed by a 1-bit mask. Every path checks sizes before it decodes
 * pixels, and on failure returns no picture and sets `error`.
 */
#include "formats/icns/IcnsEntryCodec.h"

#include <algorithm>
#include <cstring>

#include "formats/icns/IcnsRunLength.h"
#include "formats/icns/Jpeg2000Reading.h"

namespace pix {
namespace {

constexpr std::uint8_t kIcnsPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kPngWidthAt = 16;
// PNG's IHDR chunk follows the 8-byte signature and its own length and type fields, so width sits
// at byte 16 and height at byte 20, and both have been read by byte 24.
constexpr std::size_t kPngHeaderEnd = 24;
// it32 data starts with four bytes that every reader steps over.
constexpr std::size_t kIt32Preamble = 4;
constexpr std::uint8_t kArgbTag[] = {'A', 'R', 'G', 'B'};

// Returning nullopt_t lets any optional-returning path set the message and fail in one statement.
std::nullopt_t icnsEntryFailure(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

// Big-endian, as PNG stores its header numbers.
std::uint32_t pngHeaderField(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

std::optional<IconImage> decodeIcnsPng(const IcnsEntryType& type, std::span<const std::uint8_t> data,
                                   const PictureDecoder* pngDecoder, std::string& error) {
    // The header's size first: a few bytes must not make the decoder hold a huge picture.
    if (data.size() < kPngHeaderEnd || pngHeaderField(data, kPngWidthAt) != static_cast<std::uint32_t>(type.width) ||
        pngHeaderField(data, kPngWidthAt + 4) != static_cast<std::uint32_t>(type.height))
        return icnsEntryFailure(error, "the PNG picture of " + type.name() + " is not the size of its entry");
    if (pngDecoder == nullptr) return icnsEntryFailure(error, "PNG pictures cannot be read here");
    auto pixels = pngDecoder->decodeWithAlpha(std::vector<std::uint8_t>(data.begin(), data.end()), error);
    if (!pixels) return std::nullopt;
    // Checked again after decoding, so a picture whose decoded size differs from its header is
    // still refused.
    if (pixels->width != type.width || pixels->height != type.height)
        return icnsEntryFailure(error, "the PNG picture of " + type.name() + " is not the size of its entry");
    return IconImage(std::move(*pixels), 32, IconStorage::Png);
}

std::optional<IconImage> decodeIcnsCompressed(const IcnsEntryType& type, std::span<const std::uint8_t> data,
                                          const PictureDecoder* pngDecoder, std::string& error) {
    if (looksLikePng(data)) return decodeIcnsPng(type, data, pngDecoder, error);
    if (looksLikeJpeg2000(data)) {
        auto pixels = decodeJpeg2000(data, type.width, type.height, error);
        if (!pixels) return std::nullopt;
        return IconImage(std::move(*pixels), 32, IconStorage::Png);
    }
    return icnsEntryFailure(error, "the entry " + type.name() + " is neither PNG nor JPEG 2000");
}

std::optional<std::vector<std::uint8_t>> icnsPlanes(std::span<const std::uint8_t> data, std::size_t size,
                                                const IcnsEntryType& type, std::string& error) {
    // Some writers store the icnsPlanes as they are, which shows in the length.
    if (data.size() == size) return std::vector<std::uint8_t>(data.begin(), data.end());
    // Any other length is taken as run-length data that must unpack to exactly `size` bytes.
    auto unpacked = unpackIcnsRuns(data, size);
    if (!unpacked) return icnsEntryFailure(error, "the entry " + type.name() + " ends before its pixels");
    return unpacked;
}

std::optional<IconImage> decodeIcnsArgb(const IcnsEntryType& type, std::span<const std::uint8_t> data, std::string& error) {
    const std::size_t n = static_cast<std::size_t>(type.width) * type.height;
    // After the four-byte tag come four planes of n bytes each, alpha first; the caller has
    // already checked that the tag is present.
    const auto channels = icnsPlanes(data.subspan(sizeof kArgbTag), 4 * n, type, error);
    if (!channels) return std::nullopt;
    RgbaImage pixels(type.width, type.height);
    for (std::size_t i = 0; i < n; ++i)
        pixels.pixels[i] = {(*channels)[n + i], (*channels)[2 * n + i], (*channels)[3 * n + i], (*channels)[i]};
    return IconImage(std::move(pixels), 32, IconStorage::Bitmap);
}

std::optional<IconImage> decodeIcnsRgb(const IcnsEntryType& type, std::span<const std::uint8_t> data,
                                   std::optional<std::span<const std::uint8_t>> mask, std::string& error) {
    const std::size_t n = static_cast<std::size_t>(type.width) * type.height;
    // Among the 24-bit types only it32 has 't' as its second character.
    if (type.code[1] == 't') {
        if (data.size() < kIt32Preamble) return icnsEntryFailure(error, "the entry it32 ends before its pixels");
        data = data.subspan(kIt32Preamble);
    }
    const auto channels = icnsPlanes(data, 3 * n, type, error);
    if (!channels) return std::nullopt;
    // The mask is used only when it covers every pixel; otherwise pixels are opaque and the depth
    // is 24, as for an il32 entry with no l8mk.
    const bool masked = mask && mask->size() >= n;
    RgbaImage pixels(type.width, type.height);
    for (std::size_t i = 0; i < n; ++i)
        pixels.pixels[i] = {(*channels)[i], (*channels)[n + i], (*channels)[2 * n + i],
                            masked ? (*mask)[i] : std::uint8_t{255}};
    return IconImage(std::move(pixels), masked ? 32 : 24, IconStorage::Bitmap);
}

std::optional<IconImage> decodeIcnsMono(const IcnsEntryType& type, std::span<const std::uint8_t> data, std::string& error) {
    const std::size_t rowBytes = static_cast<std::size_t>(type.width) / 8;
    // The 1-bit picture plane comes first and the mask plane of the same size follows it; ICN# at
    // 32 × 32 needs 4 bytes a row, 128 bytes a plane and 256 bytes in all.
    const std::size_t planeBytes = rowBytes * type.height;
    if (data.size() < 2 * planeBytes) return icnsEntryFailure(error, "the entry " + type.name() + " ends before its pixels");
    RgbaImage pixels(type.width, type.height);
    for (int y = 0; y < type.height; ++y)
        for (int x = 0; x < type.width; ++x) {
            const std::size_t at = y * rowBytes + x / 8;
            // Bits are read most significant first, so x = 0 is bit 7 of its byte.
            const int bit = 7 - x % 8;
            const bool black = (data[at] >> bit & 1) != 0;
            const bool opaque = (data[planeBytes + at] >> bit & 1) != 0;
            const std::uint8_t level = black ? 0 : 255;
            // A set bit in the first plane is black; pixels whose mask bit is clear are left as
            // Rgba{}.
            pixels.at(x, y) = opaque ? Rgba{level, level, level, 255} : Rgba{};
        }
    return IconImage(std::move(pixels), 1, IconStorage::Bitmap);
}

}  // namespace

bool looksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kIcnsPngSignature && std::equal(std::begin(kIcnsPngSignature), std::end(kIcnsPngSignature), bytes.begin());
}

std::optional<IconImage> decodeIcnsEntry(const IcnsEntryType& type, std::span<const std::uint8_t> data,
                                         std::optional<std::span<const std::uint8_t>> mask,
                                         const PictureDecoder* pngDecoder, std::string& error) {
    switch (type.form) {
    case IcnsEntryForm::Compressed: return decodeIcnsCompressed(type, data, pngDecoder, error);
    case IcnsEntryForm::Argb:
        // Only data starting with the ARGB tag is read as planes; anything else is tried as PNG or
        // JPEG 2000.
        if (data.size() >= sizeof kArgbTag && std::memcmp(data.data(), kArgbTag, sizeof kArgbTag) == 0)
            return decodeIcnsArgb(type, data, error);
        return decodeIcnsCompressed(type, data, pngDecoder, error);
    case IcnsEntryForm::Rgb:
        // Newer files may hold a PNG or JPEG 2000 picture under the old name.
        if (looksLikePng(data) || looksLikeJpeg2000(data)) return decodeIcnsCompressed(type, data, pngDecoder, error);
        return decodeIcnsRgb(type, data, mask, error);
    case IcnsEntryForm::MonoAndMask: return decodeIcnsMono(type, data, error);
    // A mask entry has no picture of its own; it reaches decodeIcnsRgb as the `mask` of its
    // partner.
    case IcnsEntryForm::AlphaMask: break;
    }
    return icnsEntryFailure(error, "the entry " + type.name() + " holds no picture");
}

IcnsRgbEntry encodeIcnsRgbEntry(const IcnsEntryType& type, const RgbaImage& pixels) {
    IcnsRgbEntry entry;
    // it32 data begins with the four preamble bytes, written as zeros.
    if (type.code[1] == 't') entry.colour.assign(kIt32Preamble, 0);
    std::vector<std::uint8_t> plane(pixels.pixels.size());
    for (int channel = 0; channel < 3; ++channel) {
        for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
            const Rgba& p = pixels.pixels[i];
            plane[i] = channel == 0 ? p.r : channel == 1 ? p.g : p.b;
        }
        // Each channel is packed in turn and appended: red, then green, then blue.
        packIcnsRuns(plane, entry.colour);
    }
    // Readers take icnsPlanes exactly as long as the pixels to be unpacked already.
    const std::size_t preamble = type.code[1] == 't' ? kIt32Preamble : 0;
    // Packed output exactly as long as the raw planes would be read back as raw planes, so the raw
    // planes are written instead; for a 16 × 16 picture that length is 768 bytes.
    if (entry.colour.size() - preamble == 3 * pixels.pixels.size()) {
        entry.colour.resize(preamble);
        for (int channel = 0; channel < 3; ++channel)
            for (const Rgba& p : pixels.pixels) entry.colour.push_back(channel == 0 ? p.r : channel == 1 ? p.g : p.b);
    }
    // The mask is the alpha of each pixel, one byte apiece and never packed.
    entry.mask.reserve(pixels.pixels.size());
    for (const Rgba& p : pixels.pixels) entry.mask.push_back(p.a);
    return entry;
}

}  // namespace pix
