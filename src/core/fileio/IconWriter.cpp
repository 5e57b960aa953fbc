/*
 * Writes an icon file holding one image at 1, 4, 8 or 24 bits per pixel, and returns empty bytes
 * when the image is empty or too large or the depth is unsupported. Every file follows the layout
 * appendHeaders starts: the directory with its single entry, a 40-byte bitmap header, a palette
 * for indexed depths, then colour rows and a 1-bit transparency mask, both bottom-up.
 * writeIconFile chooses the path by depth. At 24 bits it first builds a black-and-white mask image
 * and hands both images to writeTrueColorIcon.
 */
#include "fileio/IconWriter.h"

#include <unordered_map>

#include "fileio/IconPalette.h"

namespace pix {
namespace {

// Six bytes of directory header plus one 16-byte entry, so the image data always begins right
// after them.
constexpr std::uint32_t kDirectorySize = 22;
constexpr std::uint32_t kInfoHeaderSize = 40;

struct EntryFields {
    int colorCount;
    int planes;
    int bitCount;
};

// The directory entry values each depth has always carried (4 and 8 bits leave planes and bit count at 0).
EntryFields entryFieldsFor(int depth) {
    switch (depth) {
        case 1: return {0, 1, 1};
        case 4: return {16, 0, 0};
        case 8: return {0, 0, 0};
        default: return {0, 1, 24};
    }
}

bool iconSizeFits(const Image& image) {
    return !image.empty() && image.width <= kMaxIconSide && image.height <= kMaxIconSide;
}

// `pixelBytes` counts colour rows and mask together; the entry's size adds the info header and
// palette to them.
void appendHeaders(Bytes& out, const Image& image, int depth, std::uint32_t paletteBytes, std::uint32_t pixelBytes) {
    const EntryFields entry = entryFieldsFor(depth);
    const auto w = static_cast<std::uint32_t>(image.width);
    const auto h = static_cast<std::uint32_t>(image.height);
    appendU16(out, 0);
    appendU16(out, 1);
    appendU16(out, 1);
    out.push_back(static_cast<std::uint8_t>(w));
    out.push_back(static_cast<std::uint8_t>(h));
    out.push_back(static_cast<std::uint8_t>(entry.colorCount));
    out.push_back(0);
    appendU16(out, entry.planes);
    appendU16(out, entry.bitCount);
    appendU32(out, kInfoHeaderSize + paletteBytes + pixelBytes);
    appendU32(out, kDirectorySize);

    appendU32(out, kInfoHeaderSize);
    appendU32(out, w);
    // The bitmap header counts the colour rows and mask rows as one stacked bitmap, hence twice
    // the height.
    appendU32(out, 2 * h);
    appendU16(out, 1);
    appendU16(out, depth);
    // No compression; the image size field carries the colour and mask bytes.
    appendU32(out, 0);
    appendU32(out, pixelBytes);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, depth == 8 ? 256 : 0);
    appendU32(out, 0);
}

// Rows bottom-up, `bits` per pixel packed from the most significant bit, zero padded.
template <typename ValueAt>
void appendPackedRows(Bytes& out, int width, int height, int bits, ValueAt valueAt) {
    // Each row starts zeroed so pixels can be ORed in; a value wider than `bits` would spill into
    // its neighbours.
    const std::size_t stride = rowStride(width, bits);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            // Pixels fill each byte from its high bits: at 4 bits x = 0 shifts by 4 and x = 1 by
            // 0; at 1 bit x = 3 lands in byte 0 shifted by 4.
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            out[rowStart + bit / 8] |= static_cast<std::uint8_t>(valueAt(x, y) << shift);
        }
    }
}

template <typename IsTransparent>
void appendMaskRows(Bytes& out, int width, int height, IsTransparent isTransparent) {
    // A set mask bit marks a transparent pixel.
    appendPackedRows(out, width, height, 1, [&](int x, int y) { return isTransparent(x, y) ? 1 : 0; });
}

Bytes writeIndexedIcon(const Image& image, int depth, Color transparent) {
    const std::vector<Color>& palette = iconPalette(depth);
    const auto paletteBytes = static_cast<std::uint32_t>(4 * palette.size());
    const auto colorBytes = static_cast<std::uint32_t>(rowStride(image.width, depth) * image.height);
    const auto maskBytes = static_cast<std::uint32_t>(rowStride(image.width, 1) * image.height);

    Bytes out;
    out.reserve(kDirectorySize + kInfoHeaderSize + paletteBytes + colorBytes + maskBytes);
    appendHeaders(out, image, depth, paletteBytes, colorBytes + maskBytes);
    for (Color c : palette) {
        out.push_back(static_cast<std::uint8_t>(blueOf(c)));
        out.push_back(static_cast<std::uint8_t>(greenOf(c)));
        out.push_back(static_cast<std::uint8_t>(redOf(c)));
        out.push_back(0);
    }
    // Icons repeat few colours: against the large palette each is matched once.
    std::unordered_map<Color, int> indexOf;
    appendPackedRows(out, image.width, image.height, depth, [&](int x, int y) {
        Color c = image.at(x, y);
        // Transparent pixels are stored as black, hidden under their set mask bit.
        if (c == transparent) c = kBlack;
        // With 16 or fewer entries the nearest-colour search is cheap enough to run for every
        // pixel.
        if (palette.size() <= 16) return nearestPaletteIndex(palette, c);
        // try_emplace inserts a placeholder only on a colour's first sight, and `added` then
        // triggers the one real search.
        const auto [entry, added] = indexOf.try_emplace(c, 0);
        if (added) entry->second = nearestPaletteIndex(palette, c);
        return entry->second;
    });
    appendMaskRows(out, image.width, image.height, [&](int x, int y) { return image.at(x, y) == transparent; });
    return out;
}

}  // namespace

Bytes writeTrueColorIcon(const Image& color, const Image& mask) {
    // An empty or oversized image, or a mask whose size differs from the colour image, yields
    // empty bytes.
    if (!iconSizeFits(color) || color.width != mask.width || color.height != mask.height) return {};
    const std::size_t stride = rowStride(color.width, 24);
    const auto colorBytes = static_cast<std::uint32_t>(stride * color.height);
    const auto maskBytes = static_cast<std::uint32_t>(rowStride(color.width, 1) * color.height);
    // In the mask image white means transparent; any other colour is opaque.
    const auto isTransparent = [&](int x, int y) { return mask.at(x, y) == kWhite; };

    Bytes out;
    out.reserve(kDirectorySize + kInfoHeaderSize + colorBytes + maskBytes);
    appendHeaders(out, color, 24, 0, colorBytes + maskBytes);
    for (int y = color.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < color.width; ++x) {
            // Transparent pixels are written black, as in indexed icons.
            const Color c = isTransparent(x, y) ? kBlack : color.at(x, y);
            out.push_back(static_cast<std::uint8_t>(blueOf(c)));
            out.push_back(static_cast<std::uint8_t>(greenOf(c)));
            out.push_back(static_cast<std::uint8_t>(redOf(c)));
        }
        // Pads the three-bytes-per-pixel row with zeros up to the stride.
        out.resize(rowStart + stride, 0);
    }
    appendMaskRows(out, color.width, color.height, isTransparent);
    return out;
}

Bytes writeIconFile(const Image& image, int depth, Color transparent) {
    if (!iconSizeFits(image)) return {};
    switch (depth) {
        case 1:
        case 4:
        case 8: return writeIndexedIcon(image, depth, transparent);
        case 24: {
            // The mask starts fully opaque (black) and turns white exactly where the image holds
            // `transparent`.
            Image mask(image.width, image.height, kBlack);
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    if (image.at(x, y) == transparent) mask.set(x, y, kWhite);
            return writeTrueColorIcon(image, mask);
        }
        // Other depths are not written and give empty bytes.
        default: return {};
    }
}

}  // namespace pix
