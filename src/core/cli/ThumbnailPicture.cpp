/*
 * Chooses the image a file manager shows for an icon or cursor file, an animated cursor or an X
 * cursor file. thumbnailPicture tells the kind from the bytes. Each reader ranks the directory's
 * sizes as Candidates with orderForSize, so only the chosen entry is decoded. fittedTo then
 * shrinks the result when its larger side is above the requested size. Problems travel in `error`,
 * and the first one met is kept.
 */
#include "cli/ThumbnailPicture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/ani/AnimatedCursor.h"
#include "document/Resample.h"
#include "io/Bytes.h"
#include "formats/ico/IconReader.h"
#include "formats/xcursor/XcursorFile.h"

namespace pix {
namespace {

// One directory entry as orderForSize ranks it. `index` points into the caller's list of layouts
// or sizes, built alongside.
struct Candidate {
    int side = 0;   // the larger of width and height
    int depth = 0;
    std::size_t index = 0;
};

// Better first: sides up to `size`, largest first, then sides above it, smallest first;
// deeper before shallower at one side.
void orderForSize(std::vector<Candidate>& candidates, int size) {
    // stable_sort keeps file order among entries of equal side and depth. At size 32, sides 16,
    // 48, 32 and 64 are tried as 32, 16, 48, 64.
    std::stable_sort(candidates.begin(), candidates.end(), [size](const Candidate& a, const Candidate& b) {
        const bool aFits = a.side <= size;
        const bool bFits = b.side <= size;
        if (aFits != bFits) return aFits;
        if (a.side != b.side) return aFits ? a.side > b.side : a.side < b.side;
        return a.depth > b.depth;
    });
}

std::optional<RgbaImage> decodeEntry(const IconEntryLayout& entry, const PictureDecoder* pngDecoder,
                                     std::string& error) {
    // A non-PNG entry is decoded by decodeIconBitmap without the PNG decoder.
    if (!entry.png) return decodeIconBitmap(entry);
    if (pngDecoder == nullptr) {
        error = "Invalid icon: PNG images cannot be read here";
        return std::nullopt;
    }
    auto pixels = pngDecoder->decodeWithAlpha(std::vector<std::uint8_t>(entry.data.begin(), entry.data.end()), error);
    // A PNG whose decoded size differs from the directory's width and height is refused, as a
    // damaged entry.
    if (pixels && (pixels->width != entry.width || pixels->height != entry.height)) {
        error = "Invalid icon: the PNG image is not the size its header gives";
        return std::nullopt;
    }
    return pixels;
}

// The best readable image of an icon or cursor file; a damaged entry gives way to the next best.
std::optional<RgbaImage> iconFilePicture(std::span<const std::uint8_t> file, int size, const PictureDecoder* pngDecoder,
                                         std::string& error) {
    // The image count is checked against kMaxIconFileImages and against the directory's length
    // before any entry is read.
    const std::size_t count = readU16(file, 4);
    if (count > kMaxIconFileImages) {
        error = "Invalid icon: " + std::to_string(count) + " images, more than " + std::to_string(kMaxIconFileImages) +
                " are not read";
        return std::nullopt;
    }
    if (file.size() < kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize) {
        error = "Invalid icon: the directory is truncated";
        return std::nullopt;
    }
    std::vector<IconEntryLayout> layouts;
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < count; ++i) {
        std::string problem;
        auto layout = readIconEntryLayout(file, i, problem);
        // An unreadable entry is passed over. Its problem is kept only when no earlier one was.
        if (!layout) {
            if (error.empty()) error = problem;
            continue;
        }
        // `layouts.size()` before the push is the position this layout takes, so the candidate's
        // index matches it.
        candidates.push_back({std::max(layout->width, layout->height), layout->depth, layouts.size()});
        layouts.push_back(*layout);
    }
    orderForSize(candidates, size);
    // The first candidate that decodes is returned. A failing one only adds its problem when
    // `error` is still empty.
    for (const Candidate& candidate : candidates) {
        std::string problem;
        if (auto picture = decodeEntry(layouts[candidate.index], pngDecoder, problem)) return picture;
        if (error.empty()) error = problem;
    }
    // Reached when the count is zero or no entry could be read or decoded.
    if (error.empty()) error = "Invalid icon: no image";
    return std::nullopt;
}

std::optional<RgbaImage> animatedCursorPicture(std::span<const std::uint8_t> bytes, int size,
                                               const PictureDecoder* pngDecoder, std::string& error) {
    const auto cursor = readAnimatedCursor(bytes, pngDecoder, error);
    if (!cursor) return std::nullopt;
    // The frame of the first step, or frame 0 when there are no steps. An index beyond the frames,
    // or no frames at all, is refused.
    const std::size_t first = cursor->steps.empty() ? 0 : cursor->steps.front().frame;
    if (first >= cursor->frames.size()) {
        error = "Invalid animated cursor: no frame to show";
        return std::nullopt;
    }
    // Each frame is itself an icon or cursor file, so the same choice by size applies to it.
    return iconFilePicture(cursor->frames[first].data, size, pngDecoder, error);
}

std::optional<RgbaImage> xcursorPicture(std::span<const std::uint8_t> bytes, int size, std::string& error) {
    const auto sizes = xcursorFirstFrameSizes(bytes, error);
    if (!sizes) return std::nullopt;
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < sizes->size(); ++i)
        candidates.push_back({std::max((*sizes)[i].width, (*sizes)[i].height), 32, i});
    orderForSize(candidates, size);
    const auto image = readXcursorFirstImage(bytes, (*sizes)[candidates.front().index].nominalSize, error);
    if (!image) return std::nullopt;
    RgbaImage picture(image->width, image->height);
    // Each ARGB word is unpacked into red, green, blue, alpha: bits 16 to 23, 8 to 15, 0 to 7,
    // then 24 to 31.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t p = image->argb[i];
        picture.pixels[i] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    }
    return picture;
}

RgbaImage fittedTo(RgbaImage picture, int size) {
    const int side = std::max(picture.width, picture.height);
    if (side <= size) return picture;
    const auto scaled = [&](int length) {
        // Rounds to the nearest pixel and keeps at least 1. A 48 x 24 image at size 32 becomes 32
        // x 16, and a 256 x 1 strip at 16 keeps height 1 instead of 0. The 64-bit product cannot
        // overflow.
        return std::max(1, static_cast<int>((static_cast<std::int64_t>(length) * size + side / 2) / side));
    };
    return resampled(picture, scaled(picture.width), scaled(picture.height));
}

}  // namespace

std::optional<RgbaImage> thumbnailPicture(std::span<const std::uint8_t> bytes, int size,
                                          const PictureDecoder* pngDecoder, std::string& error) {
    std::optional<RgbaImage> picture;
    // The tests run in this order, and the first that matches decides the reader.
    if (looksLikeXcursorFile(bytes))
        picture = xcursorPicture(bytes, size, error);
    else if (looksLikeAnimatedCursor(bytes))
        picture = animatedCursorPicture(bytes, size, pngDecoder, error);
    else if (looksLikeIconFile(bytes))
        picture = iconFilePicture(bytes, size, pngDecoder, error);
    else
        error = "Not an icon, cursor, animated cursor or X cursor file";
    // fittedTo only ever shrinks: a picture already within `size` is returned unchanged.
    if (!picture) return std::nullopt;
    return fittedTo(std::move(*picture), size);
}

}  // namespace pix
