#include "formats/ico/IconReader.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/ImageScale.h"
#include "io/Bytes.h"
#include "formats/ico/IconWriter.h"
#include "io/ImageSize.h"
#include "formats/ico/IconEntryCodec.h"
#include "io/FileKind.h"

namespace pix {
namespace {

using Entry = IconEntryLayout;

std::optional<Entry> readEntry(std::span<const std::uint8_t> file, std::size_t index, const PictureDecoder* pngDecoder,
                               std::string& error) {
    auto entry = readIconEntryLayout(file, index, error);
    if (entry && entry->png && pngDecoder == nullptr) {
        error = "Invalid icon: PNG images cannot be read here";
        return std::nullopt;
    }
    return entry;
}

bool fitsDocument(const Entry& e) { return e.width <= kMaxDocumentSide && e.height <= kMaxDocumentSide; }

// The exact size (deepest first), else the smallest larger entry, else the largest smaller
// one; entries over 64 pixels a side, which only the import can take, come last.
const Entry& chooseEntry(const std::vector<Entry>& entries, ImageSize target) {
    const auto exact = [&](const Entry& e) { return e.width == target.width && e.height == target.height; };
    const auto covers = [&](const Entry& e) { return e.width >= target.width && e.height >= target.height; };
    const auto rank = [&](const Entry& e) {
        // Lower is better: exact, covering, smaller, over 64; then the area; then depth.
        const int kind = exact(e) ? 0 : !fitsDocument(e) ? 3 : covers(e) ? 1 : 2;
        const int areaOrder = kind == 0 ? 0 : kind == 2 ? -e.area() : e.area();
        return std::tuple(kind, areaOrder, -e.depth);
    };
    const Entry* best = &entries.front();
    for (const Entry& e : entries)
        if (rank(e) < rank(*best)) best = &e;
    return *best;
}

Image decodeBitmapEntry(const Entry& entry, bool keepAlpha) {
    const IconImage image(decodeIconBitmap(entry));
    return keepAlpha ? image.toImageWithAlpha() : image.toImage();
}

// The first entry's own size when it is a document size; else 32 x 32.
ImageSize documentSizeOf(std::span<const std::uint8_t> file, const PictureDecoder* pngDecoder) {
    std::string ignored;
    const auto first = readEntry(file, 0, pngDecoder, ignored);
    const int width = first ? first->width : file[kIconDirectoryHeaderSize];
    const int height = first ? first->height : file[kIconDirectoryHeaderSize + 1];
    if (width >= 1 && width <= kMaxDocumentSide && height >= 1 && height <= kMaxDocumentSide) return {width, height};
    return {32, 32};
}

}  // namespace

std::optional<ImageSize> iconEntrySize(std::span<const std::uint8_t> file, std::size_t index) {
    if (!looksLikeIconFile(file) || index >= readU16(file, 4) ||
        file.size() < kIconDirectoryHeaderSize + (index + 1) * kIconDirectoryEntrySize)
        return std::nullopt;
    std::string ignored;
    const auto entry = readIconEntryLayout(file, index, ignored);
    if (!entry) return std::nullopt;
    return ImageSize{entry->width, entry->height};
}

bool looksLikeIconFile(std::span<const std::uint8_t> bytes) {
    const FileKind kind = fileKindOfBytes(bytes);
    return kind == FileKind::Icon || kind == FileKind::Cursor;
}

namespace {

// The entry decodeIcon takes and the document size it is shown at, from the headers alone.
struct Choice {
    Entry entry;
    ImageSize target;
};

std::optional<Choice> chooseFromFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error) {
    if (!looksLikeIconFile(bytes)) {
        error = "Invalid icon";
        return std::nullopt;
    }
    const std::size_t count = readU16(bytes, 4);
    if (bytes.size() < kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize) {
        error = "Invalid icon: the directory is truncated";
        return std::nullopt;
    }

    std::vector<Entry> entries;
    std::string firstError;
    for (std::size_t i = 0; i < count; ++i) {
        std::string entryError;
        if (auto entry = readEntry(bytes, i, pngDecoder, entryError))
            entries.push_back(*entry);
        else if (firstError.empty())
            firstError = entryError;
    }
    if (entries.empty()) {
        error = firstError;
        return std::nullopt;
    }
    const ImageSize target = documentSizeOf(bytes, pngDecoder);
    return Choice{chooseEntry(entries, target), target};
}

ImageSize shownSize(ImageSize natural, ImageSize target) {
    const bool fits = natural.width <= kMaxDocumentSide && natural.height <= kMaxDocumentSide;
    const bool sameProportions = static_cast<std::int64_t>(natural.width) * target.height ==
                                 static_cast<std::int64_t>(natural.height) * target.width;
    return fits && sameProportions ? target : natural;
}

std::optional<CursorHotspot> shownHotspot(std::span<const std::uint8_t> bytes, const Entry& chosen, ImageSize natural,
                                          ImageSize shown) {
    if (readU16(bytes, 2) != 2) return std::nullopt;
    const auto place = [](int spot, int from, int side) { return std::clamp(spot * side / from, 0, side - 1); };
    return CursorHotspot{place(chosen.hotspot.x, natural.width, shown.width),
                         place(chosen.hotspot.y, natural.height, shown.height)};
}

}  // namespace

std::optional<IconLayout> iconLayout(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error) {
    const auto choice = chooseFromFile(bytes, pngDecoder, error);
    if (!choice) return std::nullopt;
    const Entry& chosen = choice->entry;
    const ImageSize natural{chosen.width, chosen.height};
    const ImageSize shown = shownSize(natural, choice->target);
    return IconLayout{shown, chosen.depth, chosen.png, shownHotspot(bytes, chosen, natural, shown)};
}

std::optional<IconPicture> decodeIcon(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                      std::string& error, bool keepAlpha) {
    const auto choice = chooseFromFile(bytes, pngDecoder, error);
    if (!choice) return std::nullopt;
    const Entry& chosen = choice->entry;
    Image image;
    if (chosen.png) {
        const Bytes png(chosen.data.begin(), chosen.data.end());
        std::string decodeError;
        auto decoded =
            keepAlpha ? pngDecoder->decodeKeepingAlpha(png, decodeError) : pngDecoder->decode(png, decodeError);
        if (!decoded || !IconImage::validSize(decoded->width, decoded->height)) {
            error = "Invalid icon: " + (decoded ? std::string("image size out of range") : decodeError);
            return std::nullopt;
        }
        image = std::move(*decoded);
    } else {
        image = decodeBitmapEntry(chosen, keepAlpha);
    }

    const ImageSize natural{image.width, image.height};
    const ImageSize shown = shownSize(natural, choice->target);
    if (shown.width != natural.width || shown.height != natural.height)
        image = scaledNearest(image, shown.width, shown.height);
    return IconPicture{std::move(image), shownHotspot(bytes, chosen, natural, shown)};
}

std::optional<IconEntryPixels> decodeIconEntryPixels(std::span<const std::uint8_t> bytes, std::size_t index,
                                                     const PictureDecoder* pngDecoder, std::string& error) {
    const auto entry = readIconEntryLayout(bytes, index, error);
    if (!entry) return std::nullopt;
    RgbaImage image;
    if (entry->png) {
        if (!pngDecoder) {
            error = "Invalid icon: a PNG image";
            return std::nullopt;
        }
        const Bytes png(entry->data.begin(), entry->data.end());
        std::string decodeError;
        auto decoded = pngDecoder->decodeWithAlpha(png, decodeError);
        if (!decoded || decoded->width < 1 || decoded->height < 1 || decoded->width > IconImage::kMaxSide ||
            decoded->height > IconImage::kMaxSide) {
            error = "Invalid icon: " + (decoded ? std::string("image size out of range") : decodeError);
            return std::nullopt;
        }
        image = std::move(*decoded);
    } else {
        image = decodeIconBitmap(*entry);
    }
    IconEntryPixels pixels{image.width, image.height, entry->depth, entry->hotspot, {}};
    pixels.argb.reserve(image.pixels.size());
    for (const Rgba& p : image.pixels)
        pixels.argb.push_back(p.a == 0 ? 0u
                                       : static_cast<std::uint32_t>(p.a) << 24 | static_cast<std::uint32_t>(p.r) << 16 |
                                             static_cast<std::uint32_t>(p.g) << 8 | static_cast<std::uint32_t>(p.b));
    return pixels;
}

std::optional<Image> decodeIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                    std::string& error, bool keepAlpha) {
    auto picture = decodeIcon(bytes, pngDecoder, error, keepAlpha);
    if (!picture) return std::nullopt;
    return std::move(picture->image);
}

}  // namespace pix
