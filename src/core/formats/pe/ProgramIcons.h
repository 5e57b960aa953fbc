#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/pe/PeImage.h"

namespace pix {

// One image of an icon group, as the group's directory describes it.
struct IconGroupEntry {
    int width = 0;   // 1..256
    int height = 0;  // 1..256
    int colorCount = 0;
    int planes = 0;
    int bitCount = 0;
    std::uint32_t bytesInRes = 0;
    std::uint16_t iconId = 0;
};

struct IconGroup {
    std::string name;  // "#" and the number for numbered groups, else the group's name
    std::size_t imageCount = 0;  // as the group states it, as far as its data goes
    std::vector<IconGroupEntry> entries;  // the first of them, as many as were asked for
};

// The icon resources of a program or library file: its icon groups (each a directory of
// images of several sizes and depths) and the icon images they refer to by number.
// Hostile files cannot make it loop or allocate much: the resource tree is read to its
// three fixed levels only, every read is bounded and lies in the file, and a group or an
// image costs a few small reads besides the bytes asked for.
class ProgramIcons {
public:
    // Nothing, with a description in `error`, when the source is not a PE image or its
    // resource directory cannot be read. A PE image without resources has no groups.
    static std::optional<ProgramIcons> read(const ByteSource& source, std::string& error);

    // Icon groups in the order the system lists them (as stored: named, then numbered).
    std::size_t groupCount() const { return groups_.size(); }
    // Group `index` with its first `maxEntries` images.
    std::optional<IconGroup> group(std::size_t index, std::string& error,
                                   std::size_t maxEntries = SIZE_MAX) const;
    // The data of icon image `id`: a bitmap (header, colours, mask) or a PNG.
    std::optional<Bytes> iconImage(std::uint16_t id, std::string& error) const;
    // The first `length` bytes of icon image `id` (all of a shorter one), read only once the
    // whole image is known to lie in the file.
    std::optional<Bytes> iconImageStart(std::uint16_t id, std::uint32_t length, std::string& error) const;

private:
    struct Resource {
        std::uint32_t name = 0;
        std::uint32_t target = 0;
    };
    struct Extent {
        std::uint32_t rva = 0;
        std::uint32_t size = 0;
    };

    explicit ProgramIcons(PeImage image) : image_(std::move(image)) {}
    std::optional<std::vector<Resource>> directory(std::uint32_t offset, std::uint32_t maxEntries = UINT32_MAX) const;
    // Where the data of a resource's first language lies; it is known to be in the file.
    std::optional<Extent> locate(const Resource& resource, std::string& error) const;
    std::optional<Extent> locateIcon(std::uint16_t id, std::string& error) const;
    std::string nameOf(const Resource& resource) const;

    PeImage image_;
    std::vector<Resource> groups_;
    std::unordered_map<std::uint16_t, Resource> icons_;
};

}  // namespace pix
