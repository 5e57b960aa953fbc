/*
 * Tests the ANI writer. It checks the byte layout of a one-frame file, that GTK's loader reads the
 * output, and how millisecond text turns into sixtieths. It also covers repeated frames and
 * padding of odd-length frames inside their last image. Through writeAniFile, frames are read from
 * disk and the output replaces an old file only when every frame is a readable cursor and none of
 * them is the output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "support/AniFixtures.h"
#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "support/ByteBuilder.h"
#include "formats/ico/IconWriter.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"
#include "formats/pointer/PointerFile.h"

namespace pix {
namespace {

using test::cursorFrame;

std::uint32_t u32At(const Bytes& bytes, std::size_t offset) { return readU32(bytes, offset); }

TEST(AniWriterTest, OneFrameFileIsLaidOutFieldByField) {
    const Bytes frame = cursorFrame(kWhite, 3, 5);
    // A 766-byte cursor frame, the size the offsets below are worked out from.
    ASSERT_EQ(frame.size(), 766u);

    const Bytes file = aniFileBytes({frame}, 7);

    const std::string title = "__Animated___Cursur___Created___With___Pixalon___  ";
    test::ByteBuilder expected;
    // RIFF size 924 is the 932-byte file minus its 8-byte RIFF header.
    expected.u8({'R', 'I', 'F', 'F'}).u32(924).u8({'A', 'C', 'O', 'N'});
    // Header fields: size 36, 1 frame, 1 step, four zero fields, rate 7, flags 1.
    expected.u8({'a', 'n', 'i', 'h'}).u32(36).u32(36).u32(1).u32(1).repeat(0, 16).u32(7).u32(1);
    // INFO size 82 is 4 for its name plus INAM 8 + 52 plus IART 8 + 10.
    expected.u8({'L', 'I', 'S', 'T'}).u32(82).u8({'I', 'N', 'F', 'O'});
    // 52 is the title's 51 characters plus a terminating zero.
    expected.u8({'I', 'N', 'A', 'M'}).u32(52).append(Bytes(title.begin(), title.end())).u8({0});
    expected.u8({'I', 'A', 'R', 'T'}).u32(10).u8({' ', 'P', 'i', 'x', 'a', 'l', 'o', 'n', ' ', 0});
    // The frame list holds its 4-byte name and one icon chunk of 8 + 766 bytes.
    expected.u8({'L', 'I', 'S', 'T'}).u32(4 + 8 + 766).u8({'f', 'r', 'a', 'm'});
    expected.u8({'i', 'c', 'o', 'n'}).u32(766).append(frame);

    ASSERT_EQ(file.size(), 932u);
    EXPECT_EQ(u32At(file, 4), 924u);
    // The list starts at 146, after 12 + 44 + 90 bytes, so the icon chunk's size lies at 146 + 8 +
    // 4 + 4 = 162.
    EXPECT_EQ(u32At(file, 162), 766u);
    EXPECT_EQ(file, expected.bytes());
}

// GTK's loader (every GTK program and file manager thumbnail) takes only a file whose
// first chunk is the header, with the INFO texts anywhere after it.
TEST(AniWriterTest, GtksLoaderReadsTheWrittenFile) {
    // Skipped, not failed, where the GTK tool is not installed.
    if (std::system("command -v gdk-pixbuf-pixdata >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gdk-pixbuf-pixdata is not installed";
    const testing::TempFolder folder;
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"two frames", aniFileBytes({cursorFrame(kRed, 3, 5, 48, 4), cursorFrame(kBlue, 3, 5, 48, 4)}, 6)},
        {"steps of their own", timedAniFileBytes({cursorFrame(kRed, 1, 1, 48, 8), cursorFrame(kBlue, 1, 1, 48, 8)},
                                                  {{1, 3}, {0, 9}, {1, 3}})},
    };
    for (const auto& c : cases) {
        const std::string ani = folder.file("pointer.ani");
        const std::string pixdata = folder.file("pointer.pixdata");
        testing::writeContent(ani, c.file);
        ASSERT_EQ(std::system(("gdk-pixbuf-pixdata '" + ani + "' '" + pixdata + "' 2>&1").c_str()), 0) << c.name;
        // GdkPixdata: magic, length, type and row stride, then width and height, big-endian.
        const Bytes loaded = testing::fileContent(pixdata);
        // The header fields read below end at byte 24.
        ASSERT_GE(loaded.size(), 24u) << c.name;
        const auto big = [&](std::size_t at) {
            return std::uint32_t{loaded[at]} << 24 | std::uint32_t{loaded[at + 1]} << 16 |
                   std::uint32_t{loaded[at + 2]} << 8 | loaded[at + 3];
        };
        // Width at offset 16 and height at 20, both 48, the frames' size.
        EXPECT_EQ(big(16), 48u) << c.name;
        EXPECT_EQ(big(20), 48u) << c.name;
    }
}

TEST(AniWriterTest, MillisecondsGiveTheNearestSixtiethsAtLeastOneOrNothingBelowOneMillisecond) {
    const struct {
        const char* milliseconds;
        std::optional<std::uint32_t> jiffies;
    } cases[] = {
        {"1", 1},  {"10", 1},   {"25", 2},     {"41.6", 2}, {"42", 3},  {"100", 6}, {"75", 4}, {"175", 10},
        {"1000", 60}, {"0.5", {}}, {"ten", {}}, {"", {}},    {"-20", {}},
        {"99999999999999", std::numeric_limits<std::uint32_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aniJiffiesOfMilliseconds(c.milliseconds), c.jiffies) << '"' << c.milliseconds << '"';
}

TEST(AniWriterTest, SameFileThreeTimesGivesThreeIdenticalFrames) {
    const Bytes frame = cursorFrame(kWhite, 1, 2);
    const Bytes file = aniFileBytes({frame, frame, frame}, 1);

    // 158 bytes precede the first icon chunk: 12 + 44 + 90 + 12. Each of the three frames adds an
    // 8-byte chunk header and its 766 bytes.
    EXPECT_EQ(file.size(), 158u + 3 * (8 + 766));
    // The header's frame count at 24 and step count at 28 both follow the three frames given.
    EXPECT_EQ(u32At(file, 24), 3u);
    EXPECT_EQ(u32At(file, 28), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = 158 + i * (8 + 766);
        EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + 4), (Bytes{'i', 'c', 'o', 'n'}));
        EXPECT_EQ(Bytes(file.begin() + at + 8, file.begin() + at + 8 + 766), frame);
    }
}

// The system's loader fails on an odd "icon" chunk, padded or not: the pad byte goes inside
// the frame, counted in the size of the image that ends it.
TEST(AniWriterTest, OddLengthFramesBecomeEvenInsideTheirLastImage) {
    // A PNG-stored frame of odd length, so padding is needed.
    const Bytes png = test::pngCursorFrame(256, 9, 7);
    ASSERT_EQ(png.size() % 2, 1u);
    Bytes trailing = cursorFrame(kWhite, 1, 1);
    trailing.push_back(0xAB);  // bytes after every image stay outside them
    const Bytes even = cursorFrame(rgb(255, 0, 0), 4, 6);

    const Bytes padded = evenLengthFrame(png);
    ASSERT_EQ(padded.size(), png.size() + 1);
    // Offset 14 is the directory entry's image size. With a 6-byte header and 16-byte entry, the
    // image is every byte after 22, pad included.
    EXPECT_EQ(u32At(padded, 14), png.size() + 1 - 22);  // the image's data size
    EXPECT_EQ(padded.back(), 0);
    // The frame still grows by one byte, but the image's size at 14 stays as it was, since the pad
    // lands after the trailing byte.
    EXPECT_EQ(evenLengthFrame(trailing).size(), trailing.size() + 1);
    EXPECT_EQ(u32At(evenLengthFrame(trailing), 14), u32At(trailing, 14));
    // An even frame passes through unchanged.
    EXPECT_EQ(evenLengthFrame(even), even);

    const Bytes file = aniFileBytes({png, trailing, even}, 2);

    // at starts on the first icon chunk's header at 158 and moves chunk by chunk.
    std::size_t at = 166 - 8;
    for (const Bytes& frame : {png, trailing, even}) {
        EXPECT_EQ(u32At(file, at + 4) % 2, 0u);
        EXPECT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        file.begin() + static_cast<std::ptrdiff_t>(at + 8 + u32At(file, at + 4))),
                  evenLengthFrame(frame));
        at += 8 + u32At(file, at + 4);
    }
    // The chunks end exactly at the file's end, so no pad bytes sit between them.
    EXPECT_EQ(at, file.size());
    EXPECT_EQ(u32At(file, 4), file.size() - 8);
    // The frame list's size field lies at 150 and counts from 154 to the end.
    EXPECT_EQ(u32At(file, 150), file.size() - 154);
    testing::FakeDecoder decoder;
    decoder.result = Image(256, 256, kWhite);
    std::string error;
    const auto read = loadPointerFile(file, &decoder, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->frames.size(), 3u);
    // The PNG frame keeps its hot spot x of 9 after padding.
    EXPECT_EQ(read->frames[0].hotspot.x, 9);
    EXPECT_EQ(read->frames[2].data, even);
}

class AniFileWriteTest : public ::testing::Test {
protected:
    // Writes the bytes as a file in the temporary folder and returns its path, for use as a frame.
    std::string frameFile(const std::string& name, const Bytes& bytes) {
        const std::string path = folder.file(name);
        testing::writeContent(path, bytes);
        return path;
    }
    testing::TempFolder folder;
    // Shared by each call in a test and cleared where a later call's message must be checked
    // alone.
    std::string error;
};

TEST_F(AniFileWriteTest, WritesTheFramesReadFromDiskAndReplacesAnOldFile) {
    const Bytes a = cursorFrame(kWhite, 0, 0);
    const Bytes b = cursorFrame(kBlack, 2, 2, 16, 8);
    // An old 5000-byte file that must be replaced entirely by the shorter output.
    const std::string out = folder.write("out.ani", std::string(5000, 'x'));

    // The third path names a.cur again, so the same frame appears twice. No decoder is passed.
    ASSERT_TRUE(writeAniFile(out, {frameFile("a.cur", a), frameFile("b.cur", b), folder.file("a.cur")}, 3, nullptr, error))
        << error;

    // The file on disk must match the in-memory writer's output for the same frames and rate.
    EXPECT_EQ(testing::fileContent(out), aniFileBytes({a, b, a}, 3));
}

TEST_F(AniFileWriteTest, MissingFrameOrUnwritableFolderIsReportedAndTheOldFileStays) {
    const std::string out = folder.write("out.ani", "old");
    const std::string frame = frameFile("a.cur", cursorFrame(kWhite, 0, 0));

    // The second frame is missing. The error names it with the system's reason, and the old output
    // stays.
    EXPECT_FALSE(writeAniFile(out, {frame, folder.file("gone.cur")}, 1, nullptr, error));
    EXPECT_NE(error.find("gone.cur"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(testing::fileContent(out), (Bytes{'o', 'l', 'd'}));

    error.clear();
    // The output's folder does not exist, and the error names the output path.
    EXPECT_FALSE(writeAniFile(folder.file("missing/out.ani"), {frame}, 1, nullptr, error));
    EXPECT_NE(error.find("missing/out.ani"), std::string::npos) << error;
}

// Every frame must read as a cursor, and the output may not be one of the frames, under any
// spelling of its path: nothing is written otherwise.
TEST_F(AniFileWriteTest, FramesThatAreNotCursorsOrTheOutputItselfAreRefused) {
    const Bytes cursor = cursorFrame(kWhite, 0, 0);
    const std::string good = frameFile("good.cur", cursor);
    const std::string out = folder.write("out.ani", "old");
    const std::string ani = frameFile("walk.ani", aniFileBytes({cursor}, 1));
    std::filesystem::create_symlink(good, folder.file("link.cur"));
    // Each case pairs an output with a second frame after a good one. Nothing may be written even
    // though the first frame reads well.
    const struct {
        const char* name;
        std::string output;
        std::string frame;
        const char* reason;
    } cases[] = {
        {"empty file", out, frameFile("empty.cur", {}), "empty.cur: not a cursor file"},
        {"picture", out, frameFile("p.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), "p.png: not a cursor file"},
        {"icon", out, frameFile("i.ico", writeIconFile(Image(16, 16, kWhite), 8, test::kFixtureTransparent)),
         "i.ico: an icon, not a cursor"},
        {"animated cursor", out, ani, "walk.ani: not a cursor file"},
        {"damaged cursor", out, frameFile("cut.cur", Bytes(cursor.begin(), cursor.begin() + 100)),
         "cut.cur: not a readable cursor (Invalid icon: the image data lies outside the file)"},
        {"its own output", good, good, "would replace its own frame"},
        {"its output through a link", folder.file("link.cur"), good, "would replace its own frame"},
        {"its output by another path", folder.path().string() + "/./good.cur", good, "would replace its own frame"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(writeAniFile(c.output, {good, c.frame}, 1, nullptr, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // Every reason fits on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
    // Neither the old output nor the frame used as an output was changed.
    EXPECT_EQ(testing::fileContent(out), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(testing::fileContent(good), cursor);
}

}  // namespace
}  // namespace pix
