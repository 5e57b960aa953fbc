/*
 * Tests opening a picture too large for an icon through the large-picture import dialog. A fake
 * decoder supplies the picture, and a handler plays the dialog's part: it selects a region, picks
 * a fitting and then imports or cancels. The tests then check the new document's size, cell sizes,
 * pixel placement, path, undo depth and recent files. Cancelling must leave the current document
 * exactly as it was. Pictures with partial alpha must open as 32-bit images whether or not they
 * pass through the dialog.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "dialogs/LargePictureImport.h"
#include "support/ImageQueries.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

class ImportOnOpen : public FileWorkflowFixture {
protected:
    // A 300 x 200 picture, left half red and right half blue, waiting in photo.png.
    std::string photo() {
        Image picture(300, 200, kRed);
        for (int y = 0; y < 200; ++y)
            for (int x = 150; x < 300; ++x) picture.set(x, y, kBlue);
        // The decoded picture comes from the fake decoder. The 64 filler bytes only give openFile
        // a file to read.
        fakes.decoder.result = picture;
        testing::writeContent(file("photo.png"), Bytes(64, 1));
        return file("photo.png");
    }
};

TEST_F(ImportOnOpen, AnAcceptedRegionBecomesTheDocument) {
    const std::string path = photo();
    fakes.dialogs.onLargePictureImport = [](LargePictureImport& import) {
        EXPECT_EQ(import.mode(), ImportMode::Open);
        EXPECT_EQ(import.documentWidth(), 256);  // the picture's size capped at 256
        EXPECT_EQ(import.picture().width, 300);
        import.doubleClick();
        import.fitting = ImportFitting::AspectRatio;
        EXPECT_TRUE(import.importPressed());
    };
    t.click(0, 0);
    const std::size_t depth = editor.document.history().undoDepth();
    editor.files.openFile(path);

    EXPECT_EQ(fakes.dialogs.largePictureImports, 1);
    EXPECT_EQ(editor.state.documentWidth, 256);
    // The width is capped at 256, but the document keeps the picture's full height of 200.
    EXPECT_EQ(editor.state.documentHeight, 200);
    EXPECT_EQ(editor.state.cellWidth, kLargeImageCellUnits);
    // The scaled picture fills rows 0 to 170, red in columns 0 to 127 and blue in 128 to 255.
    EXPECT_EQ(boundsOf(t.image(), kRed), (PixelBox{0, 0, 127, 170}));
    EXPECT_EQ(boundsOf(t.image(), kBlue), (PixelBox{128, 0, 255, 170}));
    // The remaining 200 - 171 = 29 rows of the 256-wide document are transparent.
    EXPECT_EQ(countColor(t.image(), t.transparent()), 256 * (200 - 171));
    // The document gets an .ico path named after the picture, while the recent list records the
    // picture's own path.
    EXPECT_EQ(editor.state.currentPath, file("photo.ico"));
    // The whole import is a single undo step.
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(recentPaths()[0], path);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

TEST_F(ImportOnOpen, ARegionNarrowerThanTheDocumentGivesADocumentOfItsSize) {
    const std::string path = photo();
    fakes.dialogs.onLargePictureImport = [](LargePictureImport& import) {
        import.press(140, 20);
        import.move(160, 120);
        import.release();
        import.importPressed();
    };
    editor.files.openFile(path);
    EXPECT_EQ(editor.state.documentWidth, 20);
    EXPECT_EQ(editor.state.documentHeight, 100);
    // Each axis gets its own cell size.
    EXPECT_EQ(editor.state.cellWidth, 16);
    EXPECT_EQ(editor.state.cellHeight, kLargeImageCellUnits);
    // Columns 140 to 149 are red and 150 to 159 are blue, so each colour takes ten columns of the
    // 20-wide document.
    EXPECT_EQ(boundsOf(t.image(), kRed), (PixelBox{0, 0, 9, 99}));
    EXPECT_EQ(boundsOf(t.image(), kBlue), (PixelBox{10, 0, 19, 99}));
    // The toolbar's width field shows the new document width.
    EXPECT_EQ(fakes.toolbar.value("_root.iconWidth"), "20");
}

// A picture with soft edges opens as a 32-bit image that keeps them, directly or through
// the import; one whose pixels are only opaque or see-through opens as before.
TEST_F(ImportOnOpen, APictureWithSoftEdgesOpensAsA32BitImageWithItsAlpha) {
    const struct {
        int width, height;
        Color soft;
        int depth;
        Rgba shown;  // pixel (0, 0) of the document
    } cases[] = {
        {40, 30, rgba(255, 0, 0, 128), 32, {255, 0, 0, 128}},
        {300, 200, rgba(255, 0, 0, 128), 32, {255, 0, 0, 128}},
        {300, 200, kRed, 8, {255, 0, 0, 255}},
    };
    fakes.dialogs.onLargePictureImport = [](LargePictureImport& import) {
        import.doubleClick();
        import.importPressed();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.depth == 32 ? " soft" : " plain"));
        Image picture(c.width, c.height, c.soft);
        for (int y = 0; y < c.height; ++y)
            for (int x = c.width / 2; x < c.width; ++x) picture.set(x, y, kNoColor);
        fakes.decoder.result = picture;
        testing::writeContent(file("soft.png"), Bytes(64, 1));

        editor.files.openFile(file("soft.png"));

        const IconImage& image = editor.document.currentImage();
        EXPECT_EQ(image.depth(), c.depth);
        EXPECT_EQ(image.pixels().at(0, 0), c.shown);
        EXPECT_EQ(image.pixels().at(image.width() - 1, 0).a, 0);
    }
    // Only the two 300 x 200 pictures reach the import dialog.
    EXPECT_EQ(fakes.dialogs.largePictureImports, 2);
}

TEST_F(ImportOnOpen, CancellingLeavesEverythingAsItWas) {
    const std::string path = photo();
    // The click leaves the document modified, which the cancel must keep.
    t.click(2, 2);
    const Image before = t.image();
    const std::string title = editor.model.title;
    const std::size_t depth = editor.document.history().undoDepth();
    fakes.dialogs.onLargePictureImport = [](LargePictureImport& import) {
        import.doubleClick();
        import.cancel();
    };
    editor.files.openFile(path);
    EXPECT_EQ(fakes.dialogs.largePictureImports, 1);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.state.documentWidth, 32);
    EXPECT_EQ(editor.model.title, title);
    EXPECT_EQ(editor.document.history().undoDepth(), depth);
    EXPECT_TRUE(editor.modified());
    EXPECT_FALSE(editor.model.busy);
    // A cancelled import adds nothing to the recent files.
    EXPECT_EQ(recentPaths()[0], "");
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

}  // namespace
}  // namespace pix::testing
