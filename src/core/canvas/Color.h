#pragma once
#include <cstdint>

namespace pix {

// A colour packed as red + 256 * green + 65536 * blue, with its transparency (255 minus its
// alpha) in the top byte: every opaque colour is its plain 24-bit value, and kNoColor (-1,
// every bit set) is "no pixel", alpha 0.
using Color = std::int32_t;

constexpr Color kNoColor = -1;

constexpr Color rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr Color rgba(int r, int g, int b, int a) {
    return static_cast<Color>(static_cast<std::uint32_t>(rgb(r, g, b)) | (static_cast<std::uint32_t>(255 - a) << 24));
}
constexpr int redOf(Color c) { return c & 0xFF; }
constexpr int greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Color c) { return (c >> 16) & 0xFF; }
constexpr int alphaOf(Color c) { return 255 - static_cast<int>((static_cast<std::uint32_t>(c) >> 24) & 0xFF); }
// The colour without its transparency.
constexpr Color opaque(Color c) { return c & 0xFFFFFF; }

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kYellow = rgb(255, 255, 0);
constexpr Color kMagenta = rgb(255, 0, 255);

// The transparent colour a new document starts with, and the one conversions give pictures.
inline constexpr Color kStartTransparentColor = rgb(197, 197, 197);

// A colour as an image holds it. An image that keeps alpha takes it as it is, fully
// see-through as `transparent`; any other image has no alpha: less than half opaque is
// `transparent` (its mask), the rest opaque.
constexpr Color colorForImage(Color c, Color transparent, bool keepsAlpha) {
    const int a = alphaOf(c);
    if (keepsAlpha) return a == 0 ? transparent : c;
    return a < 128 ? transparent : opaque(c);
}

// `top` over `under` by their opacities (straight, not premultiplied colours), as a
// painter lays one picture over another: an opaque top hides what is under it.
constexpr Color sourceOver(Color top, Color under) {
    const int ta = alphaOf(top);
    const int ua = alphaOf(under);
    // Out of 255 * 255, so the opacity and each channel are rounded once.
    const int outA = ta * 255 + ua * (255 - ta);
    if (outA == 0) return rgba(0, 0, 0, 0);
    const auto mix = [&](int t, int u) { return (t * ta * 255 + u * ua * (255 - ta) + outA / 2) / outA; };
    return rgba(mix(redOf(top), redOf(under)), mix(greenOf(top), greenOf(under)), mix(blueOf(top), blueOf(under)),
                (outA + 127) / 255);
}

}  // namespace pix
