#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pix {

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields as icon and bitmap files store them.
inline void appendU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendU32(Bytes& out, std::uint32_t value) {
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

// Reads past the end count as 0, so a short file reads as if padded with zero bytes.
inline std::uint32_t readU16(std::span<const std::uint8_t> in, std::size_t offset) {
    const auto byteAt = [&](std::size_t i) -> std::uint32_t { return i < in.size() ? in[i] : 0; };
    return byteAt(offset) | byteAt(offset + 1) << 8;
}

inline std::uint32_t readU32(std::span<const std::uint8_t> in, std::size_t offset) {
    return readU16(in, offset) | readU16(in, offset + 2) << 16;
}

// Bytes of one row of `pixelBits`-bit pixels, padded to a multiple of 4.
constexpr std::size_t rowStride(int width, int pixelBits) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(pixelBits) + 31) / 32) * 4;
}

}  // namespace pix
