#pragma once
// Multi-image icon files made from our own single-image writer.
#include <vector>

#include "support/ByteBuilder.h"
#include "io/Bytes.h"

namespace pix::test {

// Joins single-image icons into one file, their entries in the given order.
inline Bytes multiImageIcon(const std::vector<Bytes>& icons) {
    ByteBuilder b;
    b.u16(0).u16(1).u16(static_cast<std::uint32_t>(icons.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(icons.size());
    for (const Bytes& icon : icons) {
        const std::uint32_t size = readU32(icon, 14);
        b.u8({icon[6], icon[7], icon[8], 0}).u16(1).u16(readU16(icon, 36)).u32(size).u32(offset);
        offset += size;
    }
    for (const Bytes& icon : icons) b.append(Bytes(icon.begin() + 22, icon.end()));
    return b.bytes();
}

}  // namespace pix::test
