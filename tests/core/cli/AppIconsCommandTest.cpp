/*
 * Tests --app-icons, which turns one drawing or icon into an application's icon files under an
 * output folder: an .ico, an .icns, a hicolor tree of PNGs, the drawing itself, and web icons with
 * a manifest. The run helper puts the flag first, clears both streams, and passes a fake PNG codec
 * as decoder and encoder and fake drawings as renderer. The sides and picture helpers read written
 * files back through the same fakes. Tests check the printed list of written paths, the sizes
 * inside each file, which sides were rendered, and that refused arguments leave no folder behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/AppIconsCommand.h"
#include "io/Bytes.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "formats/icns/IcnsFile.h"
#include "support/FakeDrawings.h"
#include "support/FakePngCodec.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

using testing::FakeDrawings;
using testing::FakePngCodec;

class AppIconsCommandTest : public ::testing::Test {
protected:
    // The fake codec fills both the decoder and the encoder port, so every PNG written can be
    // decoded again by picture.
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--app-icons");
        out.str("");
        errors.str("");
        return runAppIconsCommand(arguments, ConvertPorts{png, &png, &drawings}, out, errors);
    }
    // Returns each image's width in file order; icns picks the .icns reader over the .ico one. A
    // failed read records a test failure and returns an empty list, so the caller's comparison
    // fails as well.
    std::vector<int> sides(const std::string& relative, bool icns = false) {
        const auto bytes = std::make_shared<const Bytes>(testing::fileContent(folder.file("icons/" + relative)));
        std::string error;
        std::vector<int> found;
        if (icns) {
            const auto read = readIcnsDocument(bytes, &png, error);
            EXPECT_TRUE(read) << error;
            if (read)
                for (const IconImage& image : read->document.images) found.push_back(image.width());
        } else {
            const auto read = readIconDocument(bytes, &png, error);
            EXPECT_TRUE(read) << error;
            if (read)
                for (const IconImage& image : read->document.images) found.push_back(image.width());
        }
        return found;
    }
    // Decodes a written PNG, alpha included, through the same fake codec that encoded it.
    RgbaImage picture(const std::string& relative) {
        std::string error;
        return png.decodeWithAlpha(testing::fileContent(folder.file("icons/" + relative)), error).value();
    }

    testing::TempFolder folder;
    FakePngCodec png;
    FakeDrawings drawings;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(AppIconsCommandTest, ADrawingGivesEveryPlatformsFilesEachSizeRenderedFromIt) {
    testing::writeContent(folder.file("logo.svg"), Bytes{'<', 's', 'v', 'g', '/', '>'});
    ASSERT_EQ(run({folder.file("logo.svg"), "--name", "myapp", "--out-dir", folder.file("icons")}), kConvertOk)
        << errors.str();
    EXPECT_EQ(errors.str(), "");
    // The command prints each written path on its own line in this order, and the whole listing is
    // compared at once.
    const std::vector<std::string> expected = {
        "myapp.ico", "myapp.icns", "hicolor/16x16/apps/myapp.png", "hicolor/22x22/apps/myapp.png",
        "hicolor/24x24/apps/myapp.png", "hicolor/32x32/apps/myapp.png", "hicolor/48x48/apps/myapp.png",
        "hicolor/64x64/apps/myapp.png", "hicolor/128x128/apps/myapp.png", "hicolor/256x256/apps/myapp.png",
        "hicolor/512x512/apps/myapp.png", "hicolor/scalable/apps/myapp.svg", "web/favicon.ico",
        "web/apple-touch-icon.png", "web/icon-192.png", "web/icon-512.png", "web/manifest-icons.json"};
    std::string listed;
    for (const std::string& file : expected) {
        listed += folder.file("icons") + "/" + file + "\n";
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("icons/" + file))) << file;
    }
    EXPECT_EQ(out.str(), listed);

    // The .ico holds eight sizes from 16 to 256; the .icns list repeats 32, 256 and 512, so two of
    // its entries can share a side.
    EXPECT_EQ(sides("myapp.ico"), (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
    EXPECT_EQ(sides("myapp.icns", true), (std::vector<int>{16, 32, 32, 64, 128, 256, 256, 512, 512, 1024}));
    EXPECT_EQ(sides("web/favicon.ico"), (std::vector<int>{16, 32, 48}));
    // Each size from the drawing itself, each rendered once however many files want it.
    for (const auto& [file, side] : {std::pair{"hicolor/22x22/apps/myapp.png", 22}, {"web/apple-touch-icon.png", 180},
                                     {"web/icon-192.png", 192}, {"hicolor/512x512/apps/myapp.png", 512}}) {
        const RgbaImage image = picture(file);
        EXPECT_EQ(image.width, side) << file;
        // The fake renderer paints red as the side modulo 256, 22 at 22 and 180 at 180, so a
        // matching red shows the file came from a render at that side and not from a resample of
        // another.
        EXPECT_EQ(image.at(3, 3), (Rgba{static_cast<std::uint8_t>(side % 256), 0, 0, 255})) << file;
    }
    // Sorted, the rendered sides hold 14 values with no repeat, although sides such as 32 and 256
    // are wanted by several files: each side is rendered once and shared.
    std::vector<int> rendered = drawings.renderedSides;
    std::sort(rendered.begin(), rendered.end());
    EXPECT_EQ(rendered, (std::vector<int>{16, 20, 22, 24, 32, 40, 48, 64, 128, 180, 192, 256, 512, 1024}));
    // The scalable entry is the source drawing copied byte for byte.
    EXPECT_EQ(testing::fileContent(folder.file("icons/hicolor/scalable/apps/myapp.svg")),
              testing::fileContent(folder.file("logo.svg")));
    const Bytes manifest = testing::fileContent(folder.file("icons/web/manifest-icons.json"));
    const std::string text(manifest.begin(), manifest.end());
    // One manifest entry is checked as text, with its file, size and type.
    EXPECT_NE(text.find("\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\""), std::string::npos)
        << text;
}

TEST_F(AppIconsCommandTest, AnIconKeepsItsOwnImageOfEachSizeAndResamplesTheRestFromItsLargest) {
    IconDocument icon;
    icon.images.emplace_back(RgbaImage(16, 16, Rgba{0, 255, 0, 255}), 8);  // hand-made
    icon.images.emplace_back(RgbaImage(48, 48, Rgba{0, 0, 255, 255}), 32);
    std::string error;
    testing::writeContent(folder.file("app.ico"), *writeIconDocument(icon, &png, error));
    ASSERT_EQ(run({folder.file("app.ico"), "--name", "app", "--out-dir", folder.file("icons")}), kConvertOk)
        << errors.str();
    // At 16 the icon's own green image is used as it stands.
    EXPECT_EQ(picture("hicolor/16x16/apps/app.png").at(0, 0), (Rgba{0, 255, 0, 255}));
    // 24 has no image of its own, so it comes from the largest, the blue 48 x 48.
    EXPECT_EQ(picture("hicolor/24x24/apps/app.png").at(0, 0), (Rgba{0, 0, 255, 255}));
    // Sides above the largest image are still written, scaled up from it.
    EXPECT_EQ(picture("web/icon-512.png").width, 512);
    // An icon source gives no drawing, so no scalable folder is made.
    EXPECT_FALSE(std::filesystem::exists(folder.file("icons/hicolor/scalable")));
}

TEST_F(AppIconsCommandTest, WrongArgumentsAndUnreadableSourcesWriteNothing) {
    testing::writeContent(folder.file("logo.svg"), Bytes{'<', 's', 'v', 'g', '/', '>'});
    testing::writeContent(folder.file("note.txt"), Bytes{'h', 'i'});
    const std::string icons = folder.file("icons");
    // No source, a name that climbs out of the folder, no --out-dir and an option this command
    // does not take are usage errors; a missing source and a text file fail to read.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{}, kConvertUsage, "needs a drawing"},
        {{folder.file("logo.svg"), "--name", "../up", "--out-dir", icons}, kConvertUsage, "--name must be"},
        {{folder.file("logo.svg"), "--name", "app"}, kConvertUsage, "--out-dir"},
        {{folder.file("logo.svg"), "--name", "app", "--out-dir", icons, "--sizes", "16"}, kConvertUsage, "unknown option"},
        {{folder.file("missing.svg"), "--name", "app", "--out-dir", icons}, kConvertFailed, "cannot read"},
        {{folder.file("note.txt"), "--name", "app", "--out-dir", icons}, kConvertFailed, "cannot read"},
    };
    // Each case must write one error line, starting with the program's name and holding its
    // message, and create no output folder at all.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << c.message;
        const std::string text = errors.str();
        EXPECT_EQ(text.rfind("pixalon: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_FALSE(std::filesystem::exists(icons));
    }
}

}  // namespace
}  // namespace pix
