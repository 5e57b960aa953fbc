/*
 * Converts between the three pointer formats and the frames they share. readPointerFrames sniffs
 * the bytes and makes one still frame of a cursor or icon directory and one frame per step of an
 * animated cursor; an X cursor goes to its own reader. iconEntriesFit sums the entry sizes against
 * the X cursor bounds before any pixel is decoded. In the other direction, cursorFileOfFrame
 * builds one Windows cursor per frame, and aniFileOfFrames stores each distinct cursor file once
 * and points steps at it. giveEveryFrameEverySize scales images so each frame holds the same set
 * of nominal sizes.
 */
#include "formats/pointer/CursorConversion.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "formats/ani/AniTiming.h"
#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "document/HotspotScale.h"
#include "document/Resample.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "formats/xcursor/XcursorFile.h"

namespace pix {
namespace {


// The pixels every entry of an icon file would decode to, refused above the X cursor bounds.
bool iconEntriesFit(std::span<const std::uint8_t> bytes, std::uint64_t& pixels, std::size_t& images,
                    std::string& error) {
    // The entry count sits at offset 4 of the directory. An entry whose size cannot be read is
    // neither counted nor summed. `pixels` and `images` accumulate across calls, so the
    // animated-cursor caller can bound all its steps together.
    const std::size_t count = readU16(bytes, 4);
    for (std::size_t i = 0; i < count; ++i) {
        const auto size = iconEntrySize(bytes, i);
        if (!size) continue;
        pixels += static_cast<std::uint64_t>(size->width) * static_cast<std::uint64_t>(size->height);
        // The bounds are checked after each entry, so an oversized directory stops at the first
        // entry that crosses them.
        if (++images > kMaxXcursorImages || pixels > kMaxXcursorPixels) {
            error = "The images are too many or too large together";
            return false;
        }
    }
    return true;
}

// One image per size, the deepest of equals; an entry that cannot be read is passed over.
std::optional<CursorFrame> stillFrameOf(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                        std::string& error) {
    // Keyed by nominal size; each value holds the depth of the kept entry with its image.
    std::map<int, std::pair<int, CursorImage>> bySize;
    std::string firstError;
    // Bytes that are not an icon directory give a count of 0, which ends in the "Invalid icon"
    // error below.
    const std::size_t count = looksLikeIconFile(bytes) ? readU16(bytes, 4) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::string entryError;
        auto entry = decodeIconEntryPixels(bytes, i, pngDecoder, entryError);
        if (!entry) {
            // Only the first failure's message is kept, and it is reported only when no entry
            // decoded at all.
            if (firstError.empty()) firstError = entryError;
            continue;
        }
        // The nominal size is the longer side: a 32 x 48 entry is filed under 48.
        const int nominal = std::max(entry->entry.width, entry->entry.height);
        const auto known = bySize.find(nominal);
        // On equal depth the earlier entry stays; only a strictly deeper one replaces it.
        if (known != bySize.end() && known->second.first >= entry->entry.depth) continue;
        // The hot spot is clamped into the image: x 40 on a 32-wide entry becomes 31.
        CursorImage image{nominal,
                          entry->entry.width,
                          entry->entry.height,
                          std::clamp(entry->entry.hotspot.x, 0, entry->entry.width - 1),
                          std::clamp(entry->entry.hotspot.y, 0, entry->entry.height - 1),
                          std::move(entry->argb)};
        bySize[nominal] = {entry->entry.depth, std::move(image)};
    }
    if (bySize.empty()) {
        error = firstError.empty() ? "Invalid icon" : firstError;
        return std::nullopt;
    }
    CursorFrame frame;
    // The map iterates by key, so the frame's images come out in ascending nominal size.
    for (auto& [size, entry] : bySize) frame.images.push_back(std::move(entry.second));
    return frame;
}

std::optional<CursorFrames> framesOfIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                             std::string& error) {
    std::uint64_t pixels = 0;
    std::size_t images = 0;
    // The bounds are checked on the directory sizes first, so an oversized file fails before
    // decoding.
    if (!iconEntriesFit(bytes, pixels, images, error)) return std::nullopt;
    auto frame = stillFrameOf(bytes, pngDecoder, error);
    if (!frame) return std::nullopt;
    return CursorFrames{{std::move(*frame)}};
}

std::optional<CursorFrames> framesOfAni(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                        std::string& error) {
    const auto ani = readAnimatedCursor(bytes, pngDecoder, error);
    if (!ani) return std::nullopt;
    // Every step repeats its frame's images: the bound counts them all.
    std::uint64_t pixels = 0;
    std::size_t images = 0;
    // The count runs per step, not per distinct frame: a frame used by three steps counts three
    // times, matching what the steps will hold once expanded.
    for (const AniStep& step : ani->steps)
        if (!iconEntriesFit(ani->frames[step.frame].data, pixels, images, error)) return std::nullopt;
    // Each distinct frame index is decoded once and cached here, then reused by every step that
    // names it.
    std::vector<std::optional<CursorFrame>> pictures(ani->frames.size());
    CursorFrames cursor;
    for (const AniStep& step : ani->steps) {
        auto& picture = pictures[step.frame];
        if (!picture) {
            std::string frameError;
            picture = stillFrameOf(ani->frames[step.frame].data, pngDecoder, frameError);
            if (!picture) {
                // Frame numbers in the message count from 1.
                error = "Frame " + std::to_string(step.frame + 1) + ": " + frameError;
                return std::nullopt;
            }
        }
        // The step takes a copy of the cached frame so each step can carry its own delay.
        CursorFrame frame = *picture;
        frame.delayMs = millisecondsOfJiffies(step.jiffies);
        cursor.frames.push_back(std::move(frame));
    }
    return cursor;
}

// Ranks by distance from the wanted size, then prefers the larger. Wanting 32 from 24 and 40, both
// are 8 away and 40 wins. The frame must hold at least one image.
const CursorImage& imageNearest(const CursorFrame& frame, int nominalSize) {
    const auto rank = [&](const CursorImage& image) {
        return std::pair(std::abs(image.nominalSize - nominalSize), -image.nominalSize);
    };
    return *std::min_element(frame.images.begin(), frame.images.end(),
                             [&](const CursorImage& a, const CursorImage& b) { return rank(a) < rank(b); });
}

// Unpacks each ARGB word into RGBA. The loop stops at the shorter of the two buffers, leaving any
// remaining pixels as constructed.
RgbaImage rgbaOf(const CursorImage& image) {
    RgbaImage pixels(image.width, image.height);
    for (std::size_t i = 0; i < pixels.pixels.size() && i < image.argb.size(); ++i) {
        const std::uint32_t argb = image.argb[i];
        pixels.pixels[i] = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                            static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    }
    return pixels;
}

std::vector<std::uint32_t> argbOf(const RgbaImage& pixels) {
    std::vector<std::uint32_t> argb;
    argb.reserve(pixels.pixels.size());
    for (const Rgba& p : pixels.pixels)
        argb.push_back(std::uint32_t{p.a} << 24 | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
    return argb;
}

// Scales a side by to/from, rounded to nearest and never below 1. Side 20 from 32 to 48 gives (960
// + 16) / 32 = 30; side 1 from 48 to 16 gives 0, raised to 1.
int scaledSide(int side, int from, int to) { return std::max(1, (side * to + from / 2) / from); }

CursorImage scaledTo(const CursorImage& image, int nominalSize) {
    CursorImage scaled;
    scaled.nominalSize = nominalSize;
    // Each side is also capped at the X cursor limit, so the aspect ratio can change for very
    // large targets.
    scaled.width = std::min(kMaxXcursorSide, scaledSide(image.width, image.nominalSize, nominalSize));
    scaled.height = std::min(kMaxXcursorSide, scaledSide(image.height, image.nominalSize, nominalSize));
    // The hot spot scales by the actual pixel widths, not by the nominal sizes.
    scaled.hotspotX = scaledHotspotCoordinate(image.hotspotX, image.width, scaled.width);
    scaled.hotspotY = scaledHotspotCoordinate(image.hotspotY, image.height, scaled.height);
    scaled.argb = argbOf(resampled(rgbaOf(image), scaled.width, scaled.height));
    return scaled;
}

}  // namespace

// The X cursor and animated signatures are tried before the icon directory test.
std::optional<PointerFormat> sniffPointerFormat(std::span<const std::uint8_t> bytes) {
    if (looksLikeXcursorFile(bytes)) return PointerFormat::Xcursor;
    if (looksLikeAnimatedCursor(bytes)) return PointerFormat::Ani;
    if (looksLikeIconFile(bytes)) return PointerFormat::Cursor;
    return std::nullopt;
}

std::optional<CursorFrames> readPointerFrames(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                              std::string& error) {
    // Bytes matching no format fall through to the cursor branch and are refused below, because
    // they are no icon directory.
    switch (sniffPointerFormat(bytes).value_or(PointerFormat::Cursor)) {
    case PointerFormat::Xcursor: return readXcursorFile(bytes, error);
    case PointerFormat::Ani: return framesOfAni(bytes, pngDecoder, error);
    case PointerFormat::Cursor: break;
    }
    if (!looksLikeIconFile(bytes)) {
        error = "Not a cursor, animated cursor or X cursor file";
        return std::nullopt;
    }
    return framesOfIconFile(bytes, pngDecoder, error);
}

std::optional<IconDocument> cursorDocumentOfFrame(const CursorFrame& frame, std::string& error,
                                                  const PngStorage& png) {
    if (frame.images.empty()) {
        error = "A frame has no image";
        return std::nullopt;
    }
    IconDocument document;
    document.kind = IconKind::Cursor;
    for (const CursorImage& image : frame.images) {
        if (!IconImage::validSize(image.width, image.height, IconImage::kMaxIconFileSide)) {
            error = "An image is too large for a cursor file";
            return std::nullopt;
        }
        // Every entry is written at 32 bits; png.stores decides PNG or bitmap by the image's
        // longer side.
        IconImage entry(rgbaOf(image), 32,
                        png.stores(image.width, image.height) ? IconStorage::Png : IconStorage::Bitmap);
        // An X cursor's hot spot may lie on the edge, one past the last pixel; a Windows
        // cursor's is a pixel of the image: the nearest one.
        entry.hotspot = {std::clamp(image.hotspotX, 0, image.width - 1), std::clamp(image.hotspotY, 0, image.height - 1)};
        // A nominal size is recorded only when it differs from the longer side, such as a 32 x 32
        // image filed under 48.
        if (image.nominalSize != std::max(image.width, image.height)) entry.nominalSize = image.nominalSize;
        document.images.push_back(std::move(entry));
    }
    return document;
}

CursorFrame cursorFrameOfDocument(const IconDocument& document, std::uint32_t delayMs) {
    // One image per size, the deepest of equals, as a pointer shows one picture at each size.
    std::map<int, const IconImage*> bySize;
    for (const IconImage& image : document.images) {
        const int nominal = image.nominalOrSide();
        // The map slot starts null the first time a size is seen. A later image replaces it only
        // when strictly deeper, so the first image wins ties.
        const IconImage*& kept = bySize[nominal];
        if (!kept || image.depth() > kept->depth()) kept = &image;
    }
    CursorFrame frame;
    frame.delayMs = delayMs;
    // Images come out in ascending nominal size, with hot spots clamped into each image.
    for (const auto& [nominal, image] : bySize)
        frame.images.push_back({nominal, image->width(), image->height(),
                                std::clamp(image->hotspot.x, 0, image->width() - 1),
                                std::clamp(image->hotspot.y, 0, image->height() - 1), argbOf(image->pixels())});
    return frame;
}

std::optional<Bytes> cursorFileOfFrame(const CursorFrame& frame, std::string& error, const PngStorage& png) {
    const auto document = cursorDocumentOfFrame(frame, error, png);
    if (!document) return std::nullopt;
    // The encoder comes from `png` and may be null, in which case stores() chose bitmap storage
    // for every image.
    return writeIconDocument(*document, png.encoder, error);
}

bool giveEveryFrameEverySize(CursorFrames& cursor, std::string& error) {
    // The union of nominal sizes across all frames; each non-empty frame will end with exactly
    // these.
    std::set<int> sizes;
    for (const CursorFrame& frame : cursor.frames)
        for (const CursorImage& image : frame.images) sizes.insert(image.nominalSize);
    const auto ownImage = [](const CursorFrame& frame, int size) {
        return std::find_if(frame.images.begin(), frame.images.end(),
                            [&](const CursorImage& image) { return image.nominalSize == size; });
    };
    // What the filled frames would hold, worked out from the sizes before any pixel is made.
    std::size_t images = 0;
    std::uint64_t pixels = 0;
    for (const CursorFrame& frame : cursor.frames) {
        if (frame.images.empty()) continue;
        // Each non-empty frame will hold exactly one image per size in the union.
        images += sizes.size();
        for (int size : sizes) {
            const auto own = ownImage(frame, size);
            const CursorImage& from = own != frame.images.end() ? *own : imageNearest(frame, size);
            const bool scaled = own == frame.images.end();
            // This uses the same width rule as scaledTo, so the estimate equals what the second
            // pass makes.
            const int width = scaled ? std::min(kMaxXcursorSide, scaledSide(from.width, from.nominalSize, size)) : from.width;
            const int height =
                scaled ? std::min(kMaxXcursorSide, scaledSide(from.height, from.nominalSize, size)) : from.height;
            pixels += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        }
        // Checked after each frame; because this pass changes nothing, a false return leaves
        // `cursor` as it was.
        if (images > kMaxXcursorImages || pixels > kMaxXcursorPixels) {
            error = "Every frame at every size is too many or too large images for an X cursor";
            return false;
        }
    }
    for (CursorFrame& frame : cursor.frames) {
        if (frame.images.empty()) continue;
        std::vector<CursorImage> filled;
        for (int size : sizes) {
            const auto own = ownImage(frame, size);
            // A frame's own image of a size is kept as is. Otherwise the nearest original image is
            // scaled, since `filled` is separate and frame.images still holds only the originals.
            filled.push_back(own != frame.images.end() ? *own : scaledTo(imageNearest(frame, size), size));
        }
        // The new image list follows set order, so each frame's images end in ascending nominal
        // size.
        frame.images = std::move(filled);
    }
    return true;
}

std::optional<Bytes> aniFileOfFrames(const CursorFrames& cursor, std::string& error, const PngStorage& png) {
    if (cursor.frames.empty()) {
        error = "The cursor has no frame";
        return std::nullopt;
    }
    // The step count is checked before any cursor file is built.
    if (cursor.frames.size() > kMaxAniSteps) {
        error = "Too many frames for an animated cursor";
        return std::nullopt;
    }
    std::vector<Bytes> frames;
    std::vector<AniStep> steps;
    for (const CursorFrame& frame : cursor.frames) {
        auto bytes = cursorFileOfFrame(frame, error, png);
        if (!bytes) return std::nullopt;
        // Byte-identical cursor files are shared: the search finds an earlier copy or ends.
        const auto known = std::find(frames.begin(), frames.end(), *bytes);
        // The index is taken before the push, so for a new picture it equals the old
        // frames.size(), which the push then makes valid.
        const auto index = static_cast<std::size_t>(known - frames.begin());
        if (known == frames.end()) frames.push_back(std::move(*bytes));
        steps.push_back({index, jiffiesOfMilliseconds(frame.delayMs)});
    }
    // The frame bound applies to distinct pictures, so it can only be checked after duplicates are
    // merged.
    if (frames.size() > kMaxAniFrames) {
        error = "Too many frames for an animated cursor";
        return std::nullopt;
    }
    return timedAniFileBytes(frames, steps);
}

}  // namespace pix
