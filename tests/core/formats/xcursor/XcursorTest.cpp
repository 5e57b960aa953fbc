/*
 * Tests X cursor files against libXcursor itself and the conversions between Windows cursors,
 * animated cursors and X cursors. It also covers the --convert and --info commands on pointer
 * files, and the cursor-theme command whose output libXcursor then searches. Fixtures are built by
 * filled, twoFramesTwoSizes and alphaCursor, or taken from the test::cursorFrame and ANI helpers.
 * Files are written to a TempFolder and loaded back by both libXcursor's loaders and the project's
 * own readers, so each result is checked from two sides.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "support/AniFixtures.h"
#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "cli/ConvertCommand.h"
#include "cli/InfoCommand.h"
#include "formats/ico/IconReader.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/pointer/CursorTheme.h"
#include "formats/pointer/PointerFile.h"
#include "cli/MakeCursorThemeCommand.h"
#include "formats/xcursor/XcursorFile.h"
#include "support/FakePorts.h"
#include "support/FakePngCodec.h"
#include "support/TempFolder.h"

// libXcursor reads what we write. Its header brings Xlib's macros (None, Bool, Status): after ours.
#include <X11/Xcursor/Xcursor.h>

namespace pix {
namespace {

namespace fs = std::filesystem;

// Every pixel gets the same ARGB value. The nominal size is passed separately from the side, so a
// test can make them disagree.
CursorImage filled(int nominal, int side, int hotX, int hotY, std::uint32_t argb) {
    return {nominal, side, side, hotX, hotY, std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), argb)};
}

// Two frames at 24 and 32 pixels; one pixel half see-through, one fully.
CursorFrames twoFramesTwoSizes() {
    CursorFrames cursor;
    for (std::uint32_t delay : {40u, 250u}) {
        CursorFrame frame{delay, {filled(24, 24, 3, 4, 0xFF102030u + delay), filled(32, 32, 5, 6, 0xFF405060u)}};
        frame.images[1].argb[0] = 0x80FF0000u;
        frame.images[1].argb[1] = 0;
        cursor.frames.push_back(frame);
    }
    return cursor;
}

// A one-image 32-bit cursor whose alpha says what the mask does not.
Bytes alphaCursor(int side, std::uint32_t argb, int hotX, int hotY) {
    // The six-byte directory holds reserved 0, type 2 and a count of one image. In the 16-byte
    // entry that follows, width and height are single bytes, and the two 16-bit fields after them
    // carry the hot spot.
    Bytes out;
    appendU16(out, 0);
    appendU16(out, 2);
    appendU16(out, 1);
    const auto pixelBytes = static_cast<std::uint32_t>(side * side * 4);
    const auto maskBytes = static_cast<std::uint32_t>(rowStride(side, 1) * static_cast<std::size_t>(side));
    out.insert(out.end(), {static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side), 0, 0});
    appendU16(out, static_cast<std::uint32_t>(hotX));
    appendU16(out, static_cast<std::uint32_t>(hotY));
    // The data size counts the 40-byte bitmap header, the 32-bit pixels and the one-bit mask. The
    // offset 22 is the 6-byte directory plus the 16-byte entry.
    appendU32(out, 40 + pixelBytes + maskBytes);
    appendU32(out, 22);
    // The header's height is twice the side because it covers both the colour rows and the mask
    // rows.
    for (std::uint32_t field : {40u, static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(2 * side)}) appendU32(out, field);
    appendU16(out, 1);
    appendU16(out, 32);
    for (int i = 0; i < 6; ++i) appendU32(out, 0);
    for (int i = 0; i < side * side; ++i) appendU32(out, argb);
    // The mask is all zeros, which marks every pixel opaque, so any transparency the reader finds
    // must come from the alpha bytes.
    out.insert(out.end(), maskBytes, 0);
    return out;
}

// Two frames of two sizes give four images, listed frame by frame, so indices 2 and 3 belong to
// the second frame.
TEST(XcursorFile, WhatWeWriteLibXcursorLoadsWithEverySizeFrameDelayAndHotspot) {
    testing::TempFolder folder;
    std::string error;
    const auto bytes = xcursorFileBytes(twoFramesTwoSizes(), error);
    ASSERT_TRUE(bytes) << error;
    const std::string path = folder.file("pointer");
    testing::writeContent(path, *bytes);

    XcursorImages* loaded = XcursorFilenameLoadAllImages(path.c_str());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->nimage, 4);
    const XcursorImage& small = *loaded->images[2];
    const XcursorImage& large = *loaded->images[3];
    EXPECT_EQ(small.size, 24u);
    EXPECT_EQ(small.delay, 250u);
    EXPECT_EQ(small.pixels[0], 0xFF102030u + 250);
    EXPECT_EQ(std::pair(small.xhot, small.yhot), std::pair(3u, 4u));
    EXPECT_EQ(large.size, 32u);
    EXPECT_EQ(std::pair(large.xhot, large.yhot), std::pair(5u, 6u));
    // The file stores colour premultiplied by alpha: 0xFF red at alpha 0x80 becomes 0x80, giving
    // 0x80800000. The project's reader must still return the original 0x80FF0000, since
    // back->frames is compared to the input.
    EXPECT_EQ(large.pixels[0], 0x80800000u) << "premultiplied";
    EXPECT_EQ(large.pixels[1], 0u);
    XcursorImagesDestroy(loaded);

    const auto back = readXcursorFile(*bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frames, twoFramesTwoSizes().frames);
}

// Each cursor must be refused with a non-empty error. The hot spot case puts x at 17 in a 16-pixel
// image, one more than the edge position that the later test accepts.
TEST(XcursorFile, WriterRefusesWhatNoCursorCanHold) {
    const std::pair<const char*, CursorFrames> cases[] = {
        {"no frame", CursorFrames{}},
        {"empty frame", CursorFrames{{CursorFrame{10, {}}}}},
        {"side over 256", CursorFrames{{CursorFrame{10, {filled(32, 257, 0, 0, 0)}}}}},
        {"hot spot outside", CursorFrames{{CursorFrame{10, {filled(16, 16, 17, 0, 0)}}}}},
    };
    for (const auto& [name, cursor] : cases) {
        std::string error;
        EXPECT_FALSE(xcursorFileBytes(cursor, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// X cursor fields are little-endian, so the lowest byte goes first.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Layout used below: a 16-byte file header whose bytes 4 and 12 hold the header size and the table
// count, then 12-byte table entries whose last field, at byte 24 for the first entry, is the chunk
// position. In a chunk, bytes 16, 20 and 24 hold width, height and hot spot x.
TEST(XcursorFile, HostileFilesAreRefusedBeforeLibXcursorAllocates) {
    std::string error;
    const Bytes one = *xcursorFileBytes(CursorFrames{{CursorFrame{10, {filled(16, 16, 1, 1, 0xFF000000u)}}}}, error);
    // One image's chunk starts right after the 16-byte header and its single 12-byte entry.
    constexpr std::size_t kChunk = 28;
    const auto changed = [&](std::size_t at, std::uint32_t value) {
        Bytes bytes = one;
        put32(bytes, at, value);
        return bytes;
    };
    // A table naming the one image 2000 times: images sharing their bytes.
    Bytes repeated = one;
    put32(repeated, 12, 2000);
    Bytes table;
    for (int i = 0; i < 2000; ++i) table.insert(table.end(), one.begin() + 16, one.begin() + 28);
    repeated.insert(repeated.begin() + 28, table.begin(), table.end() - 12);
    const std::pair<const char*, Bytes> cases[] = {
        {"huge width", changed(kChunk + 16, 0x7FFF)},
        {"width 257", changed(kChunk + 16, 257)},
        {"zero height", changed(kChunk + 20, 0)},
        {"hot spot outside", changed(kChunk + 24, 17)},
        {"chunk outside the file", changed(24, 0xFFFFFF00)},
        {"table larger than the file", changed(12, 4000)},
        {"table over the bound", changed(12, 0x10000)},
        {"other header size", changed(4, 64)},
        {"bad chunk header", changed(kChunk, 20)},
        {"truncated pixels", Bytes(one.begin(), one.end() - 4)},
        {"image named too often", repeated},
        {"no image", Bytes{'X', 'c', 'u', 'r', 16, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, bytes] : cases) {
        const auto start = std::chrono::steady_clock::now();
        std::string caseError;
        EXPECT_FALSE(readXcursorFile(bytes, caseError)) << name;
        EXPECT_TRUE(caseError.starts_with("Invalid X cursor")) << name << ": " << caseError;
        // Each refusal must also come within a second, a bound on the work done before the file is
        // rejected.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << name;
    }
}

// The size of the largest real animations (2,412 images, 8.5 megapixels): 600 frames at four
// sizes, read whole, played as an animated cursor and converted to one.
TEST(XcursorFile, AnimationsOfThousandsOfImagesAreReadPlayedAndConverted) {
    CursorFrames cursor;
    for (std::uint32_t i = 0; i < 600; ++i) {
        CursorFrame frame{30, {}};
        // Frame i's colour carries i in its low bits, so any two frames differ. The hot spot is
        // side/2, side/3, for example 16,10 at 32 pixels.
        for (int side : {32, 48, 64, 88}) frame.images.push_back(filled(side, side, side / 2, side / 3, 0xFF000000u | i));
        cursor.frames.push_back(std::move(frame));
    }
    std::string error;
    const auto bytes = xcursorFileBytes(cursor, error);
    ASSERT_TRUE(bytes) << error;

    const auto read = readXcursorFile(*bytes, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->frames.size(), 600u);
    EXPECT_EQ(read->frames[599], cursor.frames[599]);
    // --info's headers alone say the same, without a pixel.
    const auto headers = readXcursorHeaders(*bytes, error);
    ASSERT_TRUE(headers) << error;
    CursorFrames withoutPixels = *read;
    for (CursorFrame& frame : withoutPixels.frames)
        for (CursorImage& image : frame.images) image.argb.clear();
    EXPECT_EQ(headers->frames, withoutPixels.frames);
    // The window's first frame, decoded alone.
    const auto first = readXcursorFirstFrame(*bytes, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(*first, read->frames.front());

    // No decoder is passed, so the X cursor must be played without one.
    const auto played = loadPointerFile(*bytes, nullptr, error);
    ASSERT_TRUE(played) << error;
    EXPECT_EQ(played->frames.size(), 600u);

    // The animated cursor made from all 600 frames must read back with 600 frames, each still
    // holding its four sizes.
    const auto ani = aniFileOfFrames(*read, error);
    ASSERT_TRUE(ani) << error;
    const auto back = readPointerFrames(*ani, nullptr, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->frames.size(), 600u);
    EXPECT_EQ(back->frames[0].images.size(), 4u);
}

// libXcursor and the X server take a hot spot one past the last pixel; an X cursor written
// from it keeps it, a Windows cursor takes the nearest pixel.
TEST(XcursorFile, AHotSpotOnTheEdgeIsReadAsLibXcursorReadsIt) {
    std::string error;
    const auto bytes = xcursorFileBytes(CursorFrames{{CursorFrame{10, {filled(16, 16, 16, 9, 0xFF000000u),
                                                                         filled(24, 24, 3, 24, 0xFF000000u)}}}},
                                        error);
    ASSERT_TRUE(bytes) << error;
    testing::TempFolder folder;
    const std::string path = folder.file("edge");
    testing::writeContent(path, *bytes);
    XcursorImages* loaded = XcursorFilenameLoadAllImages(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // libXcursor accepts x = 16 in a 16-pixel image, and writing the read result again must
    // reproduce the file byte for byte.
    EXPECT_EQ(std::pair(loaded->images[0]->xhot, loaded->images[0]->yhot), std::pair(16u, 9u));
    XcursorImagesDestroy(loaded);
    const auto read = readXcursorFile(*bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(std::pair(read->frames[0].images[0].hotspotX, read->frames[0].images[0].hotspotY), std::pair(16, 9));
    EXPECT_EQ(*xcursorFileBytes(*read, error), *bytes);

    // The Windows cursor moves each hot spot to the nearest pixel: 16 becomes 15 in the 16-pixel
    // image, and y = 24 becomes 23 in the 24-pixel one.
    const auto cursor = cursorDocumentOfFrame(read->frames[0], error);
    ASSERT_TRUE(cursor) << error;
    EXPECT_EQ(cursor->images[0].hotspot, (CursorHotspot{15, 9}));
    EXPECT_EQ(cursor->images[1].hotspot, (CursorHotspot{3, 23}));
}

TEST(PointerConversion, XcursorDelaysHalfwayBetweenSixtiethsGoToTheEvenOneInAnAni) {
    const Bytes a = test::cursorFrame(kWhite, 1, 2);
    const Bytes b = test::cursorFrame(kRed, 7, 9);
    testing::FakeDecoder decoder;
    std::string error;
    // The steps are (frame, jiffies) pairs, so both frames are shown for 1/60 s each before their
    // delays are replaced below.
    auto frames = readPointerFrames(timedAniFileBytes({a, b}, {{0, 1}, {1, 1}}), &decoder, error);
    ASSERT_TRUE(frames) << error;
    frames->frames[0].delayMs = 75;   // 4.5 sixtieths
    frames->frames[1].delayMs = 175;  // 10.5
    const auto bytes = aniFileOfFrames(*frames, error);
    ASSERT_TRUE(bytes) << error;
    const auto ani = readAnimatedCursor(*bytes, &decoder, error);
    ASSERT_TRUE(ani) << error;
    ASSERT_EQ(ani->steps.size(), 2u);
    EXPECT_EQ(ani->steps[0].jiffies, 4u);
    EXPECT_EQ(ani->steps[1].jiffies, 10u);
}

// Delays in milliseconds round from jiffies: 7/60 s is 116.7, giving 117; 20/60 s is 333.3, giving
// 333; 1/60 s is 16.7, giving 17. Going back to the animated cursor must recover 7, 20 and 1
// exactly.
TEST(PointerConversion, AniThroughXcursorKeepsFramesOrderDurationsAndHotspots) {
    const Bytes a = test::cursorFrame(kWhite, 1, 2);
    const Bytes b = test::cursorFrame(kRed, 7, 9, 32, 24);
    // Seven sixtieths, then b for 20, a again for 1: a sequence and a rate per step.
    const Bytes ani = timedAniFileBytes({a, b}, {{0, 7}, {1, 20}, {0, 1}});
    testing::FakeDecoder decoder;
    std::string error;
    const auto frames = readPointerFrames(ani, &decoder, error);
    ASSERT_TRUE(frames) << error;
    ASSERT_EQ(frames->frames.size(), 3u);
    EXPECT_EQ(frames->frames[0].delayMs, 117u);
    EXPECT_EQ(frames->frames[1].delayMs, 333u);
    EXPECT_EQ(frames->frames[2].delayMs, 17u);

    const auto xcursor = xcursorFileBytes(*frames, error);
    ASSERT_TRUE(xcursor) << error;
    const auto again = readXcursorFile(*xcursor, error);
    ASSERT_TRUE(again) << error;
    const auto backBytes = aniFileOfFrames(*again, error);
    ASSERT_TRUE(backBytes) << error;
    const auto back = readAnimatedCursor(*backBytes, &decoder, error);
    ASSERT_TRUE(back) << error;
    // The X cursor holds three frames, but the animated cursor made from it must store frame a
    // once and name it from two steps, giving 2 frames and 3 steps.
    ASSERT_EQ(back->frames.size(), 2u);
    ASSERT_EQ(back->steps.size(), 3u);
    const std::vector<std::pair<std::size_t, std::uint32_t>> expected{{0, 7}, {1, 20}, {0, 1}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::pair(back->steps[i].frame, back->steps[i].jiffies), expected[i]) << "step " << i;
    EXPECT_EQ(std::pair(back->frames[1].hotspot.x, back->frames[1].hotspot.y), std::pair(7, 9));
    // Both frames are decoded from the original and the returned bytes and compared by image and
    // hot spot, rather than by their bytes.
    for (const Bytes* original : {&a, &b}) {
        const std::size_t index = original == &a ? 0 : 1;
        const auto was = decodeIcon(*original, &decoder, error);
        const auto is = decodeIcon(back->frames[index].data, &decoder, error);
        ASSERT_TRUE(was && is) << error;
        EXPECT_EQ(is->image, was->image) << "frame " << index;
        EXPECT_EQ(is->hotspot, was->hotspot) << "frame " << index;
    }
}

TEST(PointerConversion, CursorKeepsItsAlphaInAnXcursorAndComesBackWithItsPixelsAndHotspot) {
    testing::FakeDecoder decoder;
    std::string error;
    // Alpha 0x40 with the all-opaque mask must come through as 0x40FF8000, which shows the reader
    // takes transparency from the alpha bytes.
    const auto withAlpha = readPointerFrames(alphaCursor(8, 0x40FF8000u, 2, 5), &decoder, error);
    ASSERT_TRUE(withAlpha) << error;
    const CursorImage& image = withAlpha->frames.at(0).images.at(0);
    EXPECT_EQ(image.argb[0], 0x40FF8000u);
    EXPECT_EQ(std::pair(image.hotspotX, image.hotspotY), std::pair(2, 5));

    const Bytes cursor = test::cursorFrame(kBlue, 6, 3, 16, 24);
    const auto frames = readPointerFrames(cursor, &decoder, error);
    ASSERT_TRUE(frames) << error;
    const auto xcursor = xcursorFileBytes(*frames, error);
    ASSERT_TRUE(xcursor) << error;
    const auto again = readXcursorFile(*xcursor, error);
    ASSERT_TRUE(again) << error;
    // The cursor goes .cur to X cursor, back to a one-frame .cur, and is read again; the frame
    // must equal the first read.
    const auto back = cursorFileOfFrame(again->frames.at(0), error);
    ASSERT_TRUE(back) << error;
    const auto backFrames = readPointerFrames(*back, &decoder, error);
    ASSERT_TRUE(backFrames) << error;
    EXPECT_EQ(backFrames->frames.at(0), frames->frames.at(0));
}

// 40 frames of sizes 200 to 239 would each need all 40 sizes, 1600 images of up to 239 pixels. The
// call must refuse and must leave `cursor` exactly as it was.
TEST(PointerConversion, FramesOfManySizesAreNotFilledBeyondTheXcursorBounds) {
    CursorFrames cursor;
    for (int i = 0; i < 40; ++i) cursor.frames.push_back({10, {filled(200 + i, 200 + i, 0, 0, 0xFF000000u)}});
    const CursorFrames before = cursor;
    std::string error;
    EXPECT_FALSE(giveEveryFrameEverySize(cursor, error));
    EXPECT_NE(error.find("too many or too large"), std::string::npos) << error;
    EXPECT_EQ(cursor.frames, before.frames);
}

class PointerConvertCommand : public ::testing::Test {
protected:
    // Each call prepends the command word and clears the error stream, so a test sees only the
    // output of its own call.
    int convert(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--convert");
        errors.str("");
        return runConvertCommand(arguments, ConvertPorts{decoder, nullptr, nullptr}, errors);
    }
    testing::TempFolder folder;
    testing::FakeDecoder decoder;
    std::ostringstream errors;
};

TEST_F(PointerConvertCommand, ConvertsEveryWayAndNeedsAFormatForAnXcursor) {
    const std::string cur = folder.file("a.cur");
    const std::string ani = folder.file("a.ani");
    testing::writeContent(cur, test::cursorFrame(kWhite, 1, 2));
    testing::writeContent(ani, aniFileBytes({test::cursorFrame(kWhite, 1, 2, 32, 24), test::cursorFrame(kRed, 3, 4, 32, 24)}, 6));
    const std::string xcur = folder.file("x");
    // The animated cursor's rate of 6 jiffies is 6/60 s, so each of its two images must load with
    // a delay of 100 ms.
    EXPECT_EQ(convert({ani, xcur, "--format", "xcursor"}), kConvertOk) << errors.str();
    XcursorImages* loaded = XcursorFilenameLoadAllImages(xcur.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->nimage, 2);
    EXPECT_EQ(loaded->images[1]->delay, 100u);
    XcursorImagesDestroy(loaded);

    const auto framesOf = [&](const std::string& path) {
        std::string error;
        const auto frames = readPointerFrames(testing::fileContent(path), &decoder, error);
        EXPECT_TRUE(frames) << path << ": " << error;
        return frames ? frames->frames : std::vector<CursorFrame>{};
    };
    // Without --format, the output's extension picks the kind; first.cur keeps only the first
    // frame's images.
    EXPECT_EQ(convert({xcur, folder.file("back.ani")}), kConvertOk) << errors.str();
    EXPECT_EQ(framesOf(folder.file("back.ani")), framesOf(ani));
    EXPECT_EQ(convert({xcur, folder.file("first.cur")}), kConvertOk) << errors.str();
    EXPECT_EQ(framesOf(folder.file("first.cur")).at(0).images, framesOf(ani).at(0).images);
    EXPECT_EQ(convert({cur, folder.file("still.ani")}), kConvertOk) << errors.str();
    EXPECT_EQ(convert({cur, folder.file("cx"), "--format", "xcursor"}), kConvertOk) << errors.str();

    // An output name with no extension needs --format, and png is not a pointer format, so both
    // calls are usage errors. The damaged input fails, and no output file may be left behind.
    EXPECT_EQ(convert({ani, folder.file("nothing")}), kConvertUsage);
    EXPECT_NE(errors.str().find("--format"), std::string::npos) << errors.str();
    EXPECT_EQ(convert({cur, folder.file("y"), "--format", "png"}), kConvertUsage);
    const std::string damaged = folder.write("damaged", "Xcur\x10");
    EXPECT_EQ(convert({damaged, folder.file("z.cur")}), kConvertFailed);
    EXPECT_FALSE(fs::exists(folder.file("z.cur")));
}

// Every size at 32 bits with its alpha and hot spot survives .cur -> X cursor -> .cur.
// A batch writes animated cursors and X cursor files with every frame; one that can hold
// only a frame says so for each file it shortens.
TEST_F(PointerConvertCommand, BatchesKeepEveryFrameOrSayWhichTheyLeftOut) {
    const Bytes a = test::cursorFrame(kWhite, 1, 2);
    const Bytes b = test::cursorFrame(kRed, 7, 9);
    const std::string busy = folder.file("busy.ani");
    testing::writeContent(busy, timedAniFileBytes({a, b}, {{0, 6}, {1, 12}}));
    const std::string still = folder.file("arrow.cur");
    testing::writeContent(still, a);
    const std::string out = folder.file("out");

    // With --format xcursor the batch outputs are named without an extension. Both the animation
    // and the still cursor are written, with nothing on the error stream.
    ASSERT_EQ(convert({"--out-dir", out, "--format", "xcursor", busy, still}), kConvertOk) << errors.str();
    EXPECT_EQ(errors.str(), "");
    std::string error;
    const auto x = readPointerFrames(testing::fileContent(folder.file("out/busy")), &decoder, error);
    ASSERT_TRUE(x) << error;
    EXPECT_EQ(x->frames.size(), 2u);
    EXPECT_TRUE(looksLikeXcursorFile(testing::fileContent(folder.file("out/arrow"))));

    ASSERT_EQ(convert({"--out-dir", out, "--format", "ani", folder.file("out/busy")}), kConvertOk) << errors.str();
    const auto ani = readAnimatedCursor(testing::fileContent(folder.file("out/busy.ani")), &decoder, error);
    ASSERT_TRUE(ani) << error;
    ASSERT_EQ(ani->steps.size(), 2u);
    EXPECT_EQ(ani->steps[1].jiffies, 12u);

    // A .cur holds one frame, so the batch must print one note for the animation it shortens and
    // none for the still cursor.
    ASSERT_EQ(convert({"--out-dir", out, "--format", "cur", busy, still}), kConvertOk) << errors.str();
    EXPECT_EQ(errors.str(), "pixalon: " + folder.file("out/busy.cur") + " holds the first of the 2 frames of " + busy +
                                "; --format ani or xcursor keeps them all\n");

    // --depth combined with --format ani must be a usage error.
    EXPECT_EQ(convert({"--out-dir", out, "--format", "ani", "--depth", "8", busy}), kConvertUsage);
}

// Each of the four sizes has its hot spot at width/4, width/3 and a half-transparent red pixel at
// 1,1. The round trip must return them and then the whole file byte for byte.
TEST_F(PointerConvertCommand, CursorOfManySizesComesBackFromAnXcursorByteForByte) {
    const Bytes many = test::multiSizeCursor({16, 24, 32, 48});
    const std::string cur = folder.write("many.cur", std::string(many.begin(), many.end()));
    const std::string xcur = folder.file("many");
    const std::string back = folder.file("back.cur");
    ASSERT_EQ(convert({cur, xcur, "--format", "xcursor"}), kConvertOk) << errors.str();
    ASSERT_EQ(convert({xcur, back, "--format", "cur"}), kConvertOk) << errors.str();

    std::string error;
    const auto read = readIconDocument(std::make_shared<const Bytes>(testing::fileContent(back)), nullptr, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->document.images.size(), 4u);
    EXPECT_EQ(read->document.kind, IconKind::Cursor);
    for (const IconImage& image : read->document.images) {
        EXPECT_EQ(image.depth(), 32);
        EXPECT_EQ(image.hotspot, (CursorHotspot{image.width() / 4, image.width() / 3})) << image.width();
        EXPECT_EQ(image.pixels().at(1, 1), (Rgba{255, 0, 0, 128})) << image.width();
    }
    EXPECT_EQ(testing::fileContent(back), many);

    // An .ani made from the X cursor holds the same cursor as its frame.
    ASSERT_EQ(convert({xcur, folder.file("many.ani")}), kConvertOk) << errors.str();
    const auto ani = readAnimatedCursor(testing::fileContent(folder.file("many.ani")), nullptr, error);
    ASSERT_TRUE(ani) << error;
    EXPECT_EQ(ani->frames.at(0).data, many);
}

TEST(XcursorInfo, ListsEachFramesDelayAndEveryImageOrSaysInOneLineWhyNot) {
    testing::TempFolder folder;
    testing::FakeDecoder decoder;
    std::string error;
    const auto bytes = xcursorFileBytes(twoFramesTwoSizes(), error);
    ASSERT_TRUE(bytes) << error;
    const std::string path = folder.file("pointer");
    testing::writeContent(path, *bytes);
    std::ostringstream out;
    std::ostringstream errors;
    // The listing shows one header line with frame and image counts, then one line per frame
    // giving its delay and each size's dimensions and hot spot.
    EXPECT_EQ(runInfoCommand({"--info", path}, decoder, out, errors), kInfoOk) << errors.str();
    EXPECT_EQ(out.str(), path + ": X cursor, 2 frames, 4 images\n"
                                "  frame 1: 40 ms; size 24: 24 x 24, hot spot 3,4; size 32: 32 x 32, hot spot 5,6\n"
                                "  frame 2: 250 ms; size 24: 24 x 24, hot spot 3,4; size 32: 32 x 32, hot spot 5,6\n");

    // The first image's header: its width at 16 + 12 + 16, its hot spot x at 16 + 12 + 24.
    const auto damaged = [&](std::size_t at, std::uint32_t value) {
        Bytes copy = *bytes;
        for (int i = 0; i < 4; ++i) copy[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return copy;
    };
    // The first table entry starts at byte 16, and its position field is 8 bytes into it, so this
    // reads where the first image's chunk begins.
    const std::size_t firstImage = readU32(*bytes, 16 + 8);
    // The first image is 24 pixels, so a hot spot x of 30 lies outside it. The cases also cover a
    // width of 100000, a table count of 100000, and a file cut off at 40 bytes.
    const std::pair<Bytes, const char*> cases[] = {
        {Bytes(bytes->begin(), bytes->begin() + 40), "truncated"},
        {damaged(firstImage + 16, 100000), "size out of range"},
        {damaged(firstImage + 24, 30), "hot spot lies outside"},
        {damaged(12, 100000), "too many table entries"},
    };
    for (const auto& [file, reason] : cases) {
        testing::writeContent(path, file);
        out.str("");
        errors.str("");
        EXPECT_EQ(runInfoCommand({"--info", path}, decoder, out, errors), kInfoUnreadable) << reason;
        EXPECT_EQ(out.str(), "");
        const std::string line = errors.str();
        EXPECT_EQ(line.rfind("pixalon: " + path + ": Invalid X cursor: ", 0), 0u) << line;
        EXPECT_NE(line.find(reason), std::string::npos) << line;
        // Each refusal must be one line starting with the program name, the path and "Invalid X
        // cursor: ", with nothing written to `out`.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
}

class CursorThemeCommand : public ::testing::Test {
protected:
    // The still cursor's hot spot is 3,4. The animation's two images have hot spots 1,2 and 5,6
    // and a rate of 6 jiffies, which loads as 100 ms.
    CursorThemeCommand() {
        testing::writeContent(cur, test::cursorFrame(kWhite, 3, 4));
        testing::writeContent(ani, aniFileBytes({test::cursorFrame(kWhite, 1, 2), test::cursorFrame(kRed, 5, 6)}, 6));
    }
    int make(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--make-cursor-theme");
        errors.str("");
        return runMakeCursorThemeCommand(arguments, ConvertPorts{decoder, &png, nullptr}, errors);
    }
    testing::TempFolder folder;
    testing::FakeDecoder decoder;
    testing::FakePngCodec png;
    std::ostringstream errors;
    const std::string cur = folder.file("arrow.cur");
    const std::string ani = folder.file("busy.ani");
    const fs::path themes = folder.path() / "themes";
    const std::string dir = (themes / "PixTest").string();
};

// Roles are given under new names, and the old names are expected as links to them. fleur links to
// watch, and my-own links to fleur. The my-own link is written straight to wait, so each chain
// ends at a real file. my-own, being unknown to the name table, draws one note.
TEST_F(CursorThemeCommand, LibXcursorFindsTheRolesAndTheirOldNamesInTheTheme) {
    ASSERT_EQ(make({dir, "--name", "Pix Test", "--comment", "Trial pointers", "default=" + cur, "wait=" + ani,
                    "hand2=" + ani, "link:fleur=watch", "link:my-own=fleur"}),
              kConvertOk)
        << errors.str();
    EXPECT_EQ(errors.str(), "pixalon: note: my-own is not a name the table knows; written as given\n");
    EXPECT_EQ(fs::read_symlink(themes / "PixTest/cursors/left_ptr"), "default");
    EXPECT_EQ(fs::read_symlink(themes / "PixTest/cursors/watch"), "wait");
    EXPECT_EQ(fs::read_symlink(themes / "PixTest/cursors/pointer"), "hand2");
    EXPECT_EQ(fs::read_symlink(themes / "PixTest/cursors/my-own"), "wait");
    const auto index = testing::fileContent(dir + "/index.theme");
    EXPECT_EQ(std::string(index.begin(), index.end()),
              "[Icon Theme]\nName=Pix Test\nComment=Trial pointers\nInherits=Adwaita\nX-Pixalon-Theme=true\n");
    const auto self = testing::fileContent(dir + "/cursor.theme");
    EXPECT_EQ(std::string(self.begin(), self.end()), "[Icon Theme]\nInherits=PixTest\n");

    // libXcursor keeps the first search path it reads for the whole process.
    ::setenv("XCURSOR_PATH", themes.c_str(), 1);
    // Every name here must lead to the still cursor: one image with hot spot 3,4.
    for (const char* name : {"default", "left_ptr", "arrow", "gumby"}) {
        XcursorImages* found = XcursorLibraryLoadImages(name, "PixTest", 32);
        ASSERT_NE(found, nullptr) << name;
        ASSERT_EQ(found->nimage, 1) << name;
        EXPECT_EQ(std::pair(found->images[0]->xhot, found->images[0]->yhot), std::pair(3u, 4u)) << name;
        XcursorImagesDestroy(found);
    }
    // Every name here must lead to the animation: two images, the second with hot spot x 5 and a
    // delay of 100 ms.
    for (const char* name : {"watch", "progress", "fleur", "my-own", "pointer", "e29285e634086352946a0e7090d73106"}) {
        XcursorImages* busy = XcursorLibraryLoadImages(name, "PixTest", 32);
        ASSERT_NE(busy, nullptr) << name;
        ASSERT_EQ(busy->nimage, 2) << name;
        EXPECT_EQ(busy->images[1]->xhot, 5u) << name;
        EXPECT_EQ(busy->images[1]->delay, 100u) << name;
        XcursorImagesDestroy(busy);
    }
    // No text cursor was given, so the lookup in this theme must find nothing.
    EXPECT_EQ(XcursorLibraryLoadImages("text", "PixTest", 32), nullptr) << "left to the inherited theme";
}

// A second run over the same folder must replace the first. The old watch link is gone, the new
// text file exists, and --inherits none leaves no Inherits line.
TEST_F(CursorThemeCommand, RemakesItsOwnThemeAndRefusesOtherFolders) {
    ASSERT_EQ(make({dir, "--name", "One", "default=" + cur, "wait=" + ani}), kConvertOk) << errors.str();
    ASSERT_EQ(make({dir, "--name", "Two", "--inherits", "none", "text=" + cur}), kConvertOk) << errors.str();
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/cursors/watch")));
    EXPECT_TRUE(fs::is_regular_file(dir + "/cursors/text"));
    const auto index = testing::fileContent(dir + "/index.theme");
    EXPECT_EQ(std::string(index.begin(), index.end()).find("Inherits"), std::string::npos);

    fs::create_directory(folder.path() / "busy");
    folder.write("busy/notes.txt", "mine");
    fs::create_directory_symlink(themes, folder.path() / "link");
    // Each refusal must fail with a message. The foreign folder's notes.txt must keep its content,
    // and no "new" folder may be left behind.
    const std::pair<const char*, std::vector<std::string>> refused[] = {
        {"foreign folder", {folder.file("busy"), "--name", "X", "default=" + cur}},
        {"folder through a link", {folder.file("link"), "--name", "X", "default=" + cur}},
        {"unreadable file", {folder.file("new"), "--name", "X", "default=" + cur, "wait=" + folder.file("missing.ani")}},
        {"link to nothing", {folder.file("new"), "--name", "X", "default=" + cur, "link:fleur=wait"}},
    };
    for (const auto& [name, arguments] : refused) {
        EXPECT_EQ(make(arguments), kConvertFailed) << name;
        EXPECT_FALSE(errors.str().empty()) << name;
    }
    EXPECT_EQ(testing::fileContent(folder.file("busy/notes.txt")), (Bytes{'m', 'i', 'n', 'e'}));
    EXPECT_FALSE(fs::exists(folder.file("new")));

    // Each argument list must be a usage error: a role name with a slash, a link without a target
    // or one climbing out of the folder, a link over a role already given, a missing --name, a
    // missing role, a role given twice, and a name spanning two lines.
    const std::vector<std::string> usage[] = {
        {dir, "--name", "X", "bad/name=" + cur},
        {dir, "--name", "X", "default=" + cur, "link:fleur"},
        {dir, "--name", "X", "default=" + cur, "link:fleur=../up"},
        {dir, "--name", "X", "default=" + cur, "link:default=wait"},
        {dir, "default=" + cur},
        {dir, "--name", "X"},
        {dir, "--name", "X", "default=" + cur, "default=" + cur},
        {dir, "--name", "two\nlines", "default=" + cur},
    };
    for (const auto& arguments : usage) EXPECT_EQ(make(arguments), kConvertUsage) << arguments.back();
}

}  // namespace
}  // namespace pix
