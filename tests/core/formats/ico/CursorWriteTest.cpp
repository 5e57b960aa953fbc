/*
 * Tests turning a single-image icon written by writeIconFile into a cursor. cursorBytes changes
 * only the type field and the directory entry's planes and bit count, which become the hotspot;
 * cursorWrite writes the result to a path, replacing a longer file; and malformed input is refused
 * with "Invalid icon".
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "formats/ico/IconWriter.h"

namespace pix {
namespace {

constexpr Color T = rgb(197, 197, 197);

TEST(CursorWrite, HotspotReplacesPlanesAndBitCountTheRestIsTheIcon) {
    // Every depth is tried, since the image data differs by depth but must come through untouched.
    for (int depth : {1, 4, 8, 24}) {
        const Bytes icon = writeIconFile(Image(16, 16, rgb(10, 200, 30)), depth, T);
        std::string error;
        const auto cursor = cursorBytes(icon, {3, 5}, error);
        ASSERT_TRUE(cursor) << error;
        ASSERT_EQ(cursor->size(), icon.size()) << depth;
        // The type field at byte 2 becomes 2, and the planes and bit count at bytes 10 and 12 hold
        // the hotspot x and y.
        EXPECT_EQ(readU16(*cursor, 2), 2u);
        EXPECT_EQ(readU16(*cursor, 10), 3u);
        EXPECT_EQ(readU16(*cursor, 12), 5u);
        for (std::size_t i = 0; i < icon.size(); ++i) {
            // Only the type field and the 4 hotspot bytes may differ.
            if (i == 2 || (i >= 10 && i < 14)) continue;
            ASSERT_EQ((*cursor)[i], icon[i]) << "depth " << depth << " offset " << i;
        }
    }
}

TEST(CursorWrite, WritesTwentyTwoPlusImageBytesOverALongerFile) {
    testing::TempFolder folder;
    const std::string target = folder.file("pointer.cur");
    // The target is filled first with 4000 bytes, so the check on the size shows the old content
    // does not remain past the new end.
    testing::writeContent(target, Bytes(4000, 0x55));
    Bytes icon = writeIconFile(Image(16, 16, kWhite), 4, T);
    // 22 is the 6-byte header plus one 16-byte directory entry; the entry's data size sits at byte
    // 14.
    const std::size_t expected = 22 + readU32(icon, 14);
    icon.push_back(0xEE);  // trailing bytes past the image are not part of the cursor

    std::string error;
    ASSERT_TRUE(cursorWrite(target, icon, {2, 2}, error)) << error;
    // The second write replaces the first, so only its hotspot remains.
    ASSERT_TRUE(cursorWrite(target, icon, {10, 12}, error)) << error;
    const Bytes written = testing::fileContent(target);
    ASSERT_EQ(written.size(), expected);
    EXPECT_EQ(readU16(written, 10), 10u);
    EXPECT_EQ(readU16(written, 12), 12u);
}

TEST(CursorWrite, RefusesBytesThatAreNotASingleImageIcon) {
    Bytes shortImage = writeIconFile(Image(8, 8), 1, T);
    shortImage.pop_back();
    Bytes twoImages = writeIconFile(Image(8, 8), 1, T);
    // The image count at byte 4 now claims two images.
    twoImages[4] = 2;
    // Empty and 21-byte input are shorter than a header with one directory entry.
    for (const Bytes& bad : {Bytes{}, Bytes(21, 0), shortImage, twoImages}) {
        std::string error;
        EXPECT_FALSE(cursorBytes(bad, {0, 0}, error));
        EXPECT_EQ(error, "Invalid icon");
    }
}

}  // namespace
}  // namespace pix
