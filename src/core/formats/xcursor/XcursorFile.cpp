/*
 * Reads and writes X cursor files in memory through libXcursor, after holding each file to the
 * bounds XcursorFile.h sets. checkXcursorContents walks the table of contents and every image
 * header itself, refusing sizes, counts, hot spots, truncated data and image chunks that overlap;
 * every reader calls it before libXcursor runs. The XcursorMemory callbacks let libXcursor read
 * from a span or write into a growing buffer, and addToItsFrame groups each nominal size's images
 * into frames in order. Pixels are converted between the premultiplied form the file holds and the
 * straight form CursorImage holds.
 */
#include "formats/xcursor/XcursorFile.h"
#include "io/FileKind.h"

#include <X11/Xcursor/Xcursor.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace pix {
namespace {

// The file header is four 32-bit words: the word at byte 4 must equal 16 and the one at byte 12
// counts table entries; each entry is three words, type, nominal size and position.
constexpr std::uint32_t kXcursorFileHeaderBytes = 16;
constexpr std::size_t kXcursorTocEntryBytes = 12;
constexpr std::uint32_t kXcursorImageType = 0xfffd0002;
// An image header is nine words: header size, type, nominal size, version, width, height, hot spot
// x and y, and delay; four bytes a pixel follow it.
constexpr std::uint32_t kXcursorImageHeaderBytes = 36;
constexpr std::uint32_t kXcursorImageVersion = 1;

// libXcursor reads and writes through callbacks: this one serves a span, or grows a buffer.
struct XcursorMemory {
    XcursorFile file{};
    std::span<const std::uint8_t> in;
    // Set when writing; then `in` is unused and reads give nothing.
    Bytes* out = nullptr;
    // The one position that reads, writes and seeks share.
    std::size_t at = 0;

    std::size_t size() const { return out ? out->size() : in.size(); }
};

// `closure` is the XcursorMemory itself, set by attachXcursorMemory; it must stay where it is
// while libXcursor uses the file.
XcursorMemory& xcursorMemoryOf(XcursorFile* file) { return *static_cast<XcursorMemory*>(file->closure); }

int xcursorMemoryRead(XcursorFile* file, unsigned char* buffer, int length) {
    XcursorMemory& memory = xcursorMemoryOf(file);
    // Gives 0 at the end of the input or while writing; near the end a read gives only what is
    // left.
    if (length <= 0 || memory.out || memory.at >= memory.in.size()) return 0;
    const std::size_t count = std::min(static_cast<std::size_t>(length), memory.in.size() - memory.at);
    std::memcpy(buffer, memory.in.data() + memory.at, count);
    memory.at += count;
    return static_cast<int>(count);
}

int xcursorMemoryWrite(XcursorFile* file, unsigned char* buffer, int length) {
    XcursorMemory& memory = xcursorMemoryOf(file);
    if (length <= 0 || !memory.out) return 0;
    const auto count = static_cast<std::size_t>(length);
    // Grows the buffer when a write runs past its end, as after a seek beyond it; bytes already
    // there are overwritten in place.
    if (memory.out->size() < memory.at + count) memory.out->resize(memory.at + count);
    std::memcpy(memory.out->data() + memory.at, buffer, count);
    memory.at += count;
    return length;
}

int xcursorMemorySeek(XcursorFile* file, long offset, int whence) {
    XcursorMemory& memory = xcursorMemoryOf(file);
    long base = 0;
    // Any whence other than SEEK_CUR or SEEK_END counts from the start.
    if (whence == SEEK_CUR) base = static_cast<long>(memory.at);
    if (whence == SEEK_END) base = static_cast<long>(memory.size());
    const long target = base + offset;
    // Writing may seek past the end: the next write fills the gap.
    if (target < 0 || (!memory.out && static_cast<std::size_t>(target) > memory.in.size())) return -1;
    memory.at = static_cast<std::size_t>(target);
    return static_cast<int>(target);
}

// Stores the address of `memory`, so it is called once the XcursorMemory is in place; callers keep
// it on their stack for the library call.
void attachXcursorMemory(XcursorMemory& memory) {
    memory.file.closure = &memory;
    memory.file.read = xcursorMemoryRead;
    memory.file.write = xcursorMemoryWrite;
    memory.file.seek = xcursorMemorySeek;
}

// Straight colour to the premultiplied colour X cursors hold, and back.
std::uint32_t xcursorPremultiplied(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    // Rounds to nearest: component 200 at alpha 128 gives (200 * 128 + 127) / 255 = 100.
    const auto scale = [&](int shift) { return (((argb >> shift) & 0xFF) * alpha + 127) / 255 << shift; };
    return alpha << 24 | scale(16) | scale(8) | scale(0);
}

std::uint32_t xcursorStraightened(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0) return 0;
    const auto scale = [&](int shift) {
        // The inverse with rounding, capped at 255: 100 at alpha 128 gives (100 * 255 + 64) / 128
        // = 199, so a round trip may lose a step; alpha 0 gives fully transparent 0.
        return std::min<std::uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift;
    };
    return alpha << 24 | scale(16) | scale(8) | scale(0);
}

// Used for widths, heights and nominal sizes alike: 1 to 256.
bool xcursorSideFits(std::uint32_t side) { return side >= 1 && side <= kMaxXcursorSide; }

// The table of contents and every image header it names, held to our bounds before
// libXcursor sees the file: libXcursor itself would allocate images of 32767 pixels a side.
// Images of one nominal size follow each other as the frames of the animation: the n-th
// image of each size belongs to frame n, whose delay is that of its first image.
void addToItsFrame(CursorFrames& cursor, std::map<int, std::size_t>& framesOfSize, CursorImage image,
                   std::uint32_t delay) {
    // The count of images seen so far of this nominal size is the frame index: sizes in the order
    // 24, 32, 24, 32 give frames 0, 0, 1, 1. A frame is made by the first image to reach it and
    // takes that image's delay.
    const std::size_t frame = framesOfSize[image.nominalSize]++;
    if (frame == cursor.frames.size()) cursor.frames.push_back({delay, {}});
    cursor.frames[frame].images.push_back(std::move(image));
}

// The contents held to our bounds; each image's header goes to `headers`, when given, as a
// frame's image without pixels.
bool checkXcursorContents(std::span<const std::uint8_t> bytes, std::string& error, CursorFrames* headers = nullptr) {
    std::map<int, std::size_t> framesOfSize;
    if (!looksLikeXcursorFile(bytes) || bytes.size() < kXcursorFileHeaderBytes) {
        error = "Not an X cursor file";
        return false;
    }
    if (readU32(bytes, 4) != kXcursorFileHeaderBytes) {
        error = "Invalid X cursor: unsupported file header";
        return false;
    }
    // Capped before it is multiplied by the entry size, so the truncation test below cannot
    // overflow.
    const std::size_t entries = readU32(bytes, 12);
    if (entries > kMaxXcursorTableEntries) {
        error = "Invalid X cursor: too many table entries";
        return false;
    }
    if (bytes.size() < kXcursorFileHeaderBytes + entries * kXcursorTocEntryBytes) {
        error = "Invalid X cursor: the table of contents is truncated";
        return false;
    }
    std::size_t images = 0;
    std::uint64_t pixels = 0;
    // Where each image's chunk begins and ends.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> chunks;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t toc = kXcursorFileHeaderBytes + i * kXcursorTocEntryBytes;
        const std::uint32_t type = readU32(bytes, toc);
        // Entries of other types are skipped without being checked.
        if (type != kXcursorImageType) continue;
        const std::uint32_t nominal = readU32(bytes, toc + 4);
        const std::uint64_t at = readU32(bytes, toc + 8);
        if (++images > kMaxXcursorImages) {
            error = "Invalid X cursor: too many images";
            return false;
        }
        // `at` is 64-bit, so adding the header size cannot wrap.
        if (at + kXcursorImageHeaderBytes > bytes.size()) {
            error = "Invalid X cursor: an image lies outside the file";
            return false;
        }
        const auto field = [&](std::size_t index) { return readU32(bytes, static_cast<std::size_t>(at) + 4 * index); };
        // The header must repeat the table's type and nominal size, with header size 36 and
        // version 1.
        if (field(0) != kXcursorImageHeaderBytes || field(1) != type || field(2) != nominal ||
            field(3) != kXcursorImageVersion) {
            error = "Invalid X cursor: bad image header";
            return false;
        }
        const std::uint32_t width = field(4);
        const std::uint32_t height = field(5);
        if (!xcursorSideFits(width) || !xcursorSideFits(height) || !xcursorSideFits(nominal)) {
            error = "Invalid X cursor: image size out of range";
            return false;
        }
        // libXcursor takes a hot spot on the edge, one past the last pixel.
        if (field(6) > width || field(7) > height) {
            error = "Invalid X cursor: the hot spot lies outside the image";
            return false;
        }
        // At most 256 * 256 pixels, so 4 * area added to a 64-bit position cannot wrap.
        const std::uint64_t area = std::uint64_t{width} * height;
        if (at + kXcursorImageHeaderBytes + 4 * area > bytes.size()) {
            error = "Invalid X cursor: the image data is truncated";
            return false;
        }
        // Summed over all images, so many small images are held to 64 megapixels too.
        pixels += area;
        if (pixels > kMaxXcursorPixels) {
            error = "Invalid X cursor: the images are too large together";
            return false;
        }
        // Each chunk is [start, end) of header and pixels, kept for the overlap test.
        chunks.push_back({at, at + kXcursorImageHeaderBytes + 4 * area});
        // Headers go into frames in table order by the same grouping readXcursorFile uses, with
        // field 8 as the delay.
        if (headers)
            addToItsFrame(*headers, framesOfSize,
                          {static_cast<int>(nominal), static_cast<int>(width), static_cast<int>(height),
                           static_cast<int>(field(6)), static_cast<int>(field(7)), {}},
                          field(8));
    }
    if (images == 0) {
        error = "Invalid X cursor: no image";
        return false;
    }
    // Sorted by start, each chunk must begin at or after the previous one's end: [100, 244) and
    // [200, 344) are refused since 200 < 244, as are two entries naming one position.
    std::sort(chunks.begin(), chunks.end());
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        if (chunks[i].first < chunks[i - 1].second) {
            error = "Invalid X cursor: two images share their bytes";
            return false;
        }
    }
    return true;
}

struct XcursorImagesRelease {
    void operator()(XcursorImages* images) const { XcursorImagesDestroy(images); }
};
struct XcursorCommentsRelease {
    void operator()(XcursorComments* comments) const { XcursorCommentsDestroy(comments); }
};

// width * height words are read from `source.pixels`, as many as libXcursor allocated for the
// image, each straightened.
CursorImage cursorImageOf(const XcursorImage& source) {
    CursorImage image;
    image.nominalSize = static_cast<int>(source.size);
    image.width = static_cast<int>(source.width);
    image.height = static_cast<int>(source.height);
    image.hotspotX = static_cast<int>(source.xhot);
    image.hotspotY = static_cast<int>(source.yhot);
    const std::size_t area = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.argb.resize(area);
    std::transform(source.pixels, source.pixels + area, image.argb.begin(), xcursorStraightened);
    return image;
}

struct XcursorImageRelease {
    void operator()(XcursorImage* image) const { XcursorImageDestroy(image); }
};

}  // namespace

bool looksLikeXcursorFile(std::span<const std::uint8_t> bytes) {
    return fileKindOfBytes(bytes) == FileKind::Xcursor;
}

std::optional<CursorFrames> readXcursorFile(std::span<const std::uint8_t> bytes, std::string& error) {
    // The bounds are checked first, so libXcursor allocates nothing beyond them.
    if (!checkXcursorContents(bytes, error)) return std::nullopt;
    XcursorMemory memory;
    memory.in = bytes;
    attachXcursorMemory(memory);
    const std::unique_ptr<XcursorImages, XcursorImagesRelease> loaded(XcursorXcFileLoadAllImages(&memory.file));
    // A load with no images is refused as well.
    if (!loaded || loaded->nimage <= 0) {
        error = "Invalid X cursor: the images cannot be read";
        return std::nullopt;
    }
    CursorFrames cursor;
    std::map<int, std::size_t> framesOfSize;
    // Images are grouped into frames in the order libXcursor returns them.
    for (int i = 0; i < loaded->nimage; ++i) {
        const XcursorImage& source = *loaded->images[i];
        CursorImage image = cursorImageOf(source);
        addToItsFrame(cursor, framesOfSize, std::move(image), source.delay);
    }
    return cursor;
}

std::optional<CursorFrames> readXcursorHeaders(std::span<const std::uint8_t> bytes, std::string& error) {
    CursorFrames headers;
    if (!checkXcursorContents(bytes, error, &headers)) return std::nullopt;
    return headers;
}

std::optional<std::vector<CursorImage>> xcursorFirstFrameSizes(std::span<const std::uint8_t> bytes,
                                                                std::string& error) {
    if (!checkXcursorContents(bytes, error)) return std::nullopt;
    std::vector<CursorImage> sizes;
    // The table is walked again in file order; the check has already bounded every read. Only the
    // first image of each nominal size is kept, found by a linear search of those kept so far.
    for (std::size_t i = 0; i < readU32(bytes, 12); ++i) {
        const std::size_t toc = kXcursorFileHeaderBytes + i * kXcursorTocEntryBytes;
        const auto nominal = static_cast<int>(readU32(bytes, toc + 4));
        if (readU32(bytes, toc) != kXcursorImageType ||
            std::ranges::any_of(sizes, [&](const CursorImage& image) { return image.nominalSize == nominal; }))
            continue;
        const std::size_t at = readU32(bytes, toc + 8);
        // Fields 4 to 7: width, height and the hot spot.
        const auto field = [&](std::size_t index) { return static_cast<int>(readU32(bytes, at + 4 * index)); };
        sizes.push_back({nominal, field(4), field(5), field(6), field(7), {}});
    }
    return sizes;
}

std::optional<CursorImage> readXcursorFirstImage(std::span<const std::uint8_t> bytes, int nominalSize,
                                                 std::string& error) {
    if (!checkXcursorContents(bytes, error)) return std::nullopt;
    XcursorMemory memory;
    memory.in = bytes;
    attachXcursorMemory(memory);
    // libXcursor takes the first image of the nominal size nearest the one asked for.
    const std::unique_ptr<XcursorImage, XcursorImageRelease> loaded(XcursorXcFileLoadImage(&memory.file, nominalSize));
    // A near size is refused: asking for a size the file lacks gives an error, not another size.
    if (!loaded || static_cast<int>(loaded->size) != nominalSize) {
        error = "Invalid X cursor: the image cannot be read";
        return std::nullopt;
    }
    return cursorImageOf(*loaded);
}

std::optional<CursorFrame> readXcursorFirstFrame(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto headers = readXcursorHeaders(bytes, error);
    if (!headers) return std::nullopt;
    // front() has something to give: the check refuses a file with no image, so the first frame
    // holds at least one.
    CursorFrame frame{headers->frames.front().delayMs, {}};
    // libXcursor reads the first image of each size alone: the later frames stay in the file.
    for (const CursorImage& size : headers->frames.front().images) {
        // Each call checks the file again and has libXcursor load that size's first image.
        auto image = readXcursorFirstImage(bytes, size.nominalSize, error);
        if (!image) return std::nullopt;
        frame.images.push_back(std::move(*image));
    }
    return frame;
}

std::optional<Bytes> xcursorFileBytes(const CursorFrames& cursor, std::string& error) {
    std::size_t count = 0;
    std::uint64_t pixels = 0;
    for (const CursorFrame& frame : cursor.frames) {
        if (frame.images.empty()) {
            error = "A frame has no image";
            return std::nullopt;
        }
        for (const CursorImage& image : frame.images) {
            // A negative side turns into a huge unsigned value and fails xcursorSideFits; argb
            // must hold exactly width * height pixels.
            if (!xcursorSideFits(static_cast<std::uint32_t>(image.width)) ||
                !xcursorSideFits(static_cast<std::uint32_t>(image.height)) ||
                !xcursorSideFits(static_cast<std::uint32_t>(image.nominalSize)) ||
                image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
                error = "An image is larger than " + std::to_string(kMaxXcursorSide) + " pixels a side or empty";
                return std::nullopt;
            }
            // The reading rule for edges: a hot spot equal to the width or height passes.
            if (image.hotspotX < 0 || image.hotspotY < 0 || image.hotspotX > image.width ||
                image.hotspotY > image.height) {
                error = "A hot spot lies outside its image";
                return std::nullopt;
            }
            ++count;
            pixels += image.argb.size();
        }
    }
    // The reading bounds on image count and total pixels apply here; exceeding either gives the
    // "too many images" sentence.
    if (count == 0 || count > kMaxXcursorImages || pixels > kMaxXcursorPixels) {
        error = count == 0 ? "The cursor has no image" : "The cursor has too many images for an X cursor file";
        return std::nullopt;
    }

    // Room for `count` images, with nimage counting those filled in.
    const std::unique_ptr<XcursorImages, XcursorImagesRelease> images(XcursorImagesCreate(static_cast<int>(count)));
    const std::unique_ptr<XcursorComments, XcursorCommentsRelease> comments(XcursorCommentsCreate(0));
    if (!images || !comments) {
        error = "Out of memory";
        return std::nullopt;
    }
    for (const CursorFrame& frame : cursor.frames) {
        for (const CursorImage& image : frame.images) {
            XcursorImage* made = XcursorImageCreate(image.width, image.height);
            if (!made) {
                error = "Out of memory";
                return std::nullopt;
            }
            // Counted into the set as soon as it exists, so releasing the set on a later failure
            // frees it too.
            images->images[images->nimage++] = made;
            made->size = static_cast<XcursorDim>(image.nominalSize);
            made->xhot = static_cast<XcursorDim>(image.hotspotX);
            made->yhot = static_cast<XcursorDim>(image.hotspotY);
            made->delay = frame.delayMs;
            // Converted to premultiplied into the width * height words XcursorImageCreate
            // allocated.
            std::transform(image.argb.begin(), image.argb.end(), made->pixels, xcursorPremultiplied);
        }
    }
    Bytes out;
    XcursorMemory memory;
    memory.out = &out;
    attachXcursorMemory(memory);
    // The comment set is empty; the file is written through the memory callbacks into `out`.
    if (!XcursorXcFileSave(&memory.file, comments.get(), images.get())) {
        error = "The X cursor file cannot be made";
        return std::nullopt;
    }
    return out;
}

}  // namespace pix
