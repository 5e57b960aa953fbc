/*
 * Tests bitmapHeaderSize, which takes width and height from a BMP file's own header. Also tests
 * documentSizeFor, which uses that header size for bitmaps and the decoded image's size otherwise,
 * capped at 256 a side. The ByteBuilder helpers build the headers.
 */
#include <gtest/gtest.h>

#include "support/ByteBuilder.h"
#include "io/Bytes.h"
#include "io/ImageSize.h"

namespace pix {
namespace {

using test::ByteBuilder;

// An icon directory of one entry: reserved 0, type 1, count 1, then the entry's width and height
// bytes, 4 bits per pixel, and 744 bytes of data at offset 22.
Bytes iconHead(int width, int height) {
    ByteBuilder b;
    b.u16(0).u16(1).u16(1).u8({width, height, 0, 0}).u16(1).u16(4).u32(744).u32(22);
    return b.bytes();
}

// A 14-byte file header with pixel data at 54, then a 40-byte info header. Width and height go in
// as their two's-complement bits, so negative values can be tested.
Bytes bitmapHead(std::int32_t width, std::int32_t height) {
    ByteBuilder b;
    b.u8({'B', 'M'}).u32(0).u32(0).u32(54).u32(40).u32(static_cast<std::uint32_t>(width)).u32(static_cast<std::uint32_t>(height));
    b.u16(1).u16(24).repeat(0, 3);
    return b.bytes();
}

Bytes coreBitmapHead(std::uint16_t width, std::uint16_t height) {
    ByteBuilder b;
    b.u8({'B', 'M'}).u32(0).u32(0).u32(26).u32(12).u16(width).u16(height).u16(1).u16(24);
    return b.bytes();
}

// Bytes 6 and 7 are the file header's reserved field.
Bytes withReservedBytes(Bytes head, std::uint8_t first, std::uint8_t second) {
    head[6] = first;
    head[7] = second;
    return head;
}

TEST(ImageSize, BitmapsTakeTheirSizeFromTheirOwnHeader) {
    struct Case {
        const char* name;
        Bytes head;
        ImageSize expected;
    };
    // A negative height means top-down and counts by its size. INT32_MIN has no positive int32, so
    // it gives INT32_MAX. A negative width gives 0, and so does a head too short to hold a header.
    const Case cases[] = {
        {"40 x 30 bitmap", bitmapHead(40, 30), {40, 30}},
        {"old 12-byte header", coreBitmapHead(40, 40), {40, 40}},
        {"old header, wider than it is high", coreBitmapHead(20, 7), {20, 7}},
        {"reserved bytes that would read as an icon entry", withReservedBytes(bitmapHead(48, 48), 5, 3), {48, 48}},
        {"100 x 80 bitmap", bitmapHead(100, 80), {100, 80}},
        {"top-down bitmap", bitmapHead(20, -20), {20, 20}},
        {"lowest height", bitmapHead(20, INT32_MIN), {20, INT32_MAX}},
        {"negative width", bitmapHead(-20, 20), {0, 20}},
        {"zero bitmap", bitmapHead(0, 0), {0, 0}},
        {"short file", Bytes{'B', 'M', 1}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(bitmapHeaderSize(c.head), c.expected) << c.name;
}

TEST(ImageSize, DocumentSizeIsTheBitmapHeadersOrTheDecodedPicturesCapped) {
    const Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};  // bytes 6 and 7 would read as 26 x 10
    const Bytes gif{'G', 'I', 'F', '8', '9', 'a', 40, 0, 30, 0};
    // The decoded 300 x 20 is capped to 256 wide, while the PNG signature bytes are not taken as a
    // size.
    EXPECT_EQ(documentSizeFor(png, Image(300, 20)), (ImageSize{256, 20}));
    EXPECT_EQ(documentSizeFor(gif, Image(40, 30)), (ImageSize{40, 30}));
    EXPECT_EQ(documentSizeFor(bitmapHead(100, 80), Image(100, 80)), (ImageSize{100, 80}));
    EXPECT_EQ(documentSizeFor(bitmapHead(400, 300), Image(400, 300)), (ImageSize{256, 256}));
    EXPECT_EQ(documentSizeFor(coreBitmapHead(40, 40), Image(40, 40)), (ImageSize{40, 40}));
    EXPECT_EQ(documentSizeFor(withReservedBytes(bitmapHead(48, 48), 5, 3), Image(48, 48)), (ImageSize{48, 48}));
    // The icon is sized from the decoded image, 32 x 32, though its entry's width and height bytes
    // are zero.
    EXPECT_EQ(documentSizeFor(iconHead(0, 0), Image(32, 32)), (ImageSize{32, 32}));
    EXPECT_EQ(documentSizeFor(iconHead(16, 16), Image(16, 16)), (ImageSize{16, 16}));
}

}  // namespace
}  // namespace pix
