/*
 * Picks and decodes the images of a PE file's first icon group. firstIconGroup reads the icon
 * resources and the group at index 0. programIcon ranks the group's entries by nearness to the
 * wanted side and decodes them one at a time until one succeeds; programIconDocument reads every
 * entry. Either way, singleImageIconFile first rewraps each image as a one-entry icon file whose
 * directory size comes from iconImageHeader, so the icon readers see the size the image itself
 * declares.
 */
#include "formats/pe/ProgramIcon.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "canvas/ImageScale.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"

namespace pix {

namespace {

constexpr std::uint8_t kPngSignature[4] = {0x89, 'P', 'N', 'G'};
// A damaged image is passed over for the next; a hostile group cannot make us try them all.
constexpr std::size_t kMaxImagesTried = 8;

struct Side {
    int width;
    int height;
};

// The size an image's own header gives, or the group's when the header says nothing usable.
Side ownSize(const IconGroupEntry& entry, const Bytes& image) {
    const IconImageHeader header = iconImageHeader(image);
    // Example: a bitmap whose header claims a width of 300 falls back to the group's stated width
    // and height, and so does a header of unknown kind.
    if (!header.known || !header.fitsAnIcon()) return {entry.width, entry.height};
    return {static_cast<int>(header.width), static_cast<int>(header.height)};
}

// A program's icons and its first icon group, the one the desktop shows.
struct FirstGroup {
    ProgramIcons icons;
    IconGroup group;
};

std::optional<FirstGroup> firstIconGroup(const ByteSource& source, std::string& error) {
    auto icons = ProgramIcons::read(source, error);
    if (!icons) return std::nullopt;
    if (icons->groupCount() == 0) {
        error = "The file has no icon";
        return std::nullopt;
    }
    auto group = icons->group(0, error);
    if (!group) return std::nullopt;
    return FirstGroup{std::move(*icons), std::move(*group)};
}

}  // namespace

IconImageHeader iconImageHeader(const Bytes& image) {
    IconImageHeader header;
    // A PNG is recognised only when 24 bytes are present, enough to hold its width and height,
    // which are read big-endian at 16 and 20; its depth is reported as 32 whatever the PNG itself
    // states.
    header.png = image.size() >= 24 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), image.begin());
    if (header.png) {
        const auto bigEndian = [&](std::size_t at) {
            return std::int64_t{image[at]} << 24 | image[at + 1] << 16 | image[at + 2] << 8 | image[at + 3];
        };
        header.known = true;
        header.width = bigEndian(16);
        header.height = bigEndian(20);
        header.bitCount = 32;
        return header;
    }
    const std::uint32_t headerBytes = image.size() < 16 ? 0 : readU32(image, 0);
    // Only bitmap headers of 40, 108 or 124 bytes are accepted; any other size, or fewer than 16
    // bytes, leaves known false.
    if (headerBytes != 40 && headerBytes != 108 && headerBytes != 124) return header;
    // A bitmap's height counts its colour rows and its mask together.
    header.known = true;
    header.width = static_cast<std::int32_t>(readU32(image, 4));
    // Example: a stored height of 64 gives 32; the signed cast keeps a negative stored height
    // negative.
    header.height = static_cast<std::int32_t>(readU32(image, 8)) / 2;
    header.bitCount = static_cast<int>(readU16(image, 14));
    return header;
}

std::vector<IconGroupEntry> entriesByPreference(const std::vector<IconGroupEntry>& entries, int side) {
    std::vector<IconGroupEntry> ordered = entries;
    const auto rank = [side](const IconGroupEntry& e) {
        const int distance = std::abs(e.width - side) + std::abs(e.height - side);
        // Smaller tuples sort first: distance, then the larger width plus height, then the deeper
        // bit count; stable_sort keeps the group's order for full ties. Example for side 32: 32 x
        // 32 at 32 bits, then 32 x 32 at 4 bits, then 48 x 48 before 16 x 16, since both are 32
        // away.
        return std::tuple(distance, -(e.width + e.height), -e.bitCount);
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const IconGroupEntry& a, const IconGroupEntry& b) { return rank(a) < rank(b); });
    return ordered;
}

Bytes singleImageIconFile(const IconGroupEntry& entry, const Bytes& image) {
    const Side size = ownSize(entry, image);
    return oneEntryIconFile(size.width, size.height, entry.colorCount, entry.planes, entry.bitCount, image);
}

std::optional<Image> programIcon(const ByteSource& source, int side, const PictureDecoder* pngDecoder,
                                 std::string& error) {
    auto first = firstIconGroup(source, error);
    if (!first) return std::nullopt;
    const ProgramIcons* icons = &first->icons;
    const IconGroup* group = &first->group;
    if (group->entries.empty()) {
        error = "The file's icon has no image";
        return std::nullopt;
    }

    const std::vector<IconGroupEntry> ordered = entriesByPreference(group->entries, side);
    std::string firstError;
    for (std::size_t i = 0; i < ordered.size() && i < kMaxImagesTried; ++i) {
        std::string imageError;
        // Each attempt gets its own error string, so a later failure does not disturb the message
        // already kept in firstError.
        const auto image = icons->iconImage(ordered[i].iconId, imageError);
        const auto decoded = image ? decodeIconFile(singleImageIconFile(ordered[i], *image), pngDecoder, imageError)
                                   : std::nullopt;
        // The desktop shows program icons at one size: another image is scaled to it.
        if (decoded) return scaledNearest(*decoded, side, side);
        if (firstError.empty()) firstError = imageError;
    }
    // Reached when every image tried fails, including when only the first kMaxImagesTried were
    // tried; the description of the first failure is reported.
    error = firstError;
    return std::nullopt;
}

std::optional<IconDocument> programIconDocument(const ByteSource& source, const PictureDecoder* pngDecoder,
                                                std::string& error) {
    auto first = firstIconGroup(source, error);
    if (!first) return std::nullopt;
    const ProgramIcons* icons = &first->icons;
    const IconGroup* group = &first->group;

    IconDocument document;
    // This message stands when the group has no entries. Until an image is read, each failure
    // replaces it, so when all fail the last failure's description is returned; once an image has
    // been read, later failures are not recorded.
    std::string firstError = "The file's icon has no image";
    for (const IconGroupEntry& entry : group->entries) {
        std::string imageError;
        const auto image = icons->iconImage(entry.iconId, imageError);
        // The rebuilt one-entry file is handed over in a shared pointer so the document's image
        // can keep its bytes; only the first image of each read is taken.
        auto read = image ? readIconDocument(std::make_shared<const Bytes>(singleImageIconFile(entry, *image)),
                                             pngDecoder, imageError)
                          : std::nullopt;
        if (read && !read->document.images.empty()) {
            document.images.push_back(std::move(read->document.images.front()));
        } else if (document.images.empty()) {
            firstError = imageError;
        }
    }
    if (document.images.empty()) {
        error = firstError;
        return std::nullopt;
    }
    return document;
}

}  // namespace pix
