#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/ByteSource.h"

namespace pix {

// The headers of a Windows program or library file (PE image, 32 or 64 bits) and the
// mapping from relative virtual addresses to file bytes, read as the system loader does
// when it maps such a file for its resources.
class PeImage {
public:
    struct Section {
        std::uint32_t virtualAddress = 0;
        std::uint32_t virtualSize = 0;
        std::uint32_t rawOffset = 0;
        std::uint32_t rawSize = 0;
    };

    // Nothing, with a description in `error`, when the source is not a PE image.
    static std::optional<PeImage> read(const ByteSource& source, std::string& error);

    // The resource directory's address and size; 0 when the image has none.
    std::uint32_t resourceRva() const { return resourceRva_; }
    std::uint32_t resourceSize() const { return resourceSize_; }

    // Where the `length` bytes at `rva` lie in the file: all within the file data of the
    // section holding them. The loader would zero-fill the rest of a section; resources
    // never live there, and a hostile file could claim gigabytes of it, so nothing is given
    // for that part, nor for bytes outside every section.
    std::optional<std::uint64_t> fileOffset(std::uint32_t rva, std::uint32_t length) const;
    // The `length` bytes at `rva`, when fileOffset finds them.
    std::optional<Bytes> readRva(std::uint32_t rva, std::uint32_t length) const;

private:
    explicit PeImage(const ByteSource& source) : source_(&source) {}

    const ByteSource* source_;
    std::vector<Section> sections_;
    std::uint32_t resourceRva_ = 0;
    std::uint32_t resourceSize_ = 0;
};

// True when the source starts like a PE image ("MZ", then "PE\0\0" where it points).
bool isPeImage(const ByteSource& source);

}  // namespace pix
