#pragma once
// Cursor frames and hand-built animated cursor files for the reader and writer tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/Image.h"
#include "io/Bytes.h"
#include "formats/ico/IconWriter.h"

namespace pix::test {

inline constexpr Color kFixtureTransparent = rgb(197, 197, 197);

// A cursor of the given size and depth whose pixel (0,0) has the given colour, the rest
// transparent: 32 x 32 at 4 bits is the 766-byte cursor Pixalon saves.
inline Bytes cursorFrame(Color marker, int hotspotX, int hotspotY, int side = 32, int depth = 4) {
    Image image(side, side, kFixtureTransparent);
    image.set(0, 0, marker);
    std::string error;
    return *cursorBytes(writeIconFile(image, depth, kFixtureTransparent), {hotspotX, hotspotY}, error);
}

// A 32-bit cursor of one image per side, hot spot (side / 4, side / 3): opaque in a colour of
// its own, the top row fully see-through, pixel (1,1) half see-through red, colours an X
// cursor's premultiplied pixels keep exactly.
inline Bytes multiSizeCursor(const std::vector<int>& sides) {
    IconDocument document;
    document.kind = IconKind::Cursor;
    for (int side : sides) {
        RgbaImage pixels(side, side, Rgba{0, static_cast<std::uint8_t>(side), 255, 255});
        for (int x = 0; x < side; ++x) pixels.at(x, 0) = Rgba{};
        pixels.at(1, 1) = Rgba{255, 0, 0, 128};
        IconImage image(pixels, 32);
        image.hotspot = {side / 4, side / 3};
        document.images.push_back(image);
    }
    std::string error;
    return *writeIconDocument(document, nullptr, error);
}

// A cursor of one PNG image of the given side: the PNG signature and header alone, so its
// pixels come from whatever decoder reads it. 51 bytes: an odd length, as PNG frames have.
inline Bytes pngCursorFrame(int side, int hotspotX, int hotspotY) {
    const auto big = [](Bytes& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    big(png, static_cast<std::uint32_t>(side));
    big(png, static_cast<std::uint32_t>(side));
    png.insert(png.end(), {8, 6, 0, 0, 0});
    Bytes out;
    appendU16(out, 0);
    appendU16(out, 2);
    appendU16(out, 1);
    out.insert(out.end(), {static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side), 0, 0});
    appendU16(out, static_cast<std::uint32_t>(hotspotX));
    appendU16(out, static_cast<std::uint32_t>(hotspotY));
    appendU32(out, static_cast<std::uint32_t>(png.size()));
    appendU32(out, 22);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

// RIFF pieces, spelled out as a hand-written file would be.
inline Bytes chunk(std::string_view id, const Bytes& body) {
    Bytes out(id.begin(), id.end());
    appendU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) out.push_back(0);
    return out;
}

// A chunk of odd length without its pad byte, as some writers leave it.
inline Bytes unpaddedChunk(std::string_view id, const Bytes& body) {
    Bytes out = chunk(id, body);
    if (body.size() % 2 != 0) out.pop_back();
    return out;
}

inline Bytes list(std::string_view type, const std::vector<Bytes>& chunks) {
    Bytes body(type.begin(), type.end());
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("LIST", body);
}

inline Bytes numbers(const std::vector<std::uint32_t>& values) {
    Bytes out;
    for (std::uint32_t v : values) appendU32(out, v);
    return out;
}

inline Bytes anih(std::uint32_t frames, std::uint32_t steps, std::uint32_t rate, std::uint32_t flags = 1) {
    return chunk("anih", numbers({36, frames, steps, 0, 0, 0, 0, rate, flags}));
}

inline Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body{'A', 'C', 'O', 'N'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body);
}

inline Bytes frames(const std::vector<Bytes>& icons) {
    std::vector<Bytes> chunks;
    for (const Bytes& icon : icons) chunks.push_back(chunk("icon", icon));
    return list("fram", chunks);
}

}  // namespace pix::test
