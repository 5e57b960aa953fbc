/*
 * Tests reading animated cursors with readAnimatedCursor and loadPointerFile. Files come from the
 * ANI writer or are built by the riff, anih, chunk, list, frames and numbers fixtures; anih takes
 * frame count, step count, rate and flags. Reading yields frames (data, size, depth, hot spot and,
 * once decoded, a picture) and steps (a frame index and sixtieths each), with title and artist
 * from INFO. The seq and rate chunks are applied by the header's flags. Pictures are decoded only
 * within a pixel limit, alpha is kept, and malformed files are refused with a reason.
 */
#include <gtest/gtest.h>

#include "support/AniFixtures.h"
#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "formats/ico/IconReader.h"
#include "support/FakePorts.h"
#include "formats/pointer/PointerFile.h"

namespace pix {
namespace {

using namespace test;

// The frame index of each step, in playing order.
std::vector<std::size_t> frameOrder(const AnimatedCursor& cursor) {
    std::vector<std::size_t> order;
    for (const AniStep& step : cursor.steps) order.push_back(step.frame);
    return order;
}

// Each step's duration in sixtieths of a second.
std::vector<std::uint32_t> durations(const AnimatedCursor& cursor) {
    std::vector<std::uint32_t> jiffies;
    for (const AniStep& step : cursor.steps) jiffies.push_back(step.jiffies);
    return jiffies;
}

TEST(AnimatedCursorReaderTest, ReadsBackOurOwnFileFrameByFrame) {
    const std::vector<Bytes> cursors = {cursorFrame(kWhite, 1, 2), cursorFrame(rgb(255, 0, 0), 30, 31),
                                        cursorFrame(rgb(0, 0, 255), 7, 9, 16, 24)};
    std::string error;

    // With no rate chunk, each step takes the header's rate, 4.
    const auto cursor = loadPointerFile(aniFileBytes(cursors, 4), nullptr, error);

    ASSERT_TRUE(cursor) << error;
    ASSERT_EQ(cursor->frames.size(), 3u);
    const int hotspots[3][2] = {{1, 2}, {30, 31}, {7, 9}};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each picture must match what the icon reader decodes from the same frame bytes.
        EXPECT_EQ(cursor->frames[i].picture, *decodeIconFile(cursors[i], nullptr, error)) << i;
        EXPECT_EQ(cursor->frames[i].hotspot.x, hotspots[i][0]) << i;
        EXPECT_EQ(cursor->frames[i].hotspot.y, hotspots[i][1]) << i;
    }
    EXPECT_EQ(frameOrder(*cursor), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(durations(*cursor), (std::vector<std::uint32_t>{4, 4, 4}));
    EXPECT_EQ(cursor->artist, " Pixalon ");
    // The writer emits neither chunk, so steps run through the frames in order.
    EXPECT_FALSE(cursor->hasRateChunk || cursor->hasSequenceChunk);
}

// A file as other writers lay it out: INFO after the header, a sequence that reuses frames,
// a rate per step, an unknown chunk of odd length between them.
TEST(AnimatedCursorReaderTest, HandBuiltFileWithSequenceAndRates) {
    const Bytes red = cursorFrame(rgb(255, 0, 0), 3, 4);
    const Bytes green = cursorFrame(rgb(0, 255, 0), 10, 11);
    // Two frames, four steps, a header rate of 99 and flags 3. The rate chunk then sets each
    // step's duration, 99 is never used, and the seq chunk reuses frame 1 three times.
    const Bytes file = riff({anih(2, 4, 99, 3), list("INFO", {chunk("INAM", {'W', 'a', 'v', 'e', 0})}),
                             chunk("junk", {1, 2, 3}), chunk("rate", numbers({5, 10, 15, 20})),
                             chunk("seq ", numbers({1, 0, 1, 1})), frames({red, green})});
    std::string error;

    const auto cursor = loadPointerFile(file, nullptr, error);

    ASSERT_TRUE(cursor) << error;
    EXPECT_TRUE(cursor->hasSequenceChunk);
    EXPECT_EQ(frameOrder(*cursor), (std::vector<std::size_t>{1, 0, 1, 1}));
    EXPECT_EQ(durations(*cursor), (std::vector<std::uint32_t>{5, 10, 15, 20}));
    EXPECT_EQ(cursor->frames[0].picture.at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(cursor->frames[1].picture.at(0, 0), rgb(0, 255, 0));
    EXPECT_EQ(cursor->frames[1].hotspot.x, 10);
    EXPECT_EQ(cursor->frames[1].hotspot.y, 11);
    EXPECT_EQ(cursor->title, "Wave");
}

TEST(AnimatedCursorReaderTest, SequenceAppliesOnlyWithTheHeadersFlag) {
    const Bytes red = cursorFrame(rgb(255, 0, 0), 3, 4);
    const Bytes green = cursorFrame(rgb(0, 255, 0), 10, 11);
    // Flags 1 ignore the seq chunk and play the frames in order; flags 3 apply it.
    for (const std::uint32_t flags : {1u, 3u}) {
        std::string error;
        const auto cursor =
            readAnimatedCursor(riff({anih(2, 2, 5, flags), chunk("seq ", numbers({1, 1})), frames({red, green})}),
                               nullptr, error);
        ASSERT_TRUE(cursor) << error;
        EXPECT_EQ(cursor->hasSequenceChunk, flags == 3u);
        EXPECT_EQ(frameOrder(*cursor), flags == 3u ? (std::vector<std::size_t>{1, 1}) : (std::vector<std::size_t>{0, 1}));
    }
}

// Odd chunks read alike whether or not the writer put a pad byte after them.
TEST(AnimatedCursorReaderTest, OddChunksReadWithOrWithoutTheirPadByte) {
    Bytes odd = cursorFrame(rgb(255, 0, 0), 3, 4);
    // One extra byte makes the frame, and so its chunk, odd.
    odd.push_back(0xAB);
    const Bytes green = cursorFrame(rgb(0, 255, 0), 10, 11);
    const Bytes padded = riff({anih(2, 2, 5), chunk("junk", {1, 2, 3}), frames({odd, green})});
    Bytes frameList{'f', 'r', 'a', 'm'};
    for (const Bytes& piece : {unpaddedChunk("icon", odd), unpaddedChunk("icon", green)})
        frameList.insert(frameList.end(), piece.begin(), piece.end());
    const Bytes unpadded = riff({anih(2, 2, 5), unpaddedChunk("junk", {1, 2, 3}), unpaddedChunk("LIST", frameList)});
    // The files differ in length only by the pad bytes, so both layouts are really exercised.
    ASSERT_NE(padded.size(), unpadded.size());
    for (const Bytes* file : {&padded, &unpadded}) {
        std::string error;
        const auto cursor = loadPointerFile(*file, nullptr, error);
        ASSERT_TRUE(cursor) << error;
        ASSERT_EQ(cursor->frames.size(), 2u);
        // The frame's data keeps its extra byte, taken from the chunk size rather than the image.
        EXPECT_EQ(cursor->frames[0].data, odd);
        EXPECT_EQ(cursor->frames[1].data, green);
        EXPECT_EQ(cursor->frames[1].picture.at(0, 0), rgb(0, 255, 0));
    }
}

// Reading describes the frames from their headers; pictures are decoded only to be shown,
// and an animation too large to show is refused before any is.
TEST(AnimatedCursorReaderTest, FramesDecodeOnlyWhenShownAndWithinTheLimit) {
    testing::FakeDecoder decoder;
    decoder.result = Image(256, 256, kWhite);
    const Bytes png = pngCursorFrame(256, 200, 100);
    const auto aniOf = [&](std::uint32_t count) {
        // count frames of one 256-pixel PNG cursor with hot spot (200, 100).
        return riff({anih(count, count, 2), frames(std::vector<Bytes>(count, png))});
    };
    std::string error;

    auto small = readAnimatedCursor(aniOf(3), &decoder, error);
    ASSERT_TRUE(small) << error;
    // Reading alone decodes nothing; size, depth and hot spot come from the frame headers.
    EXPECT_EQ(decoder.decodes, 0);
    const AniFrame& described = small->frames[2];
    EXPECT_EQ(std::tuple(described.width, described.height, described.depth), std::tuple(256, 256, 32));
    EXPECT_EQ(std::tuple(described.hotspot.x, described.hotspot.y), std::tuple(200, 100));
    EXPECT_TRUE(described.picture.empty());
    ASSERT_TRUE(decodeAnimatedCursorFrames(*small, &decoder, error)) << error;
    EXPECT_EQ(decoder.decodes, 3);
    EXPECT_EQ(small->frames[2].picture, *decoder.result);

    decoder.decodes = 0;
    // 1024 frames of 256 by 256 make 67,108,864 pixels, given in the message as 68 million, over
    // the limit of 8 million.
    auto huge = readAnimatedCursor(aniOf(1024), &decoder, error);
    ASSERT_TRUE(huge) << error;
    EXPECT_FALSE(decodeAnimatedCursorFrames(*huge, &decoder, error));
    EXPECT_EQ(error, "The frames come to 68 million pixels; at most 8 million are shown.");
    EXPECT_FALSE(loadPointerFile(aniOf(1024), &decoder, error));
    // loadPointerFile refuses the whole file before decoding any frame.
    EXPECT_EQ(decoder.decodes, 0);
}

// The pointer shows a 32-bit frame with its alpha, bitmap or PNG, rather than a mask of it.
TEST(AnimatedCursorReaderTest, FramesKeepEachPixelsAlpha) {
    testing::FakePngCodec png;
    IconDocument pngCursor;
    pngCursor.kind = IconKind::Cursor;
    // Opaque blue with a half-transparent red pixel at (1, 1) and a fully transparent one at (0,
    // 0).
    RgbaImage pixels(48, 48, Rgba{0, 0, 255, 255});
    pixels.at(1, 1) = Rgba{255, 0, 0, 128};
    pixels.at(0, 0) = Rgba{};
    pngCursor.images.emplace_back(pixels, 32, IconStorage::Png);
    std::string error;
    const Bytes pngFrame = *writeIconDocument(pngCursor, &png, error);

    // One bitmap frame and one PNG frame, so both storage kinds are checked.
    const auto cursor = loadPointerFile(aniFileBytes({multiSizeCursor({32}), pngFrame}, 4), &png, error);

    ASSERT_TRUE(cursor) << error;
    for (const AniFrame& frame : cursor->frames) {
        EXPECT_EQ(frame.picture.at(1, 1), rgba(255, 0, 0, 128)) << frame.width;
        EXPECT_EQ(frame.picture.at(0, 0), kNoColor) << frame.width;
    }
    // Away from the test pixels, each frame keeps its own colour.
    EXPECT_EQ(cursor->frames[0].picture.at(5, 5), rgb(0, 32, 255));
    EXPECT_EQ(cursor->frames[1].picture.at(5, 5), rgb(0, 0, 255));
}

// The system shows a plain cursor named .ani as a still pointer.
TEST(AnimatedCursorReaderTest, PlainCursorLoadsAsAStillPointer) {
    const Bytes plain = cursorFrame(rgb(255, 0, 0), 5, 6);
    std::string error;

    const auto cursor = loadPointerFile(plain, nullptr, error);

    ASSERT_TRUE(cursor) << error;
    // A still pointer is one frame and one step.
    EXPECT_TRUE(cursor->still);
    ASSERT_EQ(cursor->frames.size(), 1u);
    ASSERT_EQ(cursor->steps.size(), 1u);
    EXPECT_EQ(cursor->frames[0].picture.at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(std::tuple(cursor->frames[0].hotspot.x, cursor->frames[0].hotspot.y), std::tuple(5, 6));
    // Bytes that are neither RIFF nor an icon file are refused.
    EXPECT_FALSE(loadPointerFile(Bytes{'h', 'e', 'l', 'l', 'o', 0, 0}, nullptr, error));
    EXPECT_NE(error.find("neither"), std::string::npos) << error;
}

TEST(AnimatedCursorReaderTest, FramesBeforeTheHeaderAndIconFramesWithTheirCentreAsHotSpot) {
    Image image(16, 16, kFixtureTransparent);
    const Bytes icon = writeIconFile(image, 8, kFixtureTransparent);
    std::string error;

    // The frame list comes before the header, and the frame is an icon, not a cursor.
    const auto cursor = readAnimatedCursor(riff({frames({icon}), anih(1, 1, 6)}), nullptr, error);

    ASSERT_TRUE(cursor) << error;
    // An icon has no hot spot, so its 16 by 16 picture gets its centre, (8, 8).
    EXPECT_EQ(cursor->frames[0].hotspot.x, 8);
    EXPECT_EQ(cursor->frames[0].hotspot.y, 8);
    EXPECT_EQ(durations(*cursor), (std::vector<std::uint32_t>{6}));
}

TEST(AnimatedCursorReaderTest, HostileFilesAreRefusedWithAReason) {
    const Bytes one = cursorFrame(kWhite, 0, 0, 16, 1);
    // Overwrites the 32-bit little-endian value at at.
    const auto withSize = [](Bytes bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    const Bytes good = riff({anih(1, 1, 1), frames({one})});
    const struct {
        const char* name;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'A', 'C', 'O', 'N'}, "not an animated cursor"},
        {"header larger than its structure", riff({chunk("anih", Bytes(40, 0)), frames({one})}), "40 bytes"},
        {"second header", riff({anih(1, 1, 1), anih(1, 1, 1), frames({one})}), "second \"anih\""},
        {"no header", riff({frames({one})}), "no \"anih\""},
        {"no frame list", riff({anih(1, 1, 1)}), "no frame list"},
        {"raw bitmap frames", riff({anih(1, 1, 1, 0), frames({one})}), "raw bitmaps"},
        {"more steps than frames", riff({anih(1, 3, 1), frames({one})}), "3 steps but only 1 frames"},
        {"sequence past the last frame", riff({anih(1, 2, 1, 3), chunk("seq ", numbers({0, 1})), frames({one})}),
         "past the last frame"},
        {"sequence shorter than the steps", riff({anih(1, 3, 1, 3), chunk("seq ", numbers({0})), frames({one})}),
         "\"seq \" chunk holds fewer"},
        {"header rate of 0", riff({anih(1, 1, 0), frames({one})}), "rate of 0"},
        {"rate entry of 0", riff({anih(1, 1, 5), chunk("rate", numbers({0})), frames({one})}), "rate of 0"},
        {"millions of frames", riff({anih(5'000'000, 5'000'000, 1), frames({one})}), "at most 1024 frames"},
        {"fewer frames than the header names", riff({anih(2, 2, 1), frames({one})}), "holds 1"},
        {"damaged frame", riff({anih(1, 1, 1), frames({Bytes(one.begin(), one.begin() + 30)})}), "Frame 1:"},
        {"sequence with its flag clear", riff({anih(1, 2, 1), chunk("seq ", numbers({0, 0})), frames({one})}),
         "2 steps but only 1 frames"},
        // The frame list's size field sits at offset 60, after the 44-byte header chunk; its
        // first icon's at 72.
        {"chunk size near 2^32", withSize(good, 60, 0xFFFFFFF8), "runs past the end"},
        {"chunk past the end", withSize(good, 60, static_cast<std::uint32_t>(good.size())), "runs past the end"},
        {"icon chunk past the list", withSize(good, 72, 0xFFFFFFFF), "runs past the end"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readAnimatedCursor(c.file, nullptr, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(AnimatedCursorReaderTest, DeclaredRiffSizeBoundsTheChunksButMayDisagreeWithTheFile) {
    const Bytes one = cursorFrame(kWhite, 0, 0, 16, 1);
    Bytes longer = riff({anih(1, 1, 1), frames({one})});
    // Trailing bytes after the RIFF are ignored.
    longer.insert(longer.end(), {'x', 'x', 'x'});  // trailing bytes past the RIFF
    std::string error;
    EXPECT_TRUE(readAnimatedCursor(longer, nullptr, error)) << error;

    Bytes shorter = riff({anih(1, 1, 1), frames({one})});
    // The header chunk then runs past the declared RIFF end, so the file is refused.
    shorter[4] = 12;  // RIFF claims only "ACON" and the start of the header
    shorter[5] = shorter[6] = shorter[7] = 0;
    EXPECT_FALSE(readAnimatedCursor(shorter, nullptr, error));
}

}  // namespace
}  // namespace pix
