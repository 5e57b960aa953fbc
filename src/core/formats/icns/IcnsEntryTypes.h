#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pix {

// How an .icns entry keeps its picture.
enum class IcnsEntryForm {
    Compressed,   // PNG or JPEG 2000 (ic07 and later; also ic04 / ic05 when not ARGB)
    Argb,         // "ARGB" then four run-length channels (ic04, ic05)
    Rgb,          // three run-length channels (is32, il32, ih32, it32)
    AlphaMask,    // 8-bit opacity of the Rgb entry of its size (s8mk, l8mk, h8mk, t8mk)
    MonoAndMask,  // 1-bit picture then 1-bit mask (ics#, ICN#, icm#, ich#)
};

struct IcnsEntryType {
    std::array<char, 4> code;
    int width;
    int height;
    IcnsEntryForm form;
    std::string name() const { return std::string(code.begin(), code.end()); }
};

// The entry type of a 4-character code; nothing for chunks that hold no image of ours
// (the table of contents, version, name, info and types we do not read).
std::optional<IcnsEntryType> icnsEntryType(const std::uint8_t* code);

// The type a mask or an Rgb entry pairs with: s8mk for is32 and the other way round.
std::optional<IcnsEntryType> icnsPartnerOf(const IcnsEntryType& type);

// The entry types a writer gives images of a side: the first image of a side takes the
// first, a second image of that side the second (the double of half the side). Empty for
// sides an .icns does not hold.
struct IcnsSideTypes {
    std::optional<IcnsEntryType> first;
    std::optional<IcnsEntryType> second;
};
IcnsSideTypes icnsTypesForSide(int side);

}  // namespace pix
