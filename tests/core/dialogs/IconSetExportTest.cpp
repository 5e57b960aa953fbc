/*
 * Tests exporting an icon set from the editor. A two-image icon, 16 and 48 pixels at 32 bits, is
 * written with the fake encoder and opened, and then a dialog hook inspects and drives
 * IconSetExport while exportIconSet runs. The dialog proposes the document's base name and an
 * "icons" folder beside it and lists 16 planned files with their sizes. It refuses a name
 * containing a slash without creating anything, and on a good name it writes the set and reports
 * how many files it wrote. Afterwards the written PNGs are decoded to check which pixels came from
 * which image, and the document is unmodified.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/IconSetExport.h"
#include "editor/Editor.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using IconSetExportTest = FileWorkflowFixture;

TEST_F(IconSetExportTest, ListsTheFilesAndWritesThemFromTheDocumentsOwnSizes) {
    IconDocument icon;
    icon.images.emplace_back(RgbaImage(16, 16, Rgba{0, 255, 0, 255}), 32);
    icon.images.emplace_back(RgbaImage(48, 48, Rgba{0, 0, 255, 255}), 32);
    std::string error;
    const std::string path = file("app.ico");
    writeContent(path, *writeIconDocument(icon, &fakes.encoder, error));
    editor.files.openFile(path);
    ASSERT_EQ(editor.document.imageCount(), 2);

    // The hook runs inside exportIconSet, so its checks count only if the dialog was shown;
    // iconSetExports after the call confirms that it was.
    fakes.dialogs.onIconSetExport = [&](IconSetExport& dialog) {
        EXPECT_EQ(dialog.name(), "app");
        EXPECT_EQ(dialog.folder(), file("icons"));
        const auto planned = dialog.plannedFiles();
        ASSERT_EQ(planned.size(), 16u);
        EXPECT_EQ(planned.front(), "app.ico  (16, 20, 24, 32, 40, 48, 64, 256)");
        // The icns list repeats 32, 256 and 512, so sizes are listed once per entry and not
        // merged.
        EXPECT_EQ(planned[1], "app.icns  (16, 32, 32, 64, 128, 256, 256, 512, 512, 1024)");
        EXPECT_EQ(planned.back(), "web/manifest-icons.json  (192, 512)");
        EXPECT_NE(dialog.ownSizesText().find("16, 48"), std::string::npos) << dialog.ownSizesText();

        // A slash empties the plan, and exportSet fails with a message about the file name before
        // any folder is made.
        dialog.setName("my/app");
        EXPECT_TRUE(dialog.plannedFiles().empty());
        EXPECT_FALSE(dialog.exportSet());
        EXPECT_NE(lastMessage().text.find("file name"), std::string::npos) << lastMessage().text;
        EXPECT_FALSE(std::filesystem::exists(file("icons")));

        dialog.setName("myapp");
        EXPECT_TRUE(dialog.exportSet());
        EXPECT_EQ(lastMessage().text, "16 files were written to " + file("icons") + ".");
    };
    editor.files.exportIconSet();
    EXPECT_EQ(fakes.dialogs.iconSetExports, 1);
    for (const char* written : {"icons/myapp.ico", "icons/myapp.icns", "icons/hicolor/512x512/apps/myapp.png",
                                "icons/web/favicon.ico", "icons/web/manifest-icons.json"})
        EXPECT_TRUE(std::filesystem::is_regular_file(file(written))) << written;
    // No hicolor/scalable folder is written.
    EXPECT_FALSE(std::filesystem::exists(file("icons/hicolor/scalable")));
    // The hand-made 16 goes out as it is; 24 is resampled from the 48.
    const auto pixels = [&](const char* relative) {
        return fakes.encoder.decodeWithAlpha(contentOf(file(relative)), error).value();
    };
    // The 16 is green as drawn, while the 24 is blue like the 48.
    EXPECT_EQ(pixels("icons/hicolor/16x16/apps/myapp.png").at(0, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixels("icons/hicolor/24x24/apps/myapp.png").at(0, 0), (Rgba{0, 0, 255, 255}));
    // Exporting changes nothing of the document.
    EXPECT_FALSE(editor.modified());
}

}  // namespace
}  // namespace pix::testing
