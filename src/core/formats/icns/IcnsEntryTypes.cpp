/*
 * Maps the four-character codes of .icns entries to the picture size and form each holds, and
 * chooses which codes to write for a given side. One table serves every lookup: by code, by
 * matching size for the partner of a 24-bit entry or mask, and by name when writing. A code absent
 * from the table gives no type.
 */
#include "formats/icns/IcnsEntryTypes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace pix {
namespace {

using IcnsForm = IcnsEntryForm;

// Each row holds a code, width, height and form. find_if returns the first match, and each code,
// and each size within the 24-bit and mask forms, appears once. icm# is the one entry that is not
// square: 16 wide and 12 high.
constexpr IcnsEntryType kIcnsTypes[] = {
    {{'i', 'c', 'p', '4'}, 16, 16, IcnsForm::Compressed},  {{'i', 'c', 'p', '5'}, 32, 32, IcnsForm::Compressed},
    {{'i', 'c', 'p', '6'}, 64, 64, IcnsForm::Compressed},  {{'i', 'c', '0', '7'}, 128, 128, IcnsForm::Compressed},
    {{'i', 'c', '0', '8'}, 256, 256, IcnsForm::Compressed}, {{'i', 'c', '0', '9'}, 512, 512, IcnsForm::Compressed},
    {{'i', 'c', '1', '0'}, 1024, 1024, IcnsForm::Compressed}, {{'i', 'c', '1', '1'}, 32, 32, IcnsForm::Compressed},
    {{'i', 'c', '1', '2'}, 64, 64, IcnsForm::Compressed},  {{'i', 'c', '1', '3'}, 256, 256, IcnsForm::Compressed},
    {{'i', 'c', '1', '4'}, 512, 512, IcnsForm::Compressed}, {{'i', 'c', '0', '4'}, 16, 16, IcnsForm::Argb},
    {{'i', 'c', '0', '5'}, 32, 32, IcnsForm::Argb},        {{'i', 's', '3', '2'}, 16, 16, IcnsForm::Rgb},
    {{'i', 'l', '3', '2'}, 32, 32, IcnsForm::Rgb},         {{'i', 'h', '3', '2'}, 48, 48, IcnsForm::Rgb},
    {{'i', 't', '3', '2'}, 128, 128, IcnsForm::Rgb},       {{'s', '8', 'm', 'k'}, 16, 16, IcnsForm::AlphaMask},
    {{'l', '8', 'm', 'k'}, 32, 32, IcnsForm::AlphaMask},   {{'h', '8', 'm', 'k'}, 48, 48, IcnsForm::AlphaMask},
    {{'t', '8', 'm', 'k'}, 128, 128, IcnsForm::AlphaMask}, {{'i', 'c', 's', '#'}, 16, 16, IcnsForm::MonoAndMask},
    {{'I', 'C', 'N', '#'}, 32, 32, IcnsForm::MonoAndMask}, {{'i', 'c', 'm', '#'}, 16, 12, IcnsForm::MonoAndMask},
    {{'i', 'c', 'h', '#'}, 48, 48, IcnsForm::MonoAndMask},
};

std::optional<IcnsEntryType> icnsTypeNamed(const char* code) {
    const auto* found = std::find_if(std::begin(kIcnsTypes), std::end(kIcnsTypes),
                                     [&](const IcnsEntryType& t) { return std::memcmp(t.code.data(), code, 4) == 0; });
    if (found == std::end(kIcnsTypes)) return std::nullopt;
    return *found;
}

}  // namespace

// `code` must point to at least four readable bytes.
std::optional<IcnsEntryType> icnsEntryType(const std::uint8_t* code) {
    char name[4];
    std::memcpy(name, code, 4);
    return icnsTypeNamed(name);
}

// A 24-bit entry and its 8-bit mask are paired by size alone, so il32 finds l8mk and t8mk finds
// it32; entries of any other form have no partner.
std::optional<IcnsEntryType> icnsPartnerOf(const IcnsEntryType& type) {
    if (type.form != IcnsForm::Rgb && type.form != IcnsForm::AlphaMask) return std::nullopt;
    const IcnsForm wanted = type.form == IcnsForm::Rgb ? IcnsForm::AlphaMask : IcnsForm::Rgb;
    const auto* found = std::find_if(std::begin(kIcnsTypes), std::end(kIcnsTypes), [&](const IcnsEntryType& t) {
        return t.form == wanted && t.width == type.width && t.height == type.height;
    });
    if (found == std::end(kIcnsTypes)) return std::nullopt;
    return *found;
}

IcnsSideTypes icnsTypesForSide(int side) {
    // The sides up to 128 that have a run-length entry take it: 24 bits and an 8-bit mask
    // lose nothing of a picture, and every reader knows them, where the PNG entries of those
    // sides are newer than many. 64 goes first as ic12 (the double of 32), which current
    // systems show.
    switch (side) {
    case 16: return {icnsTypeNamed("is32"), std::nullopt};
    case 32: return {icnsTypeNamed("il32"), icnsTypeNamed("ic11")};
    case 48: return {icnsTypeNamed("ih32"), std::nullopt};
    case 64: return {icnsTypeNamed("ic12"), icnsTypeNamed("icp6")};
    case 128: return {icnsTypeNamed("it32"), icnsTypeNamed("ic07")};
    // From 256 upward both choices are of the compressed form, as the table has no run-length
    // entry of those sizes.
    case 256: return {icnsTypeNamed("ic08"), icnsTypeNamed("ic13")};
    case 512: return {icnsTypeNamed("ic09"), icnsTypeNamed("ic14")};
    // 1024 has only the one type, ic10.
    case 1024: return {icnsTypeNamed("ic10"), std::nullopt};
    // Any side other than these eight gets a value-initialised IcnsSideTypes.
    default: return {};
    }
}

}  // namespace pix
