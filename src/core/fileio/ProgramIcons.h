#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fileio/PeImage.h"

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
    std::vector<IconGroupEntry> entries;
};

// The icon resources of a program or library file: its icon groups (each a directory of
// images of several sizes and depths) and the icon images they refer to by number.
// Hostile files cannot make it loop or allocate much: the resource tree is read to its
// three fixed levels only, and every read is bounded.
class ProgramIcons {
public:
    // Nothing, with a description in `error`, when the source is not a PE image.
    // A PE image without resources has no groups.
    static std::optional<ProgramIcons> read(const ByteSource& source, std::string& error);

    // Icon groups in the order the system lists them (as stored: named, then numbered).
    std::size_t groupCount() const { return groups_.size(); }
    std::optional<IconGroup> group(std::size_t index, std::string& error) const;
    // The data of icon image `id`: a bitmap (header, colours, mask) or a PNG.
    std::optional<Bytes> iconImage(std::uint16_t id, std::string& error) const;

private:
    struct Resource {
        std::uint32_t name = 0;
        std::uint32_t target = 0;
    };

    explicit ProgramIcons(PeImage image) : image_(std::move(image)) {}
    std::optional<std::vector<Resource>> directory(std::uint32_t offset) const;
    // The data of a resource's first language.
    std::optional<Bytes> data(const Resource& resource, std::string& error) const;
    std::string nameOf(const Resource& resource) const;

    PeImage image_;
    std::vector<Resource> groups_;
    std::unordered_map<std::uint16_t, Resource> icons_;
};

}  // namespace pix
