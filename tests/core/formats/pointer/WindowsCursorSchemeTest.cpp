/*
 * Tests making a cursor theme with `--windows`, which also writes a Windows cursor scheme. That
 * means one `.cur` or `.ani` file per Windows role, filled through names, links and fallbacks,
 * plus an `install.inf` that copies the files and registers the scheme. The files are read back to
 * check sizes, storage, hotspots and animation. The INF text is searched for its quoted, escaped
 * lines, and a rebuild without the option empties the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/AniFixtures.h"
#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "cli/ConvertCommand.h"
#include "cli/MakeCursorThemeCommand.h"
#include "formats/pointer/CursorTheme.h"
#include "formats/ico/IconReader.h"
#include "support/FakePngCodec.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

namespace fs = std::filesystem;

// Reads the bytes as text so the INF can be searched with `find`.
std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(WindowsCursorScheme, EveryRoleAtEverySizeLargeOnesAsPngAndAnInfThatInstallsTheScheme) {
    testing::TempFolder folder;
    testing::FakeDecoder decoder;
    testing::FakePngCodec png;
    std::ostringstream errors;
    const std::string arrow = folder.file("arrow.cur");
    const std::string busy = folder.file("busy.ani");
    testing::writeContent(arrow, test::multiSizeCursor({32, 48, 64, 128}));
    testing::writeContent(busy, aniFileBytes({test::cursorFrame(kWhite, 1, 2), test::cursorFrame(kRed, 5, 6)}, 6));
    const std::string dir = folder.file("Theme");
    // The scheme name holds quotes and a percent sign, to test how the INF escapes them.
    ASSERT_EQ(runMakeCursorThemeCommand({"--make-cursor-theme", dir, "--name", "Big \"50%\" Set", "--windows",
                                         "left_ptr=" + arrow, "wait=" + busy, "hand2=" + arrow, "pin=" + arrow},
                                        ConvertPorts{decoder, &png, nullptr}, errors),
              kConvertOk)
        << errors.str();
    // `pin` gives no warning, since it is a name with a Windows role.
    EXPECT_EQ(errors.str(), "") << "pin is a name Windows asks for";
    const fs::path windows = fs::path(dir) / "windows";

    // Arrow from left_ptr (the old name of default), every size; 64 and up as PNG.
    std::string error;
    const auto read = readIconDocument(std::make_shared<const Bytes>(testing::fileContent((windows / "Arrow.cur").string())),
                                       &png, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->document.images.size(), 4u);
    // 32 and 48 are stored as bitmaps, and 64 and 128 as PNG.
    const IconStorage storage[] = {IconStorage::Bitmap, IconStorage::Bitmap, IconStorage::Png, IconStorage::Png};
    for (std::size_t i = 0; i < 4; ++i) {
        const IconImage& image = read->document.images[i];
        EXPECT_EQ(image.storage(), storage[i]) << image.width();
        // The hotspot scales with each size: at 64 it is (16, 21), using integer division.
        EXPECT_EQ(image.hotspot, (CursorHotspot{image.width() / 4, image.height() / 3})) << image.width();
    }
    // The animated wait stays animated, for AppStarting too (progress falls back to wait).
    const auto ani = readAnimatedCursor(testing::fileContent((windows / "Wait.ani").string()), &png, error);
    ASSERT_TRUE(ani) << error;
    EXPECT_EQ(ani->steps.size(), 2u);
    // A file per role, also where roles show one pointer.
    for (const char* file : {"Arrow.cur", "AppStarting.ani", "Wait.ani", "Hand.cur", "Pin.cur", "UpArrow.cur",
                             "install.inf"})
        EXPECT_TRUE(fs::is_regular_file(windows / file)) << file;
    // No text pointer was given, so no IBeam file is written.
    EXPECT_FALSE(fs::exists(windows / "IBeam.cur")) << "no text pointer: Windows keeps its own";

    const std::string inf = text(testing::fileContent((windows / "install.inf").string()));
    // One comma-separated field per Windows cursor slot. Empty fields are slots without a file,
    // which Windows fills itself.
    const std::string slots = "%10%\\%CUR_DIR%\\%Arrow%,,%10%\\%CUR_DIR%\\%AppStarting%,%10%\\%CUR_DIR%\\%Wait%,,,,,,,,,,"
                              "%10%\\%CUR_DIR%\\%UpArrow%,%10%\\%CUR_DIR%\\%Hand%,%10%\\%CUR_DIR%\\%Pin%,\"";
    EXPECT_NE(inf.find("\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",0x00020000,\"" + slots), std::string::npos)
        << inf;
    // Within INF strings, quotes are doubled and `%` becomes `%%`; in the folder name, quotes
    // become `_`. Lines end in CRLF, and the copy list names each written file once.
    for (const char* line : {"SCHEME_NAME = \"Big \"\"50%%\"\" Set\"\r\n", "CUR_DIR = \"Cursors\\Big _50%%_ Set\"\r\n",
                             "Wait = \"Wait.ani\"\r\n", "UpArrow = \"UpArrow.cur\"\r\n",
                             "HKCU,\"Control Panel\\Cursors\",Hand,0x00020000,\"%10%\\%CUR_DIR%\\%Hand%\"\r\n",
                             "[Scheme.Cur]\r\nArrow.cur\r\nAppStarting.ani\r\nWait.ani\r\nUpArrow.cur\r\nHand.cur\r\nPin.cur\r\n\r\n"})
        EXPECT_NE(inf.find(line), std::string::npos) << line;

    // Remade without --windows, the old scheme goes.
    ASSERT_EQ(runMakeCursorThemeCommand({"--make-cursor-theme", dir, "--name", "Plain", "default=" + arrow},
                                        ConvertPorts{decoder, &png, nullptr}, errors),
              kConvertOk)
        << errors.str();
    // Rebuilding the theme without `--windows` leaves the folder empty.
    EXPECT_TRUE(fs::is_empty(windows));
}

}  // namespace
}  // namespace pix
