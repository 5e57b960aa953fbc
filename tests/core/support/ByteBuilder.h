/*
 * Collects bytes through chained calls, each returning the builder. u16 and u32 split their value
 * into little-endian bytes through u8.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pix::test {

// Spells out expected file bytes field by field, little-endian.
class ByteBuilder {
public:
    // Only the low byte of each value survives the cast, so 256 is stored as 0.
    ByteBuilder& u8(std::initializer_list<int> values) {
        for (int v : values) bytes_.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    ByteBuilder& u16(std::uint32_t v) { return u8({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF)}); }
    // The low half goes first, so 0x12345678 gives the bytes 78 56 34 12.
    ByteBuilder& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    ByteBuilder& repeat(int value, std::size_t count) {
        bytes_.insert(bytes_.end(), count, static_cast<std::uint8_t>(value));
        return *this;
    }
    ByteBuilder& append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace pix::test
