/*
 * Checks that bitmapDataFits accepts BMP files whose pixel data fits inside the file and refuses
 * ones whose offsets, sizes, header fields or run-length streams do not. Uncompressed cases start
 * from a 16 x 16 white bitmap made by writeBmpFile, with single fields patched by with32.
 * Run-length cases are built by rleBitmap around a hand-written run stream. Each case is named so
 * a failure reports which file was at fault.
 */
#include <gtest/gtest.h>

#include "support/ByteBuilder.h"
#include "canvas/Image.h"
#include "formats/bmp/BitmapCheck.h"
#include "formats/bmp/BmpWriter.h"

namespace pix {
namespace {

// BMP compression codes as stored in the info header's compression field, at byte 30.
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// A 4 x 2 run-length bitmap with a two-colour palette and the given run stream.
Bytes rleBitmap(std::uint32_t compression, const Bytes& stream) {
    // Headers come to 62 bytes: the 14-byte file header, the 40-byte info header and two 4-byte
    // palette entries, so the stream starts at offset 62.
    test::ByteBuilder b;
    // Any compression other than kRle8 gets 4 bits, which lets a test pair a compression code with
    // a bit count it does not match.
    const int bits = compression == kRle8 ? 8 : 4;
    // File size is the 62 header bytes plus the stream, and the pixel data offset is 62.
    b.u8({'B', 'M'}).u32(62 + static_cast<std::uint32_t>(stream.size())).u32(0).u32(62);
    // Info header: its size 40, width 4, height 2 (positive, so bottom-up), one plane, the bit
    // count and the compression code.
    b.u32(40).u32(4).u32(2).u16(1).u16(static_cast<std::uint32_t>(bits)).u32(compression);
    // Image size is the stream length, followed by zero resolutions, two colours used and zero
    // important colours.
    b.u32(static_cast<std::uint32_t>(stream.size())).u32(0).u32(0).u32(2).u32(0);
    // Palette index 0 is black and index 1 is white.
    b.u32(0x000000).u32(0xFFFFFF);
    return b.append(stream).bytes();
}

// Takes the bytes by value, so the caller's file stays as it was; writes `value` little-endian at
// `at`, which must leave four bytes in range.
Bytes with32(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

TEST(BitmapCheck, AcceptsWhatAWellFormedBitmapHolds) {
    const Bytes plain = writeBmpFile(Image(16, 16, kWhite));
    // 822 is 54 header bytes plus 16 rows of 48 bytes; 16 x 3 = 48 is already a multiple of 4, so
    // rows carry no padding.
    ASSERT_EQ(plain.size(), 822u);
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"24 bits, bottom-up", plain},
        {"24 bits, top-down", with32(plain, 22, static_cast<std::uint32_t>(-16))},
        {"extra bytes after the pixels", [&] { Bytes b = plain; b.resize(900); return b; }()},
        {"RLE8 runs, line end, absolute run",
         rleBitmap(kRle8, {4, 1, 0, 0, 0, 3, 1, 0, 1, 0, 1, 1, 0, 1})},
        {"RLE8 move then end", rleBitmap(kRle8, {0, 2, 1, 1, 3, 0, 0, 1})},
        {"RLE4 absolute run of 3 pixels", rleBitmap(kRle4, {0, 3, 0x10, 0x10, 1, 1, 0, 0, 4, 0, 0, 1})},
    };
    // Streams above: `4, 1` is a run of four pixels of index 1 and `0, 0` ends the line; in the
    // move case `0, 2, 1, 1` moves one pixel right and one line up, then `3, 0` fills x = 1 to 3.
    for (const auto& c : cases) EXPECT_TRUE(bitmapDataFits(c.file)) << c.name;
}

TEST(BitmapCheck, RefusesDataThatDoesNotFitItsFile) {
    // Each case below breaks one thing in an otherwise valid 822-byte file, so a refusal is caused
    // by that change alone.
    const Bytes plain = writeBmpFile(Image(16, 16, kWhite));
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"pixel data offset 0", with32(plain, 10, 0)},
        {"offset inside the headers", with32(plain, 10, 40)},
        {"offset past the end", with32(plain, 10, 823)},
        {"offset 0xFFFFFFFF", with32(plain, 10, 0xFFFFFFFF)},
        {"truncated to 100 of 822 bytes", Bytes(plain.begin(), plain.begin() + 100)},
        {"one byte short", Bytes(plain.begin(), plain.end() - 1)},
        {"rows too wide for the file", with32(plain, 18, 0x7FFFFFFF)},
        {"huge height", with32(plain, 22, 0x7FFFFFFF)},
        {"unknown header size", with32(plain, 14, 41)},
        {"unknown compression", with32(plain, 30, 4)},
        {"headers only", Bytes(plain.begin(), plain.begin() + 54)},
        {"RLE8 run past the line end", rleBitmap(kRle8, {5, 1, 0, 1})},
        {"RLE8 without its end mark", rleBitmap(kRle8, {4, 1, 0, 0, 4, 1})},
        {"RLE8 absolute run past the file end", rleBitmap(kRle8, {0, 4, 1, 1})},
        {"RLE8 move out of the picture", rleBitmap(kRle8, {0, 2, 0, 2, 0, 1})},
        {"RLE8 lines past the bottom", rleBitmap(kRle8, {0, 0, 0, 0, 0, 0, 0, 1})},
        {"RLE8 junk", rleBitmap(kRle8, Bytes(64, 0xFF))},
        {"RLE4 on an 8-bit bitmap", [] { Bytes b = rleBitmap(kRle8, {0, 1}); b[30] = kRle4; return b; }()},
    };
    // Offset 823 lies one past the end of the 822-byte file, and a width of 0x7FFFFFFF at byte 18
    // makes a single row larger than the file.
    for (const auto& c : cases) EXPECT_FALSE(bitmapDataFits(c.file)) << c.name;
}

}  // namespace
}  // namespace pix
