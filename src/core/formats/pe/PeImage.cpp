/*
 * Parses a PE image's headers from a ByteSource. peHeaderOffset checks for the "MZ" start and for
 * the "PE\0\0" signature at the offset stored in the DOS header. PeImage::read then reads the file
 * header, the optional header and the section table in that order, each at the position the
 * previous one gives. It keeps the resource directory's RVA and size and one Section per table
 * entry. fileOffset and readRva later translate RVAs through those sections, reading through the
 * stored source pointer, so the source must outlive the image.
 */
#include "formats/pe/PeImage.h"

#include <algorithm>

namespace pix {

namespace {

constexpr std::uint32_t kNewHeaderPointerOffset = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;  // after the 4-byte signature
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
// Where the data directories start and their count lies, by optional header kind.
constexpr std::uint32_t kPe32DirectoryCountOffset = 92;
constexpr std::uint32_t kPe32PlusDirectoryCountOffset = 108;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::size_t kSectionHeaderSize = 40;
// The loader refuses images with more sections than this.
constexpr std::uint16_t kMaxSections = 96;

// Nothing when the first 64 bytes (through the pointer field) cannot be read, when they lack the
// "MZ" start, or when the four bytes at the stored offset are not the PE signature.
std::optional<std::uint32_t> peHeaderOffset(const ByteSource& source) {
    const auto dos = source.read(0, kNewHeaderPointerOffset + 4);
    if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z') return std::nullopt;
    const std::uint32_t peOffset = readU32(*dos, kNewHeaderPointerOffset);
    const auto signature = source.read(peOffset, 4);
    if (!signature || *signature != Bytes{'P', 'E', 0, 0}) return std::nullopt;
    return peOffset;
}

}  // namespace

bool isPeImage(const ByteSource& source) { return peHeaderOffset(source).has_value(); }

std::optional<PeImage> PeImage::read(const ByteSource& source, std::string& error) {
    const auto peOffset = peHeaderOffset(source);
    if (!peOffset) {
        error = "Not a program file";
        return std::nullopt;
    }
    const std::uint64_t fileHeaderAt = std::uint64_t{*peOffset} + 4;
    const auto fileHeader = source.read(fileHeaderAt, kFileHeaderSize);
    if (!fileHeader) {
        error = "Invalid program file: the headers are truncated";
        return std::nullopt;
    }
    const std::uint16_t sectionCount = static_cast<std::uint16_t>(readU16(*fileHeader, 2));
    const std::uint16_t optionalSize = static_cast<std::uint16_t>(readU16(*fileHeader, 16));
    const std::uint64_t optionalAt = fileHeaderAt + kFileHeaderSize;
    const auto optional = source.read(optionalAt, optionalSize);
    if (!optional || optionalSize < 2) {
        error = "Invalid program file: the headers are truncated";
        return std::nullopt;
    }
    const std::uint16_t magic = static_cast<std::uint16_t>(readU16(*optional, 0));
    if (magic != kPe32Magic && magic != kPe32PlusMagic) {
        error = "Invalid program file: unknown header kind";
        return std::nullopt;
    }
    if (sectionCount > kMaxSections) {
        error = "Invalid program file: too many sections";
        return std::nullopt;
    }

    PeImage image(source);
    const std::uint32_t countAt = magic == kPe32Magic ? kPe32DirectoryCountOffset : kPe32PlusDirectoryCountOffset;
    const std::uint32_t directoryCount = readU32(*optional, countAt);
    // Each data directory is 8 bytes (RVA, then size), so for PE32 the resource entry lies at 92 +
    // 4 + 16 = 112 and is read only when the optional header states at least 120 bytes; for PE32+
    // it lies at 128 and needs 136.
    const std::uint64_t resourceAt = std::uint64_t{countAt} + 4 + 8 * kResourceDirectoryIndex;
    // Fields past the optional header's stated size are not there.
    if (directoryCount > kResourceDirectoryIndex && resourceAt + 8 <= optionalSize) {
        image.resourceRva_ = readU32(*optional, resourceAt);
        image.resourceSize_ = readU32(*optional, resourceAt + 4);
    }

    const auto table = source.read(optionalAt + optionalSize, sectionCount * kSectionHeaderSize);
    if (!table) {
        error = "Invalid program file: the section table is truncated";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t at = i * kSectionHeaderSize;
        // The table stores virtual size at +8, virtual address at +12, raw size at +16 and raw
        // offset at +20; they are reordered here into Section's field order.
        const Section section{readU32(*table, at + 12), readU32(*table, at + 8), readU32(*table, at + 20),
                              readU32(*table, at + 16)};
        // The loader refuses an image whose sections end past the end of its file.
        if (section.rawSize != 0 && std::uint64_t{section.rawOffset} + section.rawSize > source.size()) {
            error = "Invalid program file: the file is truncated";
            return std::nullopt;
        }
        image.sections_.push_back(section);
    }
    return image;
}

// The first section in table order whose mapped range holds rva decides. Example: a section at RVA
// 0x1000 with virtual size 0x200, raw size 0x180 and raw offset 0x400 maps rva 0x1100 to offset
// 0x500 for a length of up to 0x80. Length 0x100 gives nothing, because it reaches the part past
// the raw data.
std::optional<std::uint64_t> PeImage::fileOffset(std::uint32_t rva, std::uint32_t length) const {
    for (const Section& section : sections_) {
        // A section without a virtual size is mapped at its file size.
        const std::uint32_t mapped = section.virtualSize != 0 ? section.virtualSize : section.rawSize;
        if (rva < section.virtualAddress || rva - section.virtualAddress >= mapped) continue;
        const std::uint32_t at = rva - section.virtualAddress;
        const std::uint32_t inFile = std::min(mapped, section.rawSize);
        // The first test keeps the unsigned inFile - at from wrapping when at lies beyond the
        // section's file data.
        if (at > inFile || length > inFile - at) return std::nullopt;
        return std::uint64_t{section.rawOffset} + at;
    }
    return std::nullopt;
}

std::optional<Bytes> PeImage::readRva(std::uint32_t rva, std::uint32_t length) const {
    const auto offset = fileOffset(rva, length);
    if (!offset) return std::nullopt;
    return source_->read(*offset, length);
}

}  // namespace pix
