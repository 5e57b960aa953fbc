/*
 * Tests the animated cursor writer. It checks the file's byte layout against hand-built bytes,
 * parses interval strings into display rates, repeats and pads frames, and reads an odd-length
 * frame back. The fixture tests then check the function that reads frames from disk, which must
 * replace the output file when it succeeds and leave the old one alone when it fails.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>

#include "AniFixtures.h"
#include "ani/AniWriter.h"
#include "ani/AnimatedCursor.h"
#include "fileio/ByteBuilder.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

using test::cursorFrame;

// Reads the 32-bit field at a byte offset of the written file.
std::uint32_t u32At(const Bytes& bytes, std::size_t offset) { return readU32(bytes, offset); }

TEST(AniWriterTest, OneFrameFileIsLaidOutFieldByField) {
    const Bytes frame = cursorFrame(kWhite, 3, 5);
    ASSERT_EQ(frame.size(), 766u);

    const Bytes file = aniFileBytes({frame}, 7);

    const std::string title = "__Animated___Cursur___Created___With___Pixalon___  ";
    test::ByteBuilder expected;
    // The RIFF size, 924, is the file's 932 bytes minus the 8-byte RIFF header.
    expected.u8({'R', 'I', 'F', 'F'}).u32(924).u8({'A', 'C', 'O', 'N'});
    // The 82 bytes are 4 for "INFO", then 8 + 52 for the INAM chunk and 8 + 10 for IART.
    expected.u8({'L', 'I', 'S', 'T'}).u32(82).u8({'I', 'N', 'F', 'O'});
    expected.u8({'I', 'N', 'A', 'M'}).u32(52).append(Bytes(title.begin(), title.end())).u8({0});
    expected.u8({'I', 'A', 'R', 'T'}).u32(10).u8({' ', 'P', 'i', 'x', 'a', 'l', 'o', 'n', ' ', 0});
    // The header's fields run from offset 110: size 36, frame count 1 at 114, step count 1 at 118,
    // sixteen zero bytes, rate 7, and flags 1.
    expected.u8({'a', 'n', 'i', 'h'}).u32(36).u32(36).u32(1).u32(1).repeat(0, 16).u32(7).u32(1);
    // The frame list starts at offset 146, so its size field sits at 150 and the first icon chunk
    // at 158.
    expected.u8({'L', 'I', 'S', 'T'}).u32(4 + 8 + 766).u8({'f', 'r', 'a', 'm'});
    expected.u8({'i', 'c', 'o', 'n'}).u32(766).append(frame);

    ASSERT_EQ(file.size(), 932u);
    EXPECT_EQ(u32At(file, 4), 924u);
    // Offset 162 is the icon chunk's size field, and the frame's data starts at 166.
    EXPECT_EQ(u32At(file, 162), 766u);
    EXPECT_EQ(file, expected.bytes());
}

// By these cases, the rate is the interval divided by ten and truncated, with at least 1 for any
// interval from 1 up. Trailing text is ignored ("35abc" gives 3). Anything below 1, empty or
// unparsable gives no rate, and a huge value is clamped to the largest 32-bit number.
TEST(AniWriterTest, IntervalGivesTheRateInSixtiethsOrNothingBelowOne) {
    const struct {
        const char* interval;
        std::optional<std::uint32_t> rate;
    } cases[] = {
        {"10", 1},    {"19.9", 1},  {"20", 2},   {"600", 60},  {"1", 1},           {"5", 1},
        {"35abc", 3}, {"0.5", {}},  {"0", {}},   {"abc", {}},  {"", {}},           {"-20", {}},
        {"99999999999999", std::numeric_limits<std::uint32_t>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(aniDisplayRate(c.interval), c.rate) << '"' << c.interval << '"';
}

TEST(AniWriterTest, SameFileThreeTimesGivesThreeIdenticalFrames) {
    const Bytes frame = cursorFrame(kWhite, 1, 2);
    const Bytes file = aniFileBytes({frame, frame, frame}, 1);

    // The first icon chunk sits at 158, and each frame adds an 8-byte chunk header plus its 766
    // bytes. The two count fields at 114 and 118 both become 3.
    EXPECT_EQ(file.size(), 158u + 3 * (8 + 766));
    EXPECT_EQ(u32At(file, 114), 3u);
    EXPECT_EQ(u32At(file, 118), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = 158 + i * (8 + 766);
        EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + 4), (Bytes{'i', 'c', 'o', 'n'}));
        EXPECT_EQ(Bytes(file.begin() + at + 8, file.begin() + at + 8 + 766), frame);
    }
}

// The 767-byte frame keeps its true length, but a pad byte follows it at 166 + 767. Both list
// sizes count that pad: the RIFF size is the file minus 8, and the frame list's size at 150 is
// everything after byte 153.
TEST(AniWriterTest, OddLengthFrameIsPaddedSoTheNextFrameStillReads) {
    Bytes odd = cursorFrame(kWhite, 1, 1);
    odd.push_back(0xAB);  // readers ignore bytes after the image
    const Bytes even = cursorFrame(rgb(255, 0, 0), 4, 6);

    const Bytes file = aniFileBytes({odd, even}, 2);

    EXPECT_EQ(u32At(file, 162), 767u);  // the chunk keeps its true length
    EXPECT_EQ(file[166 + 767], 0);      // then one pad byte
    EXPECT_EQ(u32At(file, 4), file.size() - 8);
    EXPECT_EQ(u32At(file, 150), file.size() - 154);
    std::string error;
    const auto read = readAnimatedCursor(file, nullptr, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->frames.size(), 2u);
    EXPECT_EQ(read->frames[1].data, even);
    EXPECT_EQ(read->frames[1].hotspotX, 4);
}

// Each test gets its own temporary folder. frameFile writes the bytes and returns the path.
class AniFileWriteTest : public ::testing::Test {
protected:
    std::string frameFile(const std::string& name, const Bytes& bytes) {
        const std::string path = folder.file(name);
        testing::writeContent(path, bytes);
        return path;
    }
    testing::TempFolder folder;
    std::string error;
};

TEST_F(AniFileWriteTest, WritesTheFramesReadFromDiskAndReplacesAnOldFile) {
    const Bytes a = cursorFrame(kWhite, 0, 0);
    const Bytes b = cursorFrame(kBlack, 2, 2, 16, 8);
    // The 5000 bytes of old content must not survive past the new file's end, so the output is
    // compared whole.
    const std::string out = folder.write("out.ani", std::string(5000, 'x'));

    // The third entry reads a.cur again, which must give an identical third frame.
    ASSERT_TRUE(writeAniFile(out, {frameFile("a.cur", a), frameFile("b.cur", b), folder.file("a.cur")}, 3, error))
        << error;

    EXPECT_EQ(testing::fileContent(out), aniFileBytes({a, b, a}, 3));
}

TEST_F(AniFileWriteTest, MissingFrameOrUnwritableFolderIsReportedAndTheOldFileStays) {
    const std::string out = folder.write("out.ani", "old");
    const std::string frame = frameFile("a.cur", cursorFrame(kWhite, 0, 0));

    // The error names the missing file and carries the system's message, and the old "old"
    // contents stay in place.
    EXPECT_FALSE(writeAniFile(out, {frame, folder.file("gone.cur")}, 1, error));
    EXPECT_NE(error.find("gone.cur"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(testing::fileContent(out), (Bytes{'o', 'l', 'd'}));

    error.clear();
    // A folder that does not exist makes the write fail, and the error names the output path.
    EXPECT_FALSE(writeAniFile(folder.file("missing/out.ani"), {frame}, 1, error));
    EXPECT_NE(error.find("missing/out.ani"), std::string::npos) << error;
}

}  // namespace
}  // namespace pix
