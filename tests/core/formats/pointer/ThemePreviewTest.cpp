/*
 * Tests theme previews. Making a cursor theme writes a thumbnail of its main pointers, each taken
 * through the theme's links and fallbacks. `runThemePreviewCommand` and `themePreview` draw a
 * sheet from a theme folder at a chosen size. Pointers are placed in a row of square cells one and
 * a half times the size. Links that lead out of the theme are not followed, and failed runs write
 * no output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/AniFixtures.h"
#include "cli/ConvertCommand.h"
#include "formats/pointer/CursorConversion.h"
#include "cli/MakeCursorThemeCommand.h"
#include "formats/pointer/CursorTheme.h"
#include "cli/ThemePreviewCommand.h"
#include "formats/pointer/ThemePreview.h"
#include "formats/xcursor/XcursorFile.h"
#include "support/FakePngCodec.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

namespace fs = std::filesystem;

class ThemePreview : public ::testing::Test {
protected:
    // `small` holds images of 24, 32 and 48, and `big` only one of 64.
    ThemePreview() {
        testing::writeContent(small, test::multiSizeCursor({24, 32, 48}));
        testing::writeContent(big, test::multiSizeCursor({64}));
    }
    // Decodes a written PNG with its alpha through the fake codec, giving nothing when decoding
    // fails.
    std::optional<RgbaImage> png(const std::string& path) {
        std::string error;
        return codec.decodeWithAlpha(testing::fileContent(path), error);
    }
    testing::TempFolder folder;
    testing::FakeDecoder decoder;
    testing::FakePngCodec codec;
    std::ostringstream errors;
    const std::string small = folder.file("small.cur");
    const std::string big = folder.file("big.cur");
};

TEST_F(ThemePreview, AMadeThemeCarriesAThumbnailOfItsMainPointersThroughTheirLinks) {
    const std::string dir = folder.file("Theme");
    ASSERT_EQ(runMakeCursorThemeCommand({"--make-cursor-theme", dir, "--name", "T", "default=" + small,
                                         "hand2=" + big, "wait=" + small, "zoom-in=" + small},
                                        ConvertPorts{decoder, &codec, nullptr}, errors),
              kConvertOk)
        << errors.str();
    // default, pointer (through its link to hand2), wait and progress (which falls back to
    // wait) of the first six; no text, no zoom-in.
    const auto thumbnail = png(dir + "/thumbnail.png");
    ASSERT_TRUE(thumbnail);
    // One and a half times the size; at a preview size of 48 this gives 72, the cell of the sheet
    // below.
    const int cell = kThumbnailSize + kThumbnailSize / 2;
    EXPECT_EQ(std::pair(thumbnail->width, thumbnail->height), std::pair(4 * cell, cell));
    // Each at its image nearest 32, centred: the 64 one overflows its cell and is cut off.
    EXPECT_EQ(thumbnail->at(cell / 2, cell / 2).a, 255);
    EXPECT_EQ(thumbnail->at(8, 8).a, 0) << "the first row of the 32 image is see-through, the margin too";
    EXPECT_EQ(thumbnail->at(cell, 0).a, 255) << "the 64 image fills its cell";

    // The same theme's preview sheet from its folder, at another size.
    ASSERT_EQ(runThemePreviewCommand({"--theme-preview", dir, folder.file("sheet.png"), "--size", "48"}, codec, errors),
              kConvertOk)
        << errors.str();
    const auto sheet = png(folder.file("sheet.png"));
    ASSERT_TRUE(sheet);
    // At size 48 there are five cells: zoom-in now counts, where the thumbnail left it out.
    EXPECT_EQ(std::pair(sheet->width, sheet->height), std::pair(5 * 72, 72)) << "default, pointer, wait, progress, zoom-in";
}

TEST_F(ThemePreview, FindsOldNamesFollowsNoLinkOutOfTheThemeAndSaysWhenThereIsNothing) {
    const fs::path cursors = folder.path() / "Old/cursors";
    fs::create_directories(cursors);
    std::string error;
    // Converts the `.cur` frames into an Xcursor file, which is copied in under an old X name.
    const auto frames = readPointerFrames(testing::fileContent(small), &decoder, error);
    ASSERT_TRUE(frames) << error;
    testing::writeContent(folder.file("xsmall"), *xcursorFileBytes(*frames, error));
    fs::copy_file(folder.file("xsmall"), cursors / "left_ptr");
    fs::create_symlink(folder.file("xsmall"), cursors / "hand2");  // outside the theme
    const auto sheet = themePreview((folder.path() / "Old").string(), 32, error);
    ASSERT_TRUE(sheet) << error;
    // A single cell at size 32 is 48 wide: `left_ptr` counts for default, and `hand2` is skipped
    // because its link leaves the theme.
    EXPECT_EQ(sheet->width, 48) << "left_ptr for default; hand2 leads out and is not read";

    // A folder that does not exist and a folder holding no theme fail. A missing output path and
    // size 4 are usage errors.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--theme-preview", folder.file("none"), folder.file("out.png")}, kConvertFailed},
        {{"--theme-preview", folder.path().string(), folder.file("out.png")}, kConvertFailed},
        {{"--theme-preview", (folder.path() / "Old").string()}, kConvertUsage},
        {{"--theme-preview", (folder.path() / "Old").string(), folder.file("out.png"), "--size", "4"}, kConvertUsage},
    };
    for (const auto& [arguments, status] : cases) {
        errors.str("");
        EXPECT_EQ(runThemePreviewCommand(arguments, codec, errors), status) << arguments.back();
        EXPECT_FALSE(errors.str().empty());
    }
    // No failed run leaves an output file behind.
    EXPECT_FALSE(fs::exists(folder.file("out.png")));
}

}  // namespace
}  // namespace pix
