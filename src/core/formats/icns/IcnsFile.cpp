/*
 * Reads, lists and writes Apple .icns files, whose header and chunks all use a four-letter code
 * and a big-endian 32-bit length. Reading and listing both start with walkIcnsChunks, which splits
 * the file into chunks that each carry a code, an entry type and a data span. Reading sets the
 * 8-bit mask chunks aside by code and checks the image count and the claimed pixel total before
 * any decoding. It then decodes each image chunk together with its partner mask. Writing gives
 * each square image an entry type by its side and its order, encodes it as a run-length colour
 * chunk plus a mask or as PNG, and lays out the magic, the total length, a table of contents and
 * the entries.
 */
#include "formats/icns/IcnsFile.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "formats/icns/IcnsEntryCodec.h"
#include "formats/icns/IcnsEntryTypes.h"
#include "formats/icns/Jpeg2000Reading.h"
#include "io/FileKind.h"

namespace pix {
namespace {

constexpr std::uint8_t kIcnsMagic[] = {'i', 'c', 'n', 's'};
constexpr char kTableOfContents[4] = {'T', 'O', 'C', ' '};
// The file header and every chunk's header: four letters and a length.
constexpr std::size_t kIcnsHeaderBytes = 8;

// Reads a big-endian 32-bit field at `at`, so the caller must already know that four bytes remain.
// For the bytes 00 00 01 08 the result is 264.
std::uint32_t icnsField(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// Writes only the low 32 bits of `value`, most significant byte first, matching what icnsField
// reads back.
void appendIcnsField(std::vector<std::uint8_t>& out, std::size_t value) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// `type` is empty for codes that icnsEntryType does not know, such as the table of contents.
struct IcnsChunk {
    std::string code;
    std::optional<IcnsEntryType> type;
    std::size_t offset;  // of the data, after the chunk's header
    // The data bytes only: the chunk's length field minus its 8-byte header.
    std::size_t size;
};

struct IcnsChunks {
    std::vector<IcnsChunk> all;
    // Empty unless the walk stopped at a chunk that did not fit.
    std::string problem;
};

// Every chunk inside the length the header gives and the file holds; a chunk that does
// not fit ends the walk with a problem.
IcnsChunks walkIcnsChunks(std::span<const std::uint8_t> file) {
    IcnsChunks chunks;
    // Stops at the smaller of the real size and the header's declared total. A header claiming
    // more than the file holds therefore sends no read past the file, and bytes after a smaller
    // declared total are never walked.
    const std::size_t end = std::min<std::size_t>(file.size(), icnsField(file, 4));
    std::size_t at = kIcnsHeaderBytes;
    // Fewer than 8 bytes left cannot hold a chunk header, so the walk ends there without a
    // problem.
    while (at + kIcnsHeaderBytes <= end) {
        const std::size_t length = icnsField(file, at + 4);
        std::string code(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + 4));
        // A length under 8 would not cover the chunk's own header, and a length of 0 would never
        // advance `at`. Comparing against end - at avoids overflowing at + length. For example,
        // with at 8, end 100 and length 200, the test 200 > 92 fails the chunk.
        if (length < kIcnsHeaderBytes || length > end - at) {
            chunks.problem = "Invalid icns: the entry " + code + " runs past the end of the file";
            break;
        }
        chunks.all.push_back({std::move(code), icnsEntryType(file.data() + at), at + kIcnsHeaderBytes,
                              length - kIcnsHeaderBytes});
        at += length;
    }
    return chunks;
}

// Mask chunks are only paired with images, never decoded alone, and untyped chunks are neither
// images nor masks.
bool isImageChunk(const IcnsChunk& chunk) { return chunk.type && chunk.type->form != IcnsEntryForm::AlphaMask; }

// Untyped chunks and mask forms are labelled by code and form. Other typed chunks are labelled by
// their first bytes, so an ARGB-form entry that holds PNG is listed as PNG.
std::string contentOf(const IcnsChunk& chunk, std::span<const std::uint8_t> data) {
    if (!chunk.type) return chunk.code == std::string(kTableOfContents, 4) ? "table of contents" : "not an image";
    switch (chunk.type->form) {
    case IcnsEntryForm::AlphaMask: return "8-bit mask";
    case IcnsEntryForm::MonoAndMask: return "1 bit with a mask";
    default: break;
    }
    if (looksLikePng(data)) return "PNG";
    if (looksLikeJpeg2000(data)) return "JPEG 2000";
    if (chunk.type->form == IcnsEntryForm::Argb) return "ARGB";
    if (chunk.type->form == IcnsEntryForm::Rgb) return "24 bits";
    return "unknown content";
}

struct IcnsPlacedImage {
    IcnsEntryType type;
    const IconImage* image;
};

// The entry each image of the document goes into, in document order; the rest are left out.
std::vector<IcnsPlacedImage> placeIcnsImages(const IconDocument& document, std::vector<ImageSize>& leftOut) {
    std::vector<IcnsPlacedImage> placed;
    // How many images of each side have been given a type so far, in document order.
    std::map<int, int> takenOfSide;
    for (const IconImage& image : document.images) {
        const int side = image.width();
        std::optional<IcnsEntryType> type;
        // A non-square image gets no type and goes to leftOut.
        if (image.height() == side) {
            const int taken = takenOfSide[side]++;
            const IcnsSideTypes types = icnsTypesForSide(side);
            // With three 32x32 images, the first takes types.first, the second types.second and
            // the third is left out. A side that icnsTypesForSide has no type for is left out on
            // its first image.
            type = taken == 0 ? types.first : taken == 1 ? types.second : std::nullopt;
        }
        if (type)
            placed.push_back({*type, &image});
        else
            leftOut.push_back({image.width(), image.height()});
    }
    return placed;
}

// The length field counts the 8 header bytes as well as the data, as walkIcnsChunks expects.
void appendIcnsChunk(std::vector<std::uint8_t>& out, std::span<const char, 4> code, std::span<const std::uint8_t> data) {
    out.insert(out.end(), code.begin(), code.end());
    appendIcnsField(out, kIcnsHeaderBytes + data.size());
    out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

bool looksLikeIcnsFile(std::span<const std::uint8_t> bytes) {
    // The size test also guarantees that walkIcnsChunks can read the total-length field at offset
    // 4.
    return bytes.size() >= kIcnsHeaderBytes && fileKindOfBytes(bytes) == FileKind::Icns;
}

std::optional<IcnsFileRead> readIcnsDocument(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                             const PictureDecoder* pngDecoder, std::string& error) {
    // The shared buffer is passed on so that PNG entries can keep a StoredEntry into it after this
    // call returns.
    const std::span<const std::uint8_t> file(*bytes);
    if (!looksLikeIcnsFile(file)) {
        error = "Invalid icns: not an .icns file";
        return std::nullopt;
    }
    const IcnsChunks chunks = walkIcnsChunks(file);
    std::vector<const IcnsChunk*> images;
    // try_emplace keeps the first chunk of a code, so later duplicates of a mask are ignored.
    std::map<std::string, std::span<const std::uint8_t>> masks;  // the first of each code
    for (const IcnsChunk& chunk : chunks.all) {
        if (isImageChunk(chunk))
            images.push_back(&chunk);
        else if (chunk.type)
            masks.try_emplace(chunk.code, file.subspan(chunk.offset, chunk.size));
    }
    if (images.size() > kMaxIcnsImages) {
        error = "Invalid icns: " + std::to_string(images.size()) + " images, more than " +
                std::to_string(kMaxIcnsImages) + " are not read";
        return std::nullopt;
    }
    std::int64_t pixels = 0;
    // Counts from the entry types, not from decoded data, in 64 bits. A 1024x1024 entry counts
    // 1,048,576, so eight such entries reach kMaxIcnsPixels exactly and a ninth is refused.
    for (const IcnsChunk* entry : images) pixels += std::int64_t{entry->type->width} * entry->type->height;
    if (pixels > kMaxIcnsPixels) {
        error = "Invalid icns: its images hold " + std::to_string(pixels) + " pixels in all, more than " +
                std::to_string(kMaxIcnsPixels) + " are not read";
        return std::nullopt;
    }

    IcnsFileRead read;
    read.document.kind = IconKind::Icon;
    for (const IcnsChunk* entry : images) {
        std::optional<std::span<const std::uint8_t>> mask;
        // Rgb and mask types have partners. When the partner's chunk is absent, `mask` stays empty
        // and decodeIcnsEntry is left to handle the entry without it.
        if (const auto partner = icnsPartnerOf(*entry->type)) {
            const auto found = masks.find(partner->name());
            if (found != masks.end()) mask = found->second;
        }
        const auto data = file.subspan(entry->offset, entry->size);
        std::string problem;
        auto image = decodeIcnsEntry(*entry->type, data, mask, pngDecoder, problem);
        if (!image) {
            // Each failed entry is counted and skipped, and only the first failure's text is kept.
            if (read.passedOver++ == 0) read.firstProblem = "Invalid icns: " + problem;
            continue;
        }
        // A PNG entry keeps its original bytes in the shared buffer, which lets writeIcnsDocument
        // copy an untouched image out as it was read.
        if (looksLikePng(data)) image->keepStored(StoredEntry(bytes, entry->offset, entry->size));
        read.document.images.push_back(std::move(*image));
    }
    if (read.document.images.empty()) {
        // The error is the first decode failure if there was one, otherwise the walk's problem,
        // otherwise a plain no-image message.
        error = !read.firstProblem.empty() ? read.firstProblem
                : !chunks.problem.empty()  ? chunks.problem
                                           : "Invalid icns: the file holds no image";
        return std::nullopt;
    }
    // A file whose walk stopped early but gave images still reads. The walk problem counts as one
    // more passed-over item and becomes firstProblem only when no entry failed to decode.
    if (!chunks.problem.empty() && read.passedOver++ == 0) read.firstProblem = chunks.problem;
    return read;
}

std::optional<IcnsListing> listIcnsEntries(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!looksLikeIcnsFile(bytes)) {
        error = "Invalid icns: not an .icns file";
        return std::nullopt;
    }
    const IcnsChunks chunks = walkIcnsChunks(bytes);
    IcnsListing listing;
    listing.problem = chunks.problem;
    for (const IcnsChunk& chunk : chunks.all) {
        // Untyped chunks list as 0 by 0.
        const int width = chunk.type ? chunk.type->width : 0;
        const int height = chunk.type ? chunk.type->height : 0;
        listing.entries.push_back({chunk.code, width, height, contentOf(chunk, bytes.subspan(chunk.offset, chunk.size)),
                                   chunk.size});
    }
    return listing;
}

std::optional<IcnsFileWrite> writeIcnsDocument(const IconDocument& document, const PictureEncoder* pngEncoder,
                                               std::string& error) {
    IcnsFileWrite written;
    // Images that get no entry type are appended to written.leftOut here, and they stay there even
    // on success.
    const std::vector<IcnsPlacedImage> placed = placeIcnsImages(document, written.leftOut);
    if (placed.empty()) {
        error = "no image is 16, 32, 48, 64, 128, 256, 512 or 1024 pixels square, the sizes an .icns holds";
        return std::nullopt;
    }
    std::vector<std::pair<std::array<char, 4>, std::vector<std::uint8_t>>> entries;
    for (const IcnsPlacedImage& p : placed) {
        const IconImage& image = *p.image;
        // Rgb types become two chunks, the colour planes and then the partner mask, as
        // encodeIcnsRgbEntry splits them.
        if (p.type.form == IcnsEntryForm::Rgb) {
            IcnsRgbEntry rgb = encodeIcnsRgbEntry(p.type, image.pixels());
            entries.emplace_back(p.type.code, std::move(rgb.colour));
            entries.emplace_back(icnsPartnerOf(p.type)->code, std::move(rgb.mask));
            continue;
        }
        // Stored PNG bytes are copied unchanged only when the image's storage is still PNG and the
        // bytes really start as PNG.
        if (image.stored() && image.storage() == IconStorage::Png && looksLikePng(image.stored()->bytes())) {
            const auto stored = image.stored()->bytes();
            entries.emplace_back(p.type.code, std::vector<std::uint8_t>(stored.begin(), stored.end()));
            continue;
        }
        // A null encoder is an error only once an image actually needs encoding.
        if (pngEncoder == nullptr) {
            error = "PNG images cannot be written here";
            return std::nullopt;
        }
        auto png = pngEncoder->encodePng(image.pixels(), error);
        if (!png) return std::nullopt;
        entries.emplace_back(p.type.code, std::move(*png));
    }

    // The table of contents repeats each entry's code and full chunk length, in the same order as
    // the chunks that follow.
    std::vector<std::uint8_t> table;
    for (const auto& [code, data] : entries) {
        table.insert(table.end(), code.begin(), code.end());
        appendIcnsField(table, kIcnsHeaderBytes + data.size());
    }
    // The file header, the table-of-contents header and the table, plus each chunk with its
    // header. One entry of 100 data bytes gives 8 + 8 + 8 + 108 = 132.
    std::size_t total = kIcnsHeaderBytes + kIcnsHeaderBytes + table.size();
    for (const auto& entry : entries) total += kIcnsHeaderBytes + entry.second.size();
    std::vector<std::uint8_t>& out = written.bytes;
    out.reserve(total);
    out.insert(out.end(), std::begin(kIcnsMagic), std::end(kIcnsMagic));
    appendIcnsField(out, total);
    appendIcnsChunk(out, kTableOfContents, table);
    for (const auto& [code, data] : entries) appendIcnsChunk(out, code, data);
    return written;
}

}  // namespace pix
