/*
 * Lists the directory of an .ico or .cur file without decoding pixels. Each entry's size comes
 * from the image's own header where iconEntrySize finds one, a cursor's hotspot comes from the
 * directory, and the depth and PNG flag come from the image data.
 */
#include "formats/ico/IconEntries.h"

#include <algorithm>

#include "io/Bytes.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconEntryCodec.h"

namespace pix {

namespace {
constexpr std::uint32_t kCursorDirectoryType = 2;
constexpr std::uint8_t kPngSignature[4] = {0x89, 'P', 'N', 'G'};

// The bit count of the image data itself, which readers trust over the directory's.
int imageDepth(std::span<const std::uint8_t> file, std::uint32_t offset, std::uint32_t size, int directoryDepth,
               bool& png) {
    // An entry pointing outside the file keeps the directory's depth and leaves `png` unchanged.
    if (offset >= file.size() || size > file.size() - offset) return directoryDepth;
    const auto data = file.subspan(offset, size);
    png = data.size() >= 4 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
    if (png) return 32;
    // 16 bytes reach the bit count field at offset 14 of a bitmap info header.
    return data.size() >= 16 ? static_cast<int>(readU16(data, 14)) : directoryDepth;
}

}  // namespace

std::optional<IconDirectoryInfo> readIconDirectory(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!looksLikeIconFile(bytes)) {
        error = "not an icon or cursor file";
        return std::nullopt;
    }
    const std::size_t count = readU16(bytes, 4);
    // The count comes from the file, up to 65535, and every entry must fit before any entry is
    // read.
    if (bytes.size() < kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize) {
        error = "the icon directory is truncated";
        return std::nullopt;
    }
    IconDirectoryInfo info;
    info.cursor = readU16(bytes, 2) == kCursorDirectoryType;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kIconDirectoryHeaderSize + i * kIconDirectoryEntrySize;
        IconEntryInfo entry;
        // The size the reader takes: the image's own header, which real cursors often
        // contradict in the directory (half the height); the directory's when it has none.
        const auto size = iconEntrySize(bytes, i);
        // A directory byte of 0 stands for 256.
        entry.width = size ? size->width : bytes[at] == 0 ? 256 : bytes[at];
        entry.height = size ? size->height : bytes[at + 1] == 0 ? 256 : bytes[at + 1];
        // An icon keeps planes and bit count in these two fields, and a cursor keeps its hotspot
        // there.
        const int planesOrX = static_cast<int>(readU16(bytes, at + 4));
        const int bitsOrY = static_cast<int>(readU16(bytes, at + 6));
        if (info.cursor) {
            entry.hotspotX = planesOrX;
            entry.hotspotY = bitsOrY;
        }
        // A cursor passes 0 as the directory's depth because its bit count field holds the
        // hotspot.
        entry.depth = imageDepth(bytes, readU32(bytes, at + 12), readU32(bytes, at + 8), info.cursor ? 0 : bitsOrY,
                                 entry.png);
        info.entries.push_back(entry);
    }
    return info;
}

}  // namespace pix
