/*
 * Reads the icon part of a PE file's resource tree. read walks the type directory at the resource
 * root and keeps the name-level entries of the icon-group and icon types. group and iconImage
 * later descend from those entries through locate, which follows one language level to a data
 * entry and checks that the data lies within one section's file bytes. Every address is the
 * resource RVA plus a stored offset, widened to 64 bits and refused above the 32-bit range before
 * it reaches PeImage::readRva. Every read length is capped by a constant or by a size already
 * checked.
 */
#include "formats/pe/ProgramIcons.h"

#include <algorithm>

namespace pix {

namespace {

constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kIconGroupType = 14;
constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::uint32_t kDirectoryHeaderSize = 16;
constexpr std::uint32_t kDirectoryEntrySize = 8;
constexpr std::uint32_t kDataEntrySize = 16;
constexpr std::uint32_t kGroupHeaderSize = 6;
constexpr std::uint32_t kGroupEntrySize = 14;
// Far above any real icon image (a 256 x 256 bitmap of 32 bits takes 270 kB) or group.
constexpr std::uint32_t kMaxResourceBytes = 4u << 20;

// Both tests look at the top bit. In a target it marks a subdirectory rather than a data entry; in
// a name it marks an offset to a length-prefixed string rather than a number. offsetOf strips that
// bit.
bool isDirectory(std::uint32_t target) { return (target & kHighBit) != 0; }
bool isNamed(std::uint32_t name) { return (name & kHighBit) != 0; }
std::uint32_t offsetOf(std::uint32_t field) { return field & ~kHighBit; }

// Example: U+00E9 gives 0xC3 0xA9, as 0xC0 | 0xE9 >> 6 and 0x80 | (0xE9 & 0x3F).
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Drops a trailing odd byte, joins a high surrogate with a following low one, and replaces any
// surrogate left unpaired with U+FFFD. Example: units D801 DC02 give 0x10000 + (1 << 10) + 2 =
// 0x10402.
std::string utf8FromUtf16(const Bytes& units) {
    constexpr std::uint32_t kReplacement = 0xFFFD;
    std::string text;
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        std::uint32_t code = readU16(units, i);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < units.size()) {
            const std::uint32_t low = readU16(units, i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(text, code >= 0xD800 && code < 0xE000 ? kReplacement : code);
    }
    return text;
}

}  // namespace

std::optional<ProgramIcons> ProgramIcons::read(const ByteSource& source, std::string& error) {
    auto image = PeImage::read(source, error);
    if (!image) return std::nullopt;
    ProgramIcons icons(std::move(*image));
    // An image without a resource directory is not an error: the object is returned with no groups
    // and no icons.
    if (icons.image_.resourceRva() == 0) return icons;

    const auto damaged = [&error] {
        error = "Invalid program file: damaged resource directory";
        return std::nullopt;
    };
    const auto types = icons.directory(0);
    if (!types) return damaged();
    for (const Resource& type : *types) {
        // Named types, types whose target is a data entry, and every type other than icon and icon
        // group are skipped.
        if (isNamed(type.name) || !isDirectory(type.target)) continue;
        if (type.name != kIconGroupType && type.name != kIconType) continue;
        const auto names = icons.directory(offsetOf(type.target));
        if (!names) return damaged();
        // Once a directory of a type has filled its list, later directories of the same type are
        // ignored, so a repeated type entry cannot replace or extend it.
        if (type.name == kIconGroupType && icons.groups_.empty()) {
            icons.groups_ = *names;
        } else if (type.name == kIconType && icons.icons_.empty()) {
            // Group entries refer to icons by 16-bit id, so names above 0xFFFF can never be looked
            // up and are dropped; for a duplicated id, try_emplace keeps the first entry.
            for (const Resource& icon : *names)
                if (!isNamed(icon.name) && icon.name <= 0xFFFF)
                    icons.icons_.try_emplace(static_cast<std::uint16_t>(icon.name), icon);
        }
    }
    return icons;
}

std::optional<std::vector<ProgramIcons::Resource>> ProgramIcons::directory(std::uint32_t offset,
                                                                          std::uint32_t maxEntries) const {
    const std::uint64_t at = std::uint64_t{image_.resourceRva()} + offset;
    if (at > UINT32_MAX) return std::nullopt;
    const auto header = image_.readRva(static_cast<std::uint32_t>(at), kDirectoryHeaderSize);
    if (!header) return std::nullopt;
    // At most 2 x 65535 entries of 8 bytes: the read stays bounded whatever the counts say.
    const std::uint32_t count = std::min<std::uint32_t>(readU16(*header, 12) + readU16(*header, 14), maxEntries);
    if (count == 0) return std::vector<Resource>{};
    const std::uint64_t entriesAt = at + kDirectoryHeaderSize;
    if (entriesAt > UINT32_MAX) return std::nullopt;
    const auto entries = image_.readRva(static_cast<std::uint32_t>(entriesAt), count * kDirectoryEntrySize);
    if (!entries) return std::nullopt;
    std::vector<Resource> resources(count);
    for (std::uint32_t i = 0; i < count; ++i)
        resources[i] = Resource{readU32(*entries, i * kDirectoryEntrySize), readU32(*entries, i * kDirectoryEntrySize + 4)};
    return resources;
}

std::optional<ProgramIcons::Extent> ProgramIcons::locate(const Resource& resource, std::string& error) const {
    const auto damaged = [&error](const char* what) {
        error = std::string("Invalid program file: ") + what;
        return std::nullopt;
    };
    // Name level, then language level; the tree has exactly these two below the types, so a
    // directory that points back at itself is simply not a data entry here. Only the first
    // language is read, so a resource costs the same few reads whatever its directory claims.
    if (!isDirectory(resource.target)) return damaged("damaged resource directory");
    const auto languages = directory(offsetOf(resource.target), 1);
    if (!languages || languages->empty() || isDirectory(languages->front().target))
        return damaged("damaged resource directory");
    // The data entry's offset is relative to the resource root, but the extent it holds is a plain
    // RVA, which later reads use as it stands.
    const std::uint64_t entryAt = std::uint64_t{image_.resourceRva()} + languages->front().target;
    const auto entry = entryAt > UINT32_MAX ? std::nullopt : image_.readRva(static_cast<std::uint32_t>(entryAt), kDataEntrySize);
    if (!entry) return damaged("damaged resource directory");
    const Extent extent{readU32(*entry, 0), readU32(*entry, 4)};
    // The size cap comes before the range check, so no later read of this resource can ask for
    // more than 4 MiB.
    if (extent.size > kMaxResourceBytes) return damaged("resource too large");
    if (!image_.fileOffset(extent.rva, extent.size)) return damaged("the resource data lies outside the file");
    return extent;
}

std::optional<ProgramIcons::Extent> ProgramIcons::locateIcon(std::uint16_t id, std::string& error) const {
    const auto found = icons_.find(id);
    if (found == icons_.end()) {
        error = "Invalid program file: icon image " + std::to_string(id) + " is missing";
        return std::nullopt;
    }
    return locate(found->second, error);
}

std::string ProgramIcons::nameOf(const Resource& resource) const {
    // Far above any real name; a hostile length must not make every group cost 128 kB.
    constexpr std::uint32_t kMaxNameUnits = 256;
    // Numbered resources come back as "#" and the number, e.g. "#101". A name that cannot be read
    // becomes "?" rather than failing the group.
    if (!isNamed(resource.name)) return "#" + std::to_string(resource.name);
    const std::uint64_t at = std::uint64_t{image_.resourceRva()} + offsetOf(resource.name);
    if (at + 2 > UINT32_MAX) return "?";
    const auto length = image_.readRva(static_cast<std::uint32_t>(at), 2);
    if (!length) return "?";
    // Example: a stored length of 1000 is cut to 256 units, so at most 512 bytes are read.
    const std::uint32_t units = std::min(readU16(*length, 0), kMaxNameUnits);
    const auto text = image_.readRva(static_cast<std::uint32_t>(at + 2), 2 * units);
    return text ? utf8FromUtf16(*text) : "?";
}

std::optional<IconGroup> ProgramIcons::group(std::size_t index, std::string& error, std::size_t maxEntries) const {
    if (index >= groups_.size()) {
        error = "No such icon group";
        return std::nullopt;
    }
    const auto extent = locate(groups_[index], error);
    if (!extent) return std::nullopt;
    // The first two header words must be 0 and 1. Requiring 6 bytes in the extent also keeps the
    // subtraction below from wrapping.
    const auto header = extent->size < kGroupHeaderSize ? std::nullopt : image_.readRva(extent->rva, kGroupHeaderSize);
    if (!header || readU16(*header, 0) != 0 || readU16(*header, 2) != 1) {
        error = "Invalid program file: damaged icon group";
        return std::nullopt;
    }
    IconGroup group;
    group.name = nameOf(groups_[index]);
    // The count is trusted only as far as the group's data goes.
    group.imageCount = std::min<std::size_t>(readU16(*header, 4), (extent->size - kGroupHeaderSize) / kGroupEntrySize);
    // Example: a group of 62 bytes holds (62 - 6) / 14 = 4 entries, so a stated count of 10
    // becomes 4. maxEntries then limits only how many entries are decoded, not imageCount.
    const std::size_t count = std::min(group.imageCount, maxEntries);
    const auto bytes = image_.readRva(extent->rva, static_cast<std::uint32_t>(kGroupHeaderSize + count * kGroupEntrySize));
    if (!bytes) {
        error = "Invalid program file: damaged icon group";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kGroupHeaderSize + i * kGroupEntrySize;
        // A stored side of 0 stands for 256, which gives the 1..256 range IconGroupEntry
        // documents; the byte at +3 is not read.
        const auto side = [](std::uint8_t stored) { return stored == 0 ? 256 : int{stored}; };
        group.entries.push_back(IconGroupEntry{side((*bytes)[at]), side((*bytes)[at + 1]), (*bytes)[at + 2],
                                               static_cast<int>(readU16(*bytes, at + 4)),
                                               static_cast<int>(readU16(*bytes, at + 6)), readU32(*bytes, at + 8),
                                               static_cast<std::uint16_t>(readU16(*bytes, at + 12))});
    }
    return group;
}

std::optional<Bytes> ProgramIcons::iconImage(std::uint16_t id, std::string& error) const {
    return iconImageStart(id, UINT32_MAX, error);
}

std::optional<Bytes> ProgramIcons::iconImageStart(std::uint16_t id, std::uint32_t length, std::string& error) const {
    const auto extent = locateIcon(id, error);
    if (!extent) return std::nullopt;
    // The read is cut to the asked length only after locate has checked the whole extent, so even
    // a short header read fails for an image that runs out of the file.
    auto bytes = image_.readRva(extent->rva, std::min(length, extent->size));
    // Only a file that shrank under us fails here.
    if (!bytes) error = "Invalid program file: icon image " + std::to_string(id) + " cannot be read";
    return bytes;
}

}  // namespace pix
