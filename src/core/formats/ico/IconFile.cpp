/*
 * Reads a whole icon or cursor file into an IconDocument and writes one back. Reading validates
 * the directory, parses every entry's header into a layout, refuses the file if their summed areas
 * exceed the pixel budget, then decodes each layout; entries that fail either step are counted in
 * passedOver with the first reason kept. Each image keeps a StoredEntry pointing into the shared
 * file buffer. Writing encodes every image first, taking stored bytes as they are, then emits the
 * directory with offsets running from its end, then the data in document order.
 */
#include "formats/ico/IconFile.h"

#include "io/Bytes.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconEntryCodec.h"

namespace pix {
namespace {

constexpr std::uint32_t kIconFileCursorType = 2;

// Bitmaps decode through decodeIconBitmap with their table as the own palette; PNG needs the
// decoder.
std::optional<IconImage> decodeIconEntry(const IconEntryLayout& entry, const PictureDecoder* pngDecoder,
                                         std::string& error) {
    if (!entry.png) {
        // 16-bit entries have no alpha: they become 24-bit images.
        IconImage image(decodeIconBitmap(entry), entry.depth == 16 ? 24 : entry.depth, IconStorage::Bitmap);
        // Entries above 8 bits get an empty table, as iconEntryPalette returns nothing for them.
        image.setOwnPalette(std::make_shared<const Palette>(iconEntryPalette(entry)));
        return image;
    }
    if (pngDecoder == nullptr) {
        error = "Invalid icon: PNG images cannot be read here";
        return std::nullopt;
    }
    // The decoder receives a copy of the entry's bytes.
    auto pixels = pngDecoder->decodeWithAlpha(std::vector<std::uint8_t>(entry.data.begin(), entry.data.end()), error);
    if (!pixels) {
        error = "Invalid icon: " + error;
        return std::nullopt;
    }
    // Refuses a PNG whose decoded size differs from its IHDR, since the pixel budget was counted
    // from the header sizes.
    if (pixels->width != entry.width || pixels->height != entry.height) {
        error = "Invalid icon: the PNG image is not the size its header gives";
        return std::nullopt;
    }
    return IconImage(std::move(*pixels), 32, IconStorage::Png);
}

}  // namespace

std::optional<IconFileRead> readIconDocument(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                             const PictureDecoder* pngDecoder, std::string& error) {
    const std::span<const std::uint8_t> file(*bytes);
    if (!looksLikeIconFile(file)) {
        error = "Invalid icon: not an icon or cursor file";
        return std::nullopt;
    }
    const std::size_t count = readU16(file, 4);
    if (count > kMaxIconFileImages) {
        error = "Invalid icon: " + std::to_string(count) + " images, more than " +
                std::to_string(kMaxIconFileImages) + " are not read";
        return std::nullopt;
    }
    // After this check every directory entry lies inside the file, as readIconEntryLayout
    // requires.
    if (file.size() < kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize) {
        error = "Invalid icon: the directory is truncated";
        return std::nullopt;
    }

    IconFileRead read;
    // Counts every skipped entry but keeps only the first reason.
    const auto passOver = [&](const std::string& problem) {
        if (read.passedOver++ == 0) read.firstProblem = problem;
    };
    // Every header first: what the pixels would cost is known before any is decoded.
    std::vector<IconEntryLayout> layouts;
    std::int64_t pixels = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::string problem;
        auto layout = readIconEntryLayout(file, i, problem);
        if (!layout) {
            passOver(problem);
            continue;
        }
        // Summed from headers before any decoding, so a file claiming too many pixels is refused
        // as a whole before any pixels are made.
        pixels += layout->area();
        layouts.push_back(*layout);
    }
    if (pixels > kMaxIconFilePixels) {
        error = "Invalid icon: its images hold " + std::to_string(pixels) + " pixels in all, more than " +
                std::to_string(kMaxIconFilePixels) + " are not read";
        return std::nullopt;
    }

    // The type field at byte 2; any value but the cursor type reads as an icon.
    read.document.kind = readU16(file, 2) == kIconFileCursorType ? IconKind::Cursor : IconKind::Icon;
    for (const IconEntryLayout& layout : layouts) {
        std::string problem;
        auto image = decodeIconEntry(layout, pngDecoder, problem);
        if (!image) {
            passOver(problem);
            continue;
        }
        // Icon entries hold planes and bit count in the hot-spot bytes, so only cursors keep them.
        if (read.document.kind == IconKind::Cursor) image->hotspot = layout.hotspot;
        // The image shares the file buffer and records where its entry lies, so an unchanged image
        // can be written back byte for byte.
        image->keepStored(StoredEntry(bytes, layout.offset, layout.data.size()));
        read.document.images.push_back(std::move(*image));
    }
    if (read.document.images.empty()) {
        error = read.firstProblem.empty() ? "Invalid icon" : read.firstProblem;
        return std::nullopt;
    }
    return read;
}

// Encodes every image first, so all sizes are known when the directory's offsets are written.
std::optional<std::vector<std::uint8_t>> writeIconDocument(const IconDocument& document,
                                                           const PictureEncoder* pngEncoder, std::string& error) {
    const std::size_t count = document.images.size();
    if (count == 0 || count > kMaxIconFileImages) {
        error = count == 0 ? "the document holds no image" : "the document holds too many images";
        return std::nullopt;
    }
    std::vector<std::vector<std::uint8_t>> encoded;
    encoded.reserve(count);
    for (const IconImage& image : document.images) {
        // Every image is checked, stored ones included, before anything is encoded further.
        if (!IconImage::validSize(image.width(), image.height()) || !IconImage::validDepth(image.depth())) {
            error = "an image of " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                    " pixels at " + std::to_string(image.depth()) + " bits cannot be written";
            return std::nullopt;
        }
        // Stored bytes take precedence over storage and pixels.
        if (image.stored()) {
            const auto bytes = image.stored()->bytes();
            encoded.emplace_back(bytes.begin(), bytes.end());
        } else if (image.storage() == IconStorage::Png) {
            if (pngEncoder == nullptr) {
                error = "PNG images cannot be written here";
                return std::nullopt;
            }
            auto png = pngEncoder->encodePng(image.pixels(), error);
            if (!png) return std::nullopt;
            encoded.push_back(std::move(*png));
        } else {
            encoded.push_back(encodeIconBitmap(image.pixels(), image.depth(), image.ownPalette().get()));
        }
    }

    std::vector<std::uint8_t> out;
    std::size_t total = kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize;
    for (const auto& data : encoded) total += data.size();
    out.reserve(total);
    const bool cursor = document.kind == IconKind::Cursor;
    appendU16(out, 0);
    appendU16(out, cursor ? kIconFileCursorType : 1);
    appendU16(out, static_cast<std::uint32_t>(count));
    // Data starts right after the directory: with 2 images at 6 + 2 * 16 = 38, the second at 38
    // plus the first's size.
    auto offset = static_cast<std::uint32_t>(kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize);
    for (std::size_t i = 0; i < count; ++i) {
        const IconImage& image = document.images[i];
        // A stored bitmap tells its own bit count, which may be one no image is made at (16).
        const bool storedBitmap = image.stored() && image.storage() == IconStorage::Bitmap;
        // The bit count at byte 14 of the stored bitmap header.
        const int depth = storedBitmap ? static_cast<int>(readU16(encoded[i], 14)) : image.depth();
        // A side of 256 does not fit the byte: 0 stands for it.
        out.push_back(static_cast<std::uint8_t>(image.width() % 256));
        out.push_back(static_cast<std::uint8_t>(image.height() % 256));
        // Colour count byte: 1 << depth below 8 bits (2 or 16), 0 at 8 bits and above.
        out.push_back(static_cast<std::uint8_t>(depth < 8 ? 1 << depth : 0));
        out.push_back(0);
        // Cursors write their hot spot here; icons write planes 1 and the bit count.
        appendU16(out, cursor ? static_cast<std::uint32_t>(image.hotspot.x) : 1);
        appendU16(out, cursor ? static_cast<std::uint32_t>(image.hotspot.y) : static_cast<std::uint32_t>(depth));
        appendU32(out, static_cast<std::uint32_t>(encoded[i].size()));
        appendU32(out, offset);
        offset += static_cast<std::uint32_t>(encoded[i].size());
    }
    // Data in document order, matching the offsets just written.
    for (const auto& data : encoded) out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace pix
