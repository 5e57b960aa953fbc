/*
 * Checks how one picture is drawn from ICO, CUR, ANI, X cursor and icns bytes. thumbnailPicture
 * must pick one stored image for a requested size, pass over damaged entries, decode only the
 * chosen PNG, and refuse other input with a reason. Fixture files come from the project's own
 * writers and a fake PNG codec. Each image is filled with a colour that encodes its side, so a
 * single pixel tells which image was used. The command runner is driven in a temporary folder to
 * check its output, default size, statuses and one-line errors, and the desktop thumbnailer entry
 * text is checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/ani/AniWriter.h"
#include "cli/ThumbnailCommand.h"
#include "cli/ThumbnailPicture.h"
#include "io/FileRead.h"
#include "formats/icns/IcnsFile.h"
#include "formats/ico/IconWriter.h"
#include "formats/xcursor/XcursorFile.h"
#include "support/FakePngCodec.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

// Each image is filled with a green level equal to its side (its depth in blue), so the
// picture tells which image was chosen.
Rgba markOf(int side, int depth = 32) {
    // The byte casts wrap sides above 255, so 256 and 512 both give green 0; tests compare marks
    // made the same way.
    return {0, static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(depth), 255};
}

// Builds an icon (or a cursor, by kind) in memory with one square image per pair, each filled with
// the mark of its side and depth.
Bytes iconWithSides(const std::vector<std::pair<int, int>>& sidesAndDepths, IconKind kind = IconKind::Icon) {
    IconDocument document;
    document.kind = kind;
    for (const auto& [side, depth] : sidesAndDepths)
        document.images.emplace_back(RgbaImage(side, side, markOf(side, depth)), depth);
    std::string error;
    return *writeIconDocument(document, nullptr, error);
}

// Every pixel is opaque ARGB with the given red and a green equal to the side. For example, side
// 24 with red 2 gives 0xFF021800, so red tells the frame and green the size.
CursorImage xcursorImage(int side, std::uint8_t red) {
    CursorImage image{side, side, side, 0, 0, {}};
    image.argb.assign(static_cast<std::size_t>(side) * side, 0xFF000000u | std::uint32_t{red} << 16 | side << 8);
    return image;
}

// Runs thumbnailPicture with the fake codec, records a failure together with its error text, and
// still returns a default image so the caller's checks can run.
RgbaImage thumbnail(const Bytes& file, int size) {
    const testing::FakePngCodec png;
    std::string error;
    auto picture = thumbnailPicture(file, size, &png, error);
    EXPECT_TRUE(picture) << error;
    return picture.value_or(RgbaImage());
}

TEST(ThumbnailPicture, TakesTheLargestImageNotAboveTheSizeElseTheSmallestAbove) {
    const Bytes icon = iconWithSides({{16, 32}, {48, 32}, {32, 32}, {256, 32}});
    struct Case {
        int size;
        int side;    // of the thumbnail
        int chosen;  // the image it was made from
    };
    // Traces: 40 picks 32 and keeps it at 32, so nothing is enlarged; 128 picks 48; 1024 picks
    // 256; 12 has nothing at or below it, so the 16 image is shrunk to 12 and still carries the 16
    // mark.
    for (const Case c : {Case{16, 16, 16}, Case{40, 32, 32}, Case{128, 48, 48}, Case{256, 256, 256},
                         Case{1024, 256, 256}, Case{12, 12, 16}}) {
        SCOPED_TRACE(c.size);
        const RgbaImage picture = thumbnail(icon, c.size);
        EXPECT_EQ(picture.width, c.side);
        EXPECT_EQ(picture.height, c.side);
        EXPECT_EQ(picture.at(picture.width / 2, picture.height / 2), markOf(c.chosen));
    }
}

TEST(ThumbnailPicture, PrefersTheDeeperOfTwoImagesOfOneSideAndPassesOverDamagedOnes) {
    Bytes icon = iconWithSides({{32, 4}, {32, 32}, {48, 32}});
    // Two 32 images at depths 4 and 32: the mark shows the depth-32 one was taken.
    EXPECT_EQ(thumbnail(icon, 32).at(0, 0), markOf(32, 32));
    // The 48 image's data pointed past the end of the file: the next best is taken.
    const std::size_t entry = 6 + 2 * 16;
    // Bytes 12 and 13 of an entry are the low half of its little-endian data offset; 0xFFFF there
    // points far beyond this small file.
    icon[entry + 12] = 0xFF;
    icon[entry + 13] = 0xFF;
    // Size 64 would choose 48; with that entry unusable, the 32 image is used instead.
    EXPECT_EQ(thumbnail(icon, 64).width, 32);
}

TEST(ThumbnailPicture, ShowsTheFirstFrameOfAnimations) {
    // An animated cursor whose sequence starts at its second frame, of two sizes.
    const Bytes first = iconWithSides({{32, 32}}, IconKind::Cursor);
    const Bytes second = iconWithSides({{24, 32}, {48, 32}}, IconKind::Cursor);
    // Each pair is (frame, jiffies), so the first step shows the second frame, whose images are 24
    // and 48.
    const Bytes ani = timedAniFileBytes({first, second}, {{1, 10}, {0, 10}});
    EXPECT_EQ(thumbnail(ani, 32).at(0, 0), markOf(24));
    EXPECT_EQ(thumbnail(ani, 64).at(0, 0), markOf(48));

    // An X cursor of two frames at two sizes each: the first frame's, at the size asked.
    CursorFrames cursor;
    cursor.frames.push_back({50, {xcursorImage(24, 1), xcursorImage(48, 1)}});
    cursor.frames.push_back({50, {xcursorImage(24, 2), xcursorImage(48, 2)}});
    std::string error;
    const Bytes xcursor = *xcursorFileBytes(cursor, error);
    // Sizes 24 and 32 both get the 24 image, since it is the largest not above; 48 gets the 48
    // image.
    for (const int size : {24, 32, 48}) {
        const RgbaImage picture = thumbnail(xcursor, size);
        EXPECT_EQ(picture.width, size < 48 ? 24 : 48);
        // Red 1 shows the first frame was used, and green equals the width, which shows the size.
        EXPECT_EQ(picture.at(0, 0), (Rgba{1, static_cast<std::uint8_t>(picture.width), 0, 255}));
    }
}

// A PNG decoder that counts what it decodes.
class CountingPngCodec : public testing::FakePngCodec {
public:
    // Mutable because decodeWithAlpha is const and is called through the const codec handed to
    // thumbnailPicture.
    mutable int decodes = 0;
    std::optional<RgbaImage> decodeWithAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        ++decodes;
        return FakePngCodec::decodeWithAlpha(bytes, error);
    }
};

TEST(ThumbnailPicture, DecodesOnlyTheChosenImageOfAnIcns) {
    // 16, 32 and 128 go in as run-length entries, 256 and 512 as PNG entries.
    IconDocument document;
    for (const int side : {16, 32, 128, 256, 512}) document.images.emplace_back(RgbaImage(side, side, markOf(side)), 32);
    const testing::FakePngCodec encoder;
    std::string error;
    Bytes icns = writeIcnsDocument(document, &encoder, error)->bytes;
    struct Case {
        int size;
        int side;
        int pngDecodes;
    };
    // 12 and 128 come from run-length entries with no PNG decode. 300 picks 256 and 1024 picks
    // 512, each decoding exactly one PNG, so the other PNG entry is left alone.
    for (const Case c : {Case{12, 12, 0}, Case{128, 128, 0}, Case{300, 256, 1}, Case{1024, 512, 1}}) {
        SCOPED_TRACE(c.size);
        const CountingPngCodec png;
        const auto picture = thumbnailPicture(icns, c.size, &png, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, c.side);
        EXPECT_EQ(png.decodes, c.pngDecodes);
        // The 256 and 512 marks both wrap to green 0, so only the smaller sides can be told apart
        // by pixel.
        if (c.side <= 128) {
            EXPECT_EQ(picture->at(0, 0), markOf(c.side == 12 ? 16 : c.side));
        }
    }
    // The 256 entry damaged (its PNG signature, after the table of contents' mention): the
    // next best side is taken.
    const std::string code = "ic08";
    // Starts after the 8-byte file header; the first hit is the table of contents, so a second
    // search finds the entry itself.
    auto at = std::search(icns.begin() + 8, icns.end(), code.begin(), code.end());
    at = std::search(at + 4, icns.end(), code.begin(), code.end());
    ASSERT_NE(at, icns.end());
    *(at + 9) = 'X';
    // 256 is asked for; with its entry broken, the largest side not above it is 128.
    EXPECT_EQ(thumbnail(icns, 256).at(0, 0), markOf(128));
}

TEST(ThumbnailPicture, RefusesWhatIsNoIconOrCursorWithAReason) {
    Bytes manyEntries = iconWithSides({{16, 32}});
    // Byte 4 is the low byte of the ICO image count.
    manyEntries[4] = 0xFF;  // 255 entries claimed, one there
    // Inputs: empty, a GIF header, a cut-off X cursor header, a RIFF ACON with no chunks, the
    // overcounted icon, and an icns header with no entries; all must fail with a message.
    for (const Bytes& bytes : {Bytes{}, Bytes{'G', 'I', 'F', '8', '9', 'a'}, Bytes{'X', 'c', 'u', 'r', 0, 0},
                               Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'}, manyEntries,
                               Bytes{'i', 'c', 'n', 's', 0, 0, 0, 8}}) {
        std::string error;
        EXPECT_FALSE(thumbnailPicture(bytes, 128, nullptr, error));
        EXPECT_FALSE(error.empty());
    }
}

class ThumbnailCommandTest : public ::testing::Test {
protected:
    // Clears the error stream first, so each call's output is checked on its own; the same fake
    // codec fills both codec parameters.
    int run(const std::vector<std::string>& arguments) {
        errors.str("");
        return runThumbnailCommand(arguments, png, png, errors);
    }
    void write(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    testing::TempFolder folder;
    testing::FakePngCodec png;
    std::ostringstream errors;
};

TEST_F(ThumbnailCommandTest, WritesThePictureAsPngAtTheSizeAsked) {
    const std::string in = folder.file("two sizes.ico");
    const std::string out = folder.file("out.png");
    write(in, iconWithSides({{16, 32}, {64, 32}}));
    ASSERT_EQ(run({"--thumbnail", in, out, "--size", "32"}), kThumbnailOk) << errors.str();
    std::string error;
    const auto written = png.decodeWithAlpha(*readWholeFile(out, error), error);
    ASSERT_TRUE(written);
    // Size 32 with 16 and 64 stored gives the 16 image, unenlarged.
    EXPECT_EQ(written->width, 16);
    ASSERT_EQ(run({"--thumbnail", in, out}), kThumbnailOk);  // 128 when not given
    EXPECT_EQ(png.decodeWithAlpha(*readWholeFile(out, error), error)->width, 64);
}

TEST_F(ThumbnailCommandTest, FailsInOneLineLeavingOutAsItWas) {
    const std::string picture = folder.file("photo.ico");
    const std::string out = folder.file("out.png");
    // A hundred 'x' bytes named .ico is not an icon and must fail.
    write(picture, Bytes(100, 'x'));
    write(out, Bytes{'o', 'l', 'd'});
    const std::string tooLarge = folder.file("huge.ico");
    write(tooLarge, {});
    // One byte over the limit has to be refused.
    std::filesystem::resize_file(tooLarge, kMaxThumbnailFileBytes + 1);
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    for (const Case& c : {Case{{"--thumbnail", picture, out}, kThumbnailFailed},
                          Case{{"--thumbnail", folder.file("missing.ico"), out}, kThumbnailFailed},
                          Case{{"--thumbnail", tooLarge, out}, kThumbnailFailed},
                          Case{{"--thumbnail", folder.path().string(), out}, kThumbnailFailed},
                          Case{{"--thumbnail", picture}, kThumbnailUsage},
                          Case{{"--thumbnail", picture, out, "--size", "0"}, kThumbnailUsage},
                          Case{{"--thumbnail", picture, out, "--size", "12x"}, kThumbnailUsage},
                          Case{{"--thumbnail", picture, out, "--size"}, kThumbnailUsage}}) {
        // The last argument is enough to tell the cases apart in a failure report.
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(run(c.arguments), c.status);
        const std::string text = errors.str();
        // Every failure, whether a read, decode or usage error, must write exactly one line.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        std::string error;
        // The old output must survive every failure.
        EXPECT_EQ(*readWholeFile(out, error), (Bytes{'o', 'l', 'd'}));
    }
}

TEST(ThumbnailerEntry, RunsTheCommandAsFileManagersFillItIn) {
    const std::string entry = thumbnailerEntryText("pixalon");
    EXPECT_NE(entry.find("[Thumbnailer Entry]\n"), std::string::npos);
    // Placeholders %i, %o and %s are left for the file manager to replace with the input, the
    // output and the size.
    EXPECT_NE(entry.find("\nExec=pixalon --thumbnail %i %o --size %s\n"), std::string::npos);
    // Each MIME type is followed by ';', as the entry's list needs.
    for (const char* type : {"image/vnd.microsoft.icon;", "image/x-win-bitmap;", "application/x-navi-animation;",
                             "image/x-xcursor;", "image/x-icns;"})
        EXPECT_NE(entry.find(type), std::string::npos) << type;
}

}  // namespace
}  // namespace pix
