#pragma once
// Builds small Windows program files (PE images) holding icon resources, for the tests,
// the fuzz replay and hand trials: DOS header, PE header, one ".rsrc" section with the
// three-level resource tree (type, name, language). Free of GoogleTest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/Bytes.h"
#include "formats/ico/IconWriter.h"

namespace pix::testing {

inline constexpr std::uint32_t kIconResource = 3;
inline constexpr std::uint32_t kIconGroupResource = 14;

struct PeResource {
    std::uint32_t type = 0;
    std::uint16_t id = 0;
    std::string name;  // ASCII; when not empty the resource is named instead of numbered
    Bytes data;
};

struct PeFile {
    Bytes bytes;
    std::size_t sectionHeaderOffset = 0;  // the ".rsrc" section header
    std::size_t resourceOffset = 0;       // the section's data: the root directory
    std::uint32_t resourceRva = 0;
    std::vector<std::size_t> typeEntryOffsets;  // root directory entries, one per type
    std::vector<std::size_t> dataEntryOffsets;  // one per resource, in the order given
};

namespace pe_detail {

inline void put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}
inline std::size_t alignedTo(std::size_t value, std::size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

}  // namespace pe_detail

inline void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) { pe_detail::put32(bytes, at, value); }

// A PE image (PE32, or PE32+ for a 64-bit one) whose resources are `resources`. Types
// appear in the order first met, names in the order given, each with one language.
inline PeFile buildPeFile(const std::vector<PeResource>& resources, bool pe32Plus = false) {
    using namespace pe_detail;
    constexpr std::size_t kPeOffset = 0x40;
    constexpr std::uint32_t kSectionRva = 0x1000;
    constexpr std::size_t kFileAlignment = 0x200;
    const std::size_t optionalSize = pe32Plus ? 240 : 224;
    const std::size_t directoriesAt = pe32Plus ? 112 : 96;

    std::vector<std::uint32_t> types;
    for (const PeResource& r : resources)
        if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);

    // Section layout: root, type directories, name directories, language directories,
    // data entries, name strings, then the data itself.
    const std::size_t rootSize = 16 + 8 * types.size();
    std::vector<std::size_t> typeDirAt(types.size());
    std::size_t at = rootSize;
    for (std::size_t t = 0; t < types.size(); ++t) {
        typeDirAt[t] = at;
        std::size_t count = 0;
        for (const PeResource& r : resources) count += r.type == types[t];
        at += 16 + 8 * count;
    }
    std::vector<std::size_t> languageDirAt(resources.size()), dataEntryAt(resources.size()),
        nameAt(resources.size()), dataAt(resources.size());
    for (std::size_t i = 0; i < resources.size(); ++i, at += 24) languageDirAt[i] = at;
    for (std::size_t i = 0; i < resources.size(); ++i, at += 16) dataEntryAt[i] = at;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        nameAt[i] = at;
        if (!resources[i].name.empty()) at = alignedTo(at + 2 + 2 * resources[i].name.size(), 4);
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        dataAt[i] = at;
        at = alignedTo(at + resources[i].data.size(), 4);
    }
    const std::size_t sectionSize = at;
    const std::size_t rawSize = alignedTo(sectionSize, kFileAlignment);

    PeFile file;
    file.sectionHeaderOffset = kPeOffset + 24 + optionalSize;
    file.resourceOffset = alignedTo(file.sectionHeaderOffset + 40, kFileAlignment);
    file.resourceRva = kSectionRva;
    Bytes& b = file.bytes;
    b.assign(file.resourceOffset + rawSize, 0);

    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, kPeOffset);
    b[kPeOffset] = 'P';
    b[kPeOffset + 1] = 'E';
    const std::size_t coff = kPeOffset + 4;
    put16(b, coff, pe32Plus ? 0x8664 : 0x14C);
    put16(b, coff + 2, 1);
    put16(b, coff + 16, static_cast<std::uint32_t>(optionalSize));
    put16(b, coff + 18, 0x0102);
    const std::size_t optional = coff + 20;
    put16(b, optional, pe32Plus ? 0x20B : 0x10B);
    put32(b, optional + 32, 0x1000);  // section alignment
    put32(b, optional + 36, kFileAlignment);
    put32(b, optional + 56, static_cast<std::uint32_t>(kSectionRva + alignedTo(sectionSize, 0x1000)));
    put32(b, optional + 60, static_cast<std::uint32_t>(file.resourceOffset));
    put16(b, optional + 68, 2);  // a windowed program
    put32(b, optional + directoriesAt - 4, 16);
    put32(b, optional + directoriesAt + 16, kSectionRva);
    put32(b, optional + directoriesAt + 20, static_cast<std::uint32_t>(sectionSize));

    const std::size_t section = file.sectionHeaderOffset;
    const char name[] = ".rsrc";
    std::copy(name, name + 5, b.begin() + static_cast<std::ptrdiff_t>(section));
    put32(b, section + 8, static_cast<std::uint32_t>(sectionSize));
    put32(b, section + 12, kSectionRva);
    put32(b, section + 16, static_cast<std::uint32_t>(rawSize));
    put32(b, section + 20, static_cast<std::uint32_t>(file.resourceOffset));
    put32(b, section + 36, 0x40000040);  // initialised data, readable

    const std::size_t base = file.resourceOffset;
    constexpr std::uint32_t kSubdirectory = 0x80000000;
    put16(b, base + 14, static_cast<std::uint32_t>(types.size()));
    for (std::size_t t = 0; t < types.size(); ++t) {
        const std::size_t entry = base + 16 + 8 * t;
        file.typeEntryOffsets.push_back(entry);
        put32(b, entry, types[t]);
        put32(b, entry + 4, kSubdirectory | static_cast<std::uint32_t>(typeDirAt[t]));
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < resources.size(); ++i)
            if (resources[i].type == types[t]) members.push_back(i);
        std::size_t named = 0;
        for (std::size_t i : members) named += !resources[i].name.empty();
        put16(b, base + typeDirAt[t] + 12, static_cast<std::uint32_t>(named));
        put16(b, base + typeDirAt[t] + 14, static_cast<std::uint32_t>(members.size() - named));
        for (std::size_t k = 0; k < members.size(); ++k) {
            const std::size_t i = members[k];
            const std::size_t nameEntry = base + typeDirAt[t] + 16 + 8 * k;
            put32(b, nameEntry, resources[i].name.empty() ? resources[i].id
                                                          : kSubdirectory | static_cast<std::uint32_t>(nameAt[i]));
            put32(b, nameEntry + 4, kSubdirectory | static_cast<std::uint32_t>(languageDirAt[i]));
        }
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        put16(b, base + languageDirAt[i] + 14, 1);
        put32(b, base + languageDirAt[i] + 16, 0x409);
        put32(b, base + languageDirAt[i] + 20, static_cast<std::uint32_t>(dataEntryAt[i]));
        put32(b, base + dataEntryAt[i], static_cast<std::uint32_t>(kSectionRva + dataAt[i]));
        put32(b, base + dataEntryAt[i] + 4, static_cast<std::uint32_t>(resources[i].data.size()));
        file.dataEntryOffsets.push_back(base + dataEntryAt[i]);
        const std::string& text = resources[i].name;
        if (!text.empty()) {
            put16(b, base + nameAt[i], static_cast<std::uint32_t>(text.size()));
            for (std::size_t c = 0; c < text.size(); ++c)
                put16(b, base + nameAt[i] + 2 + 2 * c, static_cast<unsigned char>(text[c]));
        }
        std::copy(resources[i].data.begin(), resources[i].data.end(),
                  b.begin() + static_cast<std::ptrdiff_t>(base + dataAt[i]));
    }
    return file;
}

// One image of an icon as a program stores it: the data of an icon file's only entry.
struct PeIconImage {
    std::uint16_t id = 0;
    Bytes data;
    int width = 0;  // as the group's directory states it
    int height = 0;
    int bitCount = 0;
};

// The bitmap (header, colours, mask) our writer stores for `image` at `depth` bits.
inline PeIconImage iconImage(std::uint16_t id, const Image& image, int depth, Color transparent) {
    constexpr std::size_t kIconFileHeaderSize = 22;
    const Bytes file = writeIconFile(image, depth, transparent);
    return PeIconImage{id, Bytes(file.begin() + kIconFileHeaderSize, file.end()), image.width, image.height, depth};
}

// The directory of an icon group referring to `images` by their numbers.
inline Bytes groupDirectory(const std::vector<PeIconImage>& images) {
    Bytes group;
    appendU16(group, 0);
    appendU16(group, 1);
    appendU16(group, static_cast<std::uint32_t>(images.size()));
    for (const PeIconImage& image : images) {
        group.push_back(static_cast<std::uint8_t>(image.width >= 256 ? 0 : image.width));
        group.push_back(static_cast<std::uint8_t>(image.height >= 256 ? 0 : image.height));
        group.push_back(static_cast<std::uint8_t>(image.bitCount < 8 ? 1 << image.bitCount : 0));
        group.push_back(0);
        appendU16(group, 1);
        appendU16(group, static_cast<std::uint32_t>(image.bitCount));
        appendU32(group, static_cast<std::uint32_t>(image.data.size()));
        appendU16(group, image.id);
    }
    return group;
}

// A program whose icon groups are numbered 1, 2, ... in order, each holding its images;
// the images are stored after all groups.
inline PeFile programWithIcons(const std::vector<std::vector<PeIconImage>>& groups, bool pe32Plus = false) {
    std::vector<PeResource> resources;
    for (std::size_t g = 0; g < groups.size(); ++g)
        resources.push_back({kIconGroupResource, static_cast<std::uint16_t>(g + 1), {}, groupDirectory(groups[g])});
    for (const auto& group : groups)
        for (const PeIconImage& image : group) resources.push_back({kIconResource, image.id, {}, image.data});
    return buildPeFile(resources, pe32Plus);
}

}  // namespace pix::testing
