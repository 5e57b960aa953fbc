#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "canvas/Image.h"
#include "document/Palette.h"
#include "document/Rgba.h"

namespace pix {

// How an image is kept in an icon or cursor file.
enum class IconStorage { Bitmap, Png };

struct CursorHotspot {
    int x = 0;
    int y = 0;
    bool operator==(const CursorHotspot&) const = default;
};

// The bytes an image had in the file it was read from. They go back out unchanged while
// the image is untouched, so an opened file saves as it was.
class StoredEntry {
public:
    StoredEntry(std::shared_ptr<const std::vector<std::uint8_t>> file, std::size_t offset, std::size_t size)
        : file_(std::move(file)), offset_(offset), size_(size) {}
    std::span<const std::uint8_t> bytes() const { return std::span(*file_).subspan(offset_, size_); }
    bool sameAs(const StoredEntry& other) const {
        return file_ == other.file_ && offset_ == other.offset_ && size_ == other.size_;
    }

private:
    // Shared by every image of the file: entries that overlap cost nothing more.
    std::shared_ptr<const std::vector<std::uint8_t>> file_;
    std::size_t offset_;
    std::size_t size_;
};

// One image of an icon or cursor: 1 to 1024 pixels a side (an .ico or .cur holds up to
// 256, an .icns up to 1024), its bit depth (1, 4, 8, 24 or 32; always 32 for PNG storage)
// and, in a cursor, its hot spot. Copies share their pixels
// until one is given new ones, so the history's copy of the document costs nothing more.
class IconImage {
public:
    static constexpr int kMaxSide = 1024;
    // The largest side of an image in an .ico or .cur file.
    static constexpr int kMaxIconFileSide = 256;
    static bool validSize(int width, int height, int maxSide = kMaxSide) {
        return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide;
    }
    static bool validDepth(int depth) { return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32; }
    // The storage a new image of this size and depth gets: PNG from 256 x 256 at 32 bits.
    static IconStorage defaultStorage(int width, int height, int depth) {
        return width >= kMaxIconFileSide && height >= kMaxIconFileSide && depth == 32 ? IconStorage::Png
                                                                                      : IconStorage::Bitmap;
    }

    explicit IconImage(RgbaImage pixels, int depth = 32, IconStorage storage = IconStorage::Bitmap)
        : pixels_(std::make_shared<const RgbaImage>(std::move(pixels))),
          depth_(storage == IconStorage::Png ? 32 : depth),
          storage_(storage) {}
    // A move copies, so that no image is ever left without pixels.
    IconImage(const IconImage&) = default;
    IconImage& operator=(const IconImage&) = default;

    // A picture of the editor's kind: pixels of `transparent` (and kNoColor) become fully
    // see-through; the others keep their alpha at 32 bits and are opaque below (less than
    // half opaque is see-through).
    static IconImage fromImage(const Image& image, Color transparent, int depth,
                               IconStorage storage = IconStorage::Bitmap);
    // The picture back for the editor: kNoColor where the image is less than half opaque.
    Image toImage() const;
    // Every pixel with its own alpha: kNoColor where fully see-through.
    Image toImageWithAlpha() const;
    // A 32-bit image holds an alpha per pixel; below that a pixel is opaque or see-through.
    bool keepsAlpha() const { return depth_ == 32; }

    int width() const { return pixels_->width; }
    int height() const { return pixels_->height; }
    int depth() const { return depth_; }
    IconStorage storage() const { return storage_; }
    const RgbaImage& pixels() const { return *pixels_; }
    // The pixels as shared: a view may hold them without a copy; they never change.
    const std::shared_ptr<const RgbaImage>& sharedPixels() const { return pixels_; }

    // Every change of pixels, depth or storage lets go of the stored bytes; a change of depth
    // or storage lets go of the image's own palette too.
    void setPixels(RgbaImage pixels) {
        pixels_ = std::make_shared<const RgbaImage>(std::move(pixels));
        stored_.reset();
    }
    void setDepth(int depth) {
        depth_ = storage_ == IconStorage::Png ? 32 : depth;
        stored_.reset();
        palette_.reset();
    }
    void setStorage(IconStorage storage) {
        storage_ = storage;
        if (storage == IconStorage::Png) depth_ = 32;
        stored_.reset();
        if (storage == IconStorage::Png) palette_.reset();
    }

    // The colour table an indexed image (1, 4 or 8 bits) was read with: its pixels are its
    // colours, and a colour drawn into it takes one of them (or a free entry). Null for an
    // image without one, which is written with the standard table of its depth.
    const std::shared_ptr<const Palette>& ownPalette() const { return palette_; }
    void setOwnPalette(std::shared_ptr<const Palette> palette) {
        const bool fits = palette && !palette->empty() && palette->size() <= paletteCapacity();
        palette_ = fits ? std::move(palette) : nullptr;
    }
    // The most colours a table of this image's depth holds: 2, 16 or 256; 0 above 8 bits.
    std::size_t paletteCapacity() const { return depth_ <= 8 ? std::size_t{1} << depth_ : 0; }

    const std::optional<StoredEntry>& stored() const { return stored_; }
    void keepStored(StoredEntry entry) { stored_ = std::move(entry); }

    // Used when the document is a cursor; not part of the image bytes.
    CursorHotspot hotspot;
    // The size an X cursor's image answers (XCURSOR_SIZE); 0 for the image's own side.
    int nominalSize = 0;
    int nominalOrSide() const { return nominalSize > 0 ? nominalSize : std::max(width(), height()); }

private:
    std::shared_ptr<const RgbaImage> pixels_;
    int depth_;
    IconStorage storage_;
    std::optional<StoredEntry> stored_;
    std::shared_ptr<const Palette> palette_;
};

// A colour of the editor's picture as a pixel of an image (keeping alpha or not).
Rgba rgbaOfColor(Color c, Color transparent, bool keepsAlpha);

}  // namespace pix
