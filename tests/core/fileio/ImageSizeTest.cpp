/*
 * Checks how a document size is read from the head of a file: from an icon or cursor directory
 * entry, from the extension, or from a bitmap info header, with each side limited to 64. iconHead
 * and bitmapHead build minimal headers in the standard ICO and BMP layouts. readImageSize works
 * both on bytes and on a path with an error text. documentSizeFor combines the header with an
 * image that is already decoded.
 */
#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "support/TempFolder.h"
#include "fileio/IconWriter.h"
#include "fileio/ImageSize.h"

namespace pix {
namespace {

using test::ByteBuilder;

Bytes iconHead(int width, int height) {
    ByteBuilder b;
    // The fields are reserved 0, type 1 and one entry, followed by the entry itself: width,
    // height, colour count, reserved, 1 plane, 4 bits, and 744 bytes of data at offset 22. The
    // whole head is 22 bytes.
    b.u16(0).u16(1).u16(1).u8({width, height, 0, 0}).u16(1).u16(4).u32(744).u32(22);
    return b.bytes();
}

Bytes bitmapHead(std::int32_t width, std::int32_t height) {
    ByteBuilder b;
    // A file header with pixel data at offset 54, then a 40-byte info header. Width and height are
    // written as raw 32-bit values, so negative numbers keep their bit pattern.
    b.u8({'B', 'M'}).u32(0).u32(0).u32(54).u32(40).u32(static_cast<std::uint32_t>(width)).u32(static_cast<std::uint32_t>(height));
    b.u16(1).u16(24).repeat(0, 3);
    return b.bytes();
}

TEST(ImageSize, ReadsTheFirstEntryThenTheExtensionThenTheBitmapHeader) {
    struct Case {
        const char* name;
        Bytes head;
        const char* path;
        ImageSize expected;
    };
    // A first entry of 1 to 64 is used whatever the name. An entry of 0 or over 64 falls back to
    // 32 x 32 for .ico and .cur in any case, and otherwise the bitmap fields apply. In the last
    // case, the bitmap width at offset 18 reads the entry's data offset 22, and the height lies
    // past the 22 bytes, so it is 0.
    const Case cases[] = {
        {"16 x 16 icon", iconHead(16, 16), "a.ico", {16, 16}},
        {"48 x 24 icon under another name", iconHead(48, 24), "a.bmp", {48, 24}},
        {"256 icon", iconHead(0, 0), "a.ico", {32, 32}},
        {"over 64 cursor, upper case", iconHead(100, 100), "A.CUR", {32, 32}},
        {"one side over 64, mixed case", iconHead(16, 65), "a.Ico", {32, 32}},
        {"40 x 30 bitmap", bitmapHead(40, 30), "a.bmp", {40, 30}},
        {"100 x 80 bitmap capped", bitmapHead(100, 80), "a.bmp", {64, 64}},
        {"top-down bitmap", bitmapHead(20, -20), "a.bmp", {20, 20}},
        {"lowest height", bitmapHead(20, INT32_MIN), "a.bmp", {20, 64}},
        {"negative width", bitmapHead(-20, 20), "a.bmp", {0, 20}},
        {"zero bitmap", bitmapHead(0, 0), "a.bmp", {0, 0}},
        {"short file", Bytes{'B', 'M', 1}, "a.bmp", {0, 0}},
        {"empty icon file", Bytes{}, "a.ico", {32, 32}},
        {"256 icon under a short name reads the bitmap fields", iconHead(0, 0), "o", {22, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(readImageSize(c.head, c.path), c.expected) << c.name;
}

TEST(ImageSize, ReadsTheFileOrReportsWhyNot) {
    testing::TempFolder folder;
    const std::string path = folder.file("small.ico");
    testing::writeContent(path, writeIconFile(Image(24, 16), 4, 0));
    std::string error;
    EXPECT_EQ(readImageSize(path, error), (ImageSize{24, 16}));
    EXPECT_FALSE(readImageSize(folder.file("missing.ico"), error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(ImageSize, OtherPicturesTakeTheirDecodedSizeCapped) {
    const Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};  // bytes 6 and 7 would read as 26 x 10
    const Bytes gif{'G', 'I', 'F', '8', '9', 'a', 40, 0, 30, 0};
    // PNG and GIF take the decoded image's size, capped per side, so 100 x 20 becomes 64 x 20. A
    // valid icon entry wins even under a .png name.
    EXPECT_EQ(documentSizeFor(png, "a.png", Image(100, 20)), (ImageSize{64, 20}));
    EXPECT_EQ(documentSizeFor(gif, "a.gif", Image(40, 30)), (ImageSize{40, 30}));
    EXPECT_EQ(documentSizeFor(bitmapHead(100, 80), "a.bmp", Image(100, 80)), (ImageSize{64, 64}));
    EXPECT_EQ(documentSizeFor(iconHead(0, 0), "a.ico", Image(32, 32)), (ImageSize{32, 32}));
    EXPECT_EQ(documentSizeFor(iconHead(16, 16), "renamed.png", Image(16, 16)), (ImageSize{16, 16}));
}

}  // namespace
}  // namespace pix
