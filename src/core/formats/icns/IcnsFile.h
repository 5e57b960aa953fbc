#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/IconDocument.h"
#include "io/ImageSize.h"
#include "ports/PictureDecoder.h"
#include "ports/PictureEncoder.h"

namespace pix {

// Bounds that keep a small hostile file cheap: a full set of sizes is a dozen images and
// under 2 M pixels.
constexpr std::size_t kMaxIcnsImages = 256;
constexpr std::int64_t kMaxIcnsPixels = 8 * 1024 * 1024;

struct IcnsFileRead {
    IconDocument document;
    // Image entries that could not be read and are not in the document, and why the first failed.
    std::size_t passedOver = 0;
    std::string firstProblem;
};

// The bytes looksLikeIcnsFile needs of a file's start.
constexpr std::size_t kIcnsHeadBytes = 8;

// True when the bytes begin as an .icns file.
bool looksLikeIcnsFile(std::span<const std::uint8_t> bytes);

// Every image of an .icns file in file order: PNG entries through `pngDecoder` (may be
// null: they are then passed over) keep PNG storage and their bytes; JPEG 2000 entries
// through OpenJPEG; ARGB and 24-bit run-length entries with their 8-bit masks as 32-bit
// images (24-bit without a mask); 1-bit entries with their masks as 1-bit images. Other
// chunks (table of contents, version, name, types not read) are stepped over. A chunk
// whose length is impossible or runs past the file ends the walk; the entries before it
// stay. Nothing, with a description in `error`, when the bytes are no .icns, hold over
// kMaxIcnsImages image entries or claim over kMaxIcnsPixels pixels in all (counted from
// the entry types before any pixel is decoded), or no image can be read.
std::optional<IcnsFileRead> readIcnsDocument(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                             const PictureDecoder* pngDecoder, std::string& error);

// Every chunk of an .icns as its header and first bytes tell, nothing decoded: for --info.
struct IcnsEntryInfo {
    std::string code;
    int width = 0;  // 0 for chunks that hold no image
    int height = 0;
    std::string content;  // "PNG", "JPEG 2000", "ARGB", "24 bits", "8-bit mask", "1 bit with a mask", "table of contents", "not an image"
    std::size_t bytes = 0;
};
struct IcnsListing {
    std::vector<IcnsEntryInfo> entries;
    std::string problem;  // a chunk that runs past the file ended the walk
};
std::optional<IcnsListing> listIcnsEntries(std::span<const std::uint8_t> bytes, std::string& error);

struct IcnsFileWrite {
    std::vector<std::uint8_t> bytes;
    // Images of a size the file cannot hold (or a third of one size), in document order.
    std::vector<ImageSize> leftOut;
};

// The document as an .icns file: a table of contents as current systems write, then every
// square image of 16, 32, 48 and 128 as a run-length entry with its 8-bit mask, of 64,
// 256, 512 and 1024 as a PNG entry; a second image of 32, 256 or 512 as a PNG entry for
// the double of half its side, of 64 or 128 as their other PNG entry. An untouched PNG
// image goes out as the bytes it was read with.
// Nothing, with a description in `error`, when no image has a size the file holds or a
// PNG cannot be encoded.
std::optional<IcnsFileWrite> writeIcnsDocument(const IconDocument& document, const PictureEncoder* pngEncoder,
                                               std::string& error);

}  // namespace pix
