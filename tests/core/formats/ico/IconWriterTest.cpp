/*
 * Checks the bytes writeIconFile makes for a 4 x 4 image at depths 1, 4, 8 and 24 against files
 * laid out by hand with ByteBuilder. It then checks file sizes, row padding, mask layout and
 * inputs that make it write nothing. Each expected file holds the 22-byte directory, a 40-byte
 * header with twice the image height, and a colour table for depths up to 8. After these come the
 * colour rows, bottom first, then the 1-bit AND mask rows, each row padded to 4 bytes.
 * writeTrueColorIcon must give the same 24-bit bytes when the transparency comes as a mask image.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ByteBuilder.h"
#include "formats/ico/IconWriter.h"

namespace pix {
namespace {

using test::ByteBuilder;

constexpr Color T = rgb(197, 197, 197);

// Pixels are listed top row first, left to right.
Image imageOf(int w, int h, std::initializer_list<Color> pixels) {
    Image image(w, h);
    image.pixels.assign(pixels);
    return image;
}

// Opaque black, the transparent colour, table colours and colours between table entries.
Image fourByFour() {
    return imageOf(4, 4, {kWhite, kBlack, T, kRed,  //
                          T, T, T, T,  //
                          kGreen, kBlue, rgb(128, 128, 128), kWhite,  //
                          kBlack, kBlack, kBlack, rgb(200, 200, 200)});
}

// With the 40-byte header, paletteBytes and pixelBytes add up to the directory's byte count;
// pixelBytes, the header's image size, covers both colour and mask rows.
ByteBuilder directoryAndHeader(int w, int h, int colorCount, int planes, int bitCount, std::uint32_t paletteBytes,
                               std::uint32_t pixelBytes, int depth, std::uint32_t colorsUsed) {
    ByteBuilder b;
    b.u16(0).u16(1).u16(1).u8({w, h, colorCount, 0}).u16(planes).u16(bitCount).u32(40 + paletteBytes + pixelBytes).u32(22);
    b.u32(40).u32(w).u32(2 * h).u16(1).u16(depth).u32(0).u32(pixelBytes).u32(0).u32(0).u32(colorsUsed).u32(0);
    return b;
}

// Table entries are stored as blue, green, red and a zero byte.
void appendBgr0(ByteBuilder& b, std::initializer_list<Color> colors) {
    for (Color c : colors) b.u8({blueOf(c), greenOf(c), redOf(c), 0});
}

// Mask rows of fourByFour, bottom row first: row 1 all transparent, row 0 its third pixel.
void appendFourByFourMask(ByteBuilder& b) { b.u8({0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0, 0, 0, 0x20, 0, 0, 0}); }

TEST(IconWriter, OneBitFileByteForByte) {
    ByteBuilder b = directoryAndHeader(4, 4, 2, 1, 1, 8, 32, 1, 0);
    appendBgr0(b, {kBlack, kWhite});
    // Bottom row first, with the left pixel in the top bit. 0x10 is grey 200 going to white, 0x30
    // is grey 128 and white, and the transparent row is 0. 0x80 is the top row's white, with red
    // and T written as black.
    b.u8({0x10, 0, 0, 0, 0x30, 0, 0, 0, 0x00, 0, 0, 0, 0x80, 0, 0, 0});
    appendFourByFourMask(b);
    EXPECT_EQ(writeIconFile(fourByFour(), 1, T), b.bytes());
}

TEST(IconWriter, FourBitFileByteForByte) {
    ByteBuilder b = directoryAndHeader(4, 4, 16, 1, 4, 64, 32, 4, 0);
    appendBgr0(b, {rgb(0, 0, 0), rgb(128, 0, 0), rgb(0, 128, 0), rgb(128, 128, 0), rgb(0, 0, 128), rgb(128, 0, 128),
                   rgb(0, 128, 128), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0), rgb(0, 255, 0),
                   rgb(255, 255, 0), rgb(0, 0, 255), rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)});
    // Two pixels per byte, left pixel in the high nibble. Grey 200 is silver 7; green, blue, grey
    // 128 and white are A, C, 8 and F; red is 9.
    b.u8({0x00, 0x07, 0, 0, 0xAC, 0x8F, 0, 0, 0x00, 0x00, 0, 0, 0xF0, 0x09, 0, 0});
    appendFourByFourMask(b);
    EXPECT_EQ(writeIconFile(fourByFour(), 4, T), b.bytes());
}

TEST(IconWriter, EightBitFileByteForByte) {
    ByteBuilder b = directoryAndHeader(4, 4, 0, 1, 8, 1024, 32, 8, 256);
    appendBgr0(b, {rgb(0, 0, 0), rgb(128, 0, 0), rgb(0, 128, 0), rgb(128, 128, 0), rgb(0, 0, 128), rgb(128, 0, 128),
                   rgb(0, 128, 128), rgb(192, 192, 192), rgb(192, 220, 192), rgb(166, 202, 240)});
    // Red comes from bits 0 to 2 and green from bits 3 to 5, in steps of 32; blue is bits 6 and 7
    // kept in place.
    for (int i = 10; i <= 245; ++i) appendBgr0(b, {rgb((i & 7) * 32, ((i & 56) / 8) * 32, i & 192)});
    appendBgr0(b, {rgb(255, 251, 240), rgb(160, 160, 164), rgb(128, 128, 128), rgb(255, 0, 0), rgb(0, 255, 0),
                   rgb(255, 255, 0), rgb(0, 0, 255), rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)});
    // One byte per pixel: grey 200 is 7, grey 128 takes the cube's 164 ahead of 248, and the pure
    // colours take 249 to 255.
    b.u8({0, 0, 0, 7, 250, 252, 164, 255, 0, 0, 0, 0, 255, 0, 0, 249});
    appendFourByFourMask(b);
    EXPECT_EQ(writeIconFile(fourByFour(), 8, T), b.bytes());
}

TEST(IconWriter, TrueColorRowsArePaddedAndTransparentPixelsBlack) {
    const Image image = imageOf(5, 2, {kRed, T, rgb(1, 2, 3), kWhite, kBlack,  //
                                       T, kGreen, kBlue, T, rgb(10, 20, 30)});
    ByteBuilder b = directoryAndHeader(5, 2, 0, 1, 24, 0, 40, 24, 0);
    // Five pixels of 3 bytes make 15, padded to 16. The bottom row comes first, and T pixels are
    // written as zeros.
    b.u8({0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 30, 20, 10, 0});
    b.u8({0, 0, 255, 0, 0, 0, 3, 2, 1, 255, 255, 255, 0, 0, 0, 0});
    // Mask rows: 0x90 marks the bottom row's first and fourth pixels, and 0x40 marks the top row's
    // second.
    b.u8({0x90, 0, 0, 0, 0x40, 0, 0, 0});
    EXPECT_EQ(writeIconFile(image, 24, T), b.bytes());

    // White marks transparency in the mask image; the near-white at (0, 0) keeps that red pixel
    // opaque, so the bytes still match.
    Image mask(5, 2, kBlack);
    for (int i = 0; i < 10; ++i)
        if (image.pixels[i] == T) mask.pixels[i] = kWhite;
    // Only pure white marks a transparent pixel of the mask image.
    mask.set(0, 0, rgb(254, 255, 255));
    EXPECT_EQ(writeTrueColorIcon(image, mask), b.bytes());
}

TEST(IconWriter, WorkedSizes) {
    struct Case {
        int side;
        int depth;
        std::uint32_t bytesInRes;
        std::size_t fileSize;
    };
    // For 32 x 32 at 1 bit: 40 header + 8 table + 128 colour + 128 mask = 304, and 326 with the
    // directory. At 24 bits: 40 + 3072 + 128 = 3240.
    const Case cases[] = {{32, 1, 304, 326}, {32, 4, 744, 766},   {32, 8, 2216, 2238},
                          {16, 4, 296, 318}, {64, 8, 5672, 5694}, {32, 24, 3240, 3262}};
    for (const Case& c : cases) {
        const Bytes bytes = writeIconFile(Image(c.side, c.side, rgb(30, 60, 90)), c.depth, T);
        ASSERT_EQ(bytes.size(), c.fileSize) << c.side << " at " << c.depth;
        EXPECT_EQ(readU32(bytes, 14), c.bytesInRes);
        // Byte 42, the header's image size, equals the byte count less the header and the table.
        EXPECT_EQ(readU32(bytes, 42), c.bytesInRes - 40 - (c.depth <= 8 ? 4u << c.depth : 0u));
    }
}

TEST(IconWriter, AllTransparentFourBitIconIsBlackWithAFullMask) {
    const Bytes bytes = writeIconFile(Image(32, 32, T), 4, T);
    ASSERT_EQ(bytes.size(), 766u);
    // Colour rows start after the 22 + 40 bytes and the 64-byte table; 32 rows of 16 zero bytes
    // (index 0) follow, then the mask with every bit set.
    const std::size_t colorRows = 62 + 64;
    const std::size_t maskRows = colorRows + 32 * 16;
    for (std::size_t i = colorRows; i < maskRows; ++i) ASSERT_EQ(bytes[i], 0) << i;
    for (std::size_t i = maskRows; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0xFF) << i;
}

TEST(IconWriter, FortyEightWideOneBitRowsTakeEightBytes) {
    Image image(48, 48, kBlack);
    image.set(47, 0, kWhite);
    image.set(40, 47, T);
    const Bytes bytes = writeIconFile(image, 1, T);
    // 48 bits need 6 bytes, padded to 8 per row; then come the header, an 8-byte table, and 48
    // rows each of colour and mask.
    ASSERT_EQ(bytes.size(), 62u + 8 + 384 + 384);
    const std::size_t colorRows = 70;
    const std::size_t maskRows = colorRows + 384;
    // The top row is stored last, as row 47, and x = 47 is the lowest bit of byte 5.
    EXPECT_EQ(bytes[colorRows + 47 * 8 + 5], 0x01);  // top row is written last
    // The mask's bottom row is stored first, and x = 40 is the top bit of byte 5.
    EXPECT_EQ(bytes[maskRows + 5], 0x80);            // bottom row first
    // From the colour rows on, only those two bytes are nonzero.
    EXPECT_EQ(std::count(bytes.begin() + colorRows, bytes.end(), 0), 384 + 384 - 2);
}

TEST(IconWriter, OddWidthsPadEveryRow) {
    for (int width : {5, 33}) {
        for (int depth : {1, 4, 8, 24}) {
            const Bytes bytes = writeIconFile(Image(width, 3, kWhite), depth, T);
            // Rows round up to whole 32-bit words: width 5 at 24 bits is 120 bits, so 16 bytes,
            // and width 33 at 1 bit takes 8 bytes.
            const std::size_t colorStride = ((width * depth + 31) / 32) * 4;
            const std::size_t maskStride = ((width + 31) / 32) * 4;
            const std::size_t palette = depth <= 8 ? 4u << depth : 0;
            EXPECT_EQ(bytes.size(), 62 + palette + 3 * (colorStride + maskStride)) << width << " at " << depth;
        }
    }
}

TEST(IconWriter, OtherDepthsAndSizesWriteNothing) {
    // Depths 0, 2, 16, 64 and -1, an empty image, a width of 257 and a mask image of another size
    // each give empty output.
    for (int depth : {0, 2, 16, 64, -1}) EXPECT_TRUE(writeIconFile(Image(8, 8), depth, T).empty()) << depth;
    EXPECT_TRUE(writeIconFile(Image(), 4, T).empty());
    EXPECT_TRUE(writeIconFile(Image(257, 8), 4, T).empty());
    EXPECT_TRUE(writeTrueColorIcon(Image(8, 8), Image(8, 7)).empty());
}

}  // namespace
}  // namespace pix
