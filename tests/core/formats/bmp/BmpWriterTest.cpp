/*
 * Compares writeBmpFile's output byte for byte with a hand-built file, pinning down the header
 * fields, BGR pixel order, bottom-up row order and the padding of each row to four bytes.
 */
#include <gtest/gtest.h>

#include "support/ByteBuilder.h"
#include "formats/bmp/BmpWriter.h"

namespace pix {
namespace {

TEST(BmpWriter, TwentyFourBitBottomUpRowsPaddedToFourBytes) {
    Image image(5, 2);
    image.pixels = {rgb(255, 0, 0), rgb(1, 2, 3), kWhite, kBlack, rgb(0, 0, 255),
                    rgb(0, 255, 0), kBlack,       kBlack, kWhite, rgb(10, 20, 30)};
    test::ByteBuilder b;
    // Each row is 5 x 3 = 15 bytes padded to 16, so two rows make 32 pixel bytes and a file of 54
    // + 32.
    b.u8({'B', 'M'}).u32(54 + 32).u32(0).u32(54);
    b.u32(40).u32(5).u32(2).u16(1).u16(24).u32(0).u32(32).u32(3780).u32(3780).u32(0).u32(0);
    // The bottom image row is stored first: green, black, black, white and (10, 20, 30), each
    // written blue first, then one padding byte.
    b.u8({0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 30, 20, 10, 0});
    b.u8({0, 0, 255, 3, 2, 1, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0});
    EXPECT_EQ(writeBmpFile(image), b.bytes());
}

}  // namespace
}  // namespace pix
