/*
 * Checks the --make-cursor command end to end by running it on small PNGs written through a fake
 * codec and on a fake drawing, then reading the written Xcursor, ANI or .cur file back with the
 * project's own readers. Each test drives the command through the fixture's make, which resets the
 * captured error text, so each run's message is seen alone.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "formats/ani/AnimatedCursor.h"
#include "cli/ConvertCommand.h"
#include "formats/ico/IconReader.h"
#include "cli/MakeCursorCommand.h"
#include "formats/xcursor/XcursorFile.h"
#include "support/FakeDrawings.h"
#include "support/FakePngCodec.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

class MakeCursorCommand : public ::testing::Test {
protected:
    // Writes a solid blue PNG whose bottom-right pixel is red at alpha 128, so a test can check
    // that partial alpha survives, and returns the written file's path.
    std::string picture(const std::string& name, int width, int height) {
        RgbaImage pixels(width, height, Rgba{0, 0, 255, 255});
        pixels.at(width - 1, height - 1) = {255, 0, 0, 128};
        std::string ignored;
        const auto bytes = png.encodePng(pixels, ignored);
        return folder.write(name, std::string(bytes->begin(), bytes->end()));
    }
    int make(std::vector<std::string> arguments) {
        // The command expects its own flag first, as on the real command line, so tests list only
        // what follows it.
        arguments.insert(arguments.begin(), "--make-cursor");
        errors.str("");
        return runMakeCursorCommand(arguments, ConvertPorts{png, &png, &drawings}, errors);
    }
    std::optional<CursorFrames> readBack(const std::string& path) {
        std::string error;
        auto frames = readXcursorFile(testing::fileContent(path), error);
        EXPECT_TRUE(frames) << error;
        return frames;
    }
    testing::TempFolder folder;
    testing::FakePngCodec png;
    testing::FakeDrawings drawings;
    std::ostringstream errors;
    // Both are members initialised after folder, so the drawing is written into, and out named
    // inside, the same temporary folder.
    const std::string drawing = folder.write("arrow.svg", "<svg/>");
    const std::string out = folder.file("arrow");
};

TEST_F(MakeCursorCommand, PicturesOfSeveralSizesKeepTheirOwnHotSpotsAndNominalSizes) {
    // A nominal size need not be the picture's side: 24 here is drawn on 32 pixels.
    ASSERT_EQ(make({out, "--format", "xcursor", "32:" + picture("a32.png", 32, 32) + ":4,5",
                    "24:" + picture("a24.png", 32, 32) + ":3,3", "48:" + drawing + ":6,7"}),
              kConvertOk)
        << errors.str();
    const auto frames = readBack(out);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->frames.size(), 1u);
    const auto& images = frames->frames[0].images;
    ASSERT_EQ(images.size(), 3u);
    // Images come back sorted by nominal size, not in argument order: the 24 entry given second is
    // first here.
    const std::tuple<int, int, int, int> expected[] = {{24, 32, 3, 3}, {32, 32, 4, 5}, {48, 48, 6, 7}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::tuple(images[i].nominalSize, images[i].width, images[i].hotspotX, images[i].hotspotY),
                  expected[i])
            << i;
    // 0x80FF0000 is ARGB with alpha 128 and red 255, the corner pixel picture() set.
    EXPECT_EQ(images[0].argb.back(), 0x80FF0000u) << "alpha kept";
    EXPECT_EQ(images[2].argb.front(), 0xFF300000u) << "the drawing rendered at its nominal size";
}

TEST_F(MakeCursorCommand, OnePictureOrDrawingAtEverySizeWithItsHotSpotScaledAndFramesTimed) {
    ASSERT_EQ(make({out, "--format", "xcursor", "--sizes", "24,96,48", "--hotspot", "12,47", drawing}), kConvertOk)
        << errors.str();
    auto frames = readBack(out);
    ASSERT_TRUE(frames);
    const auto& images = frames->frames.at(0).images;
    ASSERT_EQ(images.size(), 3u);
    // The expected values show the hotspot 12,47 taken at 48 and scaled, rounding down: at 24, 47
    // times 24/48 is 23.5, giving 23; at 96 it doubles to 24,94. Output order is 24, 48, 96,
    // though the sizes were given as 24,96,48.
    const std::tuple<int, int, int, int> scaled[] = {{24, 24, 6, 23}, {48, 48, 12, 47}, {96, 96, 24, 94}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::tuple(images[i].nominalSize, images[i].height, images[i].hotspotX, images[i].hotspotY),
                  scaled[i])
            << i;
    EXPECT_EQ(drawings.renderedSides, (std::vector<int>{24, 48, 96})) << "rendered at each size, not scaled";

    // A wide picture keeps its proportions, its longer side the size.
    const std::string wide = picture("wide.png", 64, 32);
    ASSERT_EQ(make({out, "--format", "xcursor", "--sizes", "32", "--hotspot", "63,31", wide}), kConvertOk)
        << errors.str();
    frames = readBack(out);
    ASSERT_TRUE(frames);
    const CursorImage& small = frames->frames.at(0).images.at(0);
    EXPECT_EQ(std::tuple(small.width, small.height, small.hotspotX, small.hotspotY), std::tuple(32, 16, 31, 15));

    const std::string busy = folder.file("busy.ani");
    // No --format is given, so the .ani extension chooses the output; each --frame time applies to
    // the picture after it.
    ASSERT_EQ(make({busy, "--sizes", "32", "--hotspot", "1,1", "--frame", "100", drawing, "--frame", "250", wide}),
              kConvertOk)
        << errors.str();
    std::string error;
    const auto ani = readAnimatedCursor(testing::fileContent(busy), &png, error);
    ASSERT_TRUE(ani) << error;
    ASSERT_EQ(ani->steps.size(), 2u);
    // ANI steps count sixtieths of a second: 100 ms is 6 and 250 ms is 15.
    EXPECT_EQ(ani->steps[0].jiffies, 6u);
    EXPECT_EQ(ani->steps[1].jiffies, 15u);

    // --png-from stores the large images of a .cur as PNG.
    const std::string cur = folder.file("arrow.cur");
    // The limit is inclusive: 24 stays a bitmap while 48 and 96 are stored as PNG.
    ASSERT_EQ(make({cur, "--png-from", "48", "--sizes", "24,48,96", drawing}), kConvertOk) << errors.str();
    const auto read = readIconDocument(std::make_shared<const Bytes>(testing::fileContent(cur)), &png, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->document.images.size(), 3u);
    EXPECT_EQ(read->document.images[0].storage(), IconStorage::Bitmap);
    EXPECT_EQ(read->document.images[1].storage(), IconStorage::Png);
    EXPECT_EQ(read->document.images[2].storage(), IconStorage::Png);
}

TEST_F(MakeCursorCommand, WrongArgumentsAndUnreadablePicturesSayWhyAndLeaveOutAlone) {
    const std::string good = picture("good.png", 32, 32);
    // Writes over the very path out names, so each case can check that a failed run leaves these
    // three bytes untouched.
    folder.write("arrow", "old");
    // Argument mistakes such as a missing --format, size 0, --sizes mixed with size:path entries,
    // a picture without --frame among framed ones, or a repeated size must give kConvertUsage;
    // arguments that parse but cannot be met, such as a hotspot outside the picture, a missing
    // file or a 300-pixel picture, must give kConvertFailed.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{}, kConvertUsage},
        {{out, "24:" + good + ":1,1"}, kConvertUsage},  // no --format for a file without extension
        {{out, "--format", "png", good}, kConvertUsage},
        {{out, "--format", "xcursor", "--sizes", "24,0", good}, kConvertUsage},
        {{out, "--format", "xcursor", "--sizes", "24", "24:" + good + ":1,1"}, kConvertUsage},
        {{out, "--format", "xcursor", good, "--frame", "100", good}, kConvertUsage},
        {{out, "--format", "xcursor", "--frame", "100"}, kConvertUsage},
        {{out, "--format", "ani", "--png-from", "0", good}, kConvertUsage},
        {{out, "--format", "cur", "--frame", "100", good, "--frame", "100", good}, kConvertUsage},
        {{out, "--format", "xcursor", "24:" + good + ":1,1", "24:" + good + ":2,2"}, kConvertUsage},
        {{out, "--format", "xcursor", "24:" + good + ":32,1"}, kConvertFailed},
        {{out, "--format", "xcursor", "--sizes", "24", "--hotspot", "40,0", good}, kConvertFailed},
        {{out, "--format", "xcursor", "24:" + folder.file("missing.png") + ":1,1"}, kConvertFailed},
        {{out, "--format", "xcursor", picture("huge.png", 300, 20)}, kConvertFailed},
    };
    for (const auto& [arguments, status] : cases) {
        // Prints the last argument so that a failing case can be told apart from the others.
        EXPECT_EQ(make(arguments), status) << (arguments.empty() ? "" : arguments.back());
        const std::string said = errors.str();
        // Every failure must explain itself in exactly one line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(testing::fileContent(out), (Bytes{'o', 'l', 'd'}));
    }
}

}  // namespace
}  // namespace pix
