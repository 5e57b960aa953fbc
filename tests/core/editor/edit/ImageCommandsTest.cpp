/*
 * Tests the image list commands on a multi-image document: new, duplicate, switch, remove and
 * colour depth. A new image is made from the current one, and each change is a single undo step
 * that also reselects the image it affects.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {

class ImageCommandsTest : public EditorFixture {
protected:
    ImageCommands& images = editor.imageCommands;

    // Queues the format the fake new-image dialog will return, then runs the command that asks for
    // it.
    void addImage(int side, int depth) {
        fakes.dialogs.newImages.push_back(ImageFormat{side, side, depth});
        images.newImage();
    }
    // Returns the widths of the document's images in list order.
    std::vector<int> sides() const {
        std::vector<int> result;
        for (const IconImage& image : editor.document.images()) result.push_back(image.width());
        return result;
    }
};

TEST_F(ImageCommandsTest, NewImagesComeFromTheCurrentOneAndEachIsOneUndoStep) {
    t.click(0, 0);  // red top-left pixel on the 32 x 32 image
    editor.document.history().markSaved();
    const auto depth = editor.document.history().undoDepth();

    addImage(16, 4);
    ASSERT_EQ(fakes.dialogs.newImageStarts.size(), 1u);
    // The dialog opens with the current image's format: 32 × 32 at depth 8.
    EXPECT_EQ(fakes.dialogs.newImageStarts[0], (ImageFormat{32, 32, 8}));
    EXPECT_EQ(sides(), (std::vector<int>{32, 16}));
    EXPECT_EQ(editor.document.currentIndex(), 1);
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(editor.state.cellWidth, 20);
    EXPECT_EQ(editor.document.images()[1].depth(), 4);
    // Area-averaging down: the red pixel is a quarter of the new top-left pixel, which is
    // then less than half opaque.
    EXPECT_EQ(t.pixel(0, 0), t.transparent());
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_TRUE(editor.modified());

    addImage(256, 32);
    EXPECT_EQ(sides(), (std::vector<int>{32, 16, 256}));
    // A 256 image is stored as PNG, and its logical cell is kLargeImageCellUnits.
    EXPECT_EQ(editor.document.images()[2].storage(), IconStorage::Png);
    EXPECT_EQ(editor.state.cellWidth, kLargeImageCellUnits);

    editor.undo();
    EXPECT_EQ(sides(), (std::vector<int>{32, 16}));
    EXPECT_EQ(editor.document.currentIndex(), 1);
    editor.undo();
    EXPECT_EQ(sides(), (std::vector<int>{32}));
    EXPECT_EQ(t.pixel(0, 0), kRed);
    // Back at the depth marked saved, the document counts as unmodified again.
    EXPECT_FALSE(editor.modified());
    editor.redo();
    EXPECT_EQ(sides(), (std::vector<int>{32, 16}));
    EXPECT_EQ(editor.document.currentIndex(), 1);

    // A cancelled or impossible choice changes nothing.
    fakes.dialogs.newImages.push_back(std::nullopt);
    // An 1100-pixel width is refused like a cancel, so neither queued answer adds an image.
    fakes.dialogs.newImages.push_back(ImageFormat{1100, 16, 8});
    images.newImage();
    images.newImage();
    EXPECT_EQ(sides(), (std::vector<int>{32, 16}));
}

TEST_F(ImageCommandsTest, SwitchingKeepsEachImagesPixelsAndEndsTheSelection) {
    t.click(1, 1);
    images.duplicate();
    EXPECT_EQ(editor.document.currentIndex(), 1);
    EXPECT_EQ(t.pixel(1, 1), kRed);
    t.click(2, 2, kRightButton);
    // The right button paints yellow at (2,2), and this drag draws with the pencil, the last step
    // recorded on image 1.
    t.drag(4, 4, 6, 6);  // nothing selected yet: the pencil draws
    editor.tools.selectRegion();
    t.drag(0, 0, 3, 3);
    ASSERT_TRUE(editor.state.selection.has_value());
    const auto depth = editor.document.history().undoDepth();

    images.previous();
    EXPECT_FALSE(editor.state.selection.has_value());
    EXPECT_EQ(editor.document.history().undoDepth(), depth) << "moving between images is no step";
    EXPECT_EQ(t.pixel(2, 2), t.transparent());
    EXPECT_EQ(t.pixel(1, 1), kRed);
    // previous on the first image keeps index 0.
    images.previous();  // already the first
    EXPECT_EQ(editor.document.currentIndex(), 0);
    images.next();
    EXPECT_EQ(t.pixel(2, 2), kYellow);

    // Undo shows the image whose change it takes back.
    images.select(0);
    // Undo switches to image 1 to take back the pencil drag, leaving the earlier yellow pixel.
    editor.undo();
    EXPECT_EQ(editor.document.currentIndex(), 1);
    EXPECT_EQ(t.pixel(2, 2), kYellow);
    EXPECT_EQ(t.pixel(5, 5), t.transparent());
}

TEST_F(ImageCommandsTest, DeleteNeverTakesTheLastImageAndUndoBringsItBack) {
    // With one image, remove does nothing.
    EXPECT_FALSE(images.canRemove());
    images.remove();
    EXPECT_EQ(editor.document.imageCount(), 1);

    addImage(48, 24);
    addImage(16, 8);
    images.select(1);
    t.click(3, 3);
    // This removes the 48 image at index 1, and the 16 image moves into that index and becomes
    // current.
    images.remove();
    EXPECT_EQ(sides(), (std::vector<int>{32, 16}));
    EXPECT_EQ(editor.document.currentIndex(), 1);
    EXPECT_EQ(editor.state.documentWidth, 16);
    editor.undo();
    EXPECT_EQ(sides(), (std::vector<int>{32, 48, 16}));
    EXPECT_EQ(editor.document.currentIndex(), 1);
    EXPECT_EQ(t.pixel(3, 3), kRed);
}

TEST_F(ImageCommandsTest, ImageDepthReducesColoursAsTheFileWouldAndIsOneStep) {
    editor.model.leftColor = rgb(250, 10, 10);
    t.click(1, 1);
    // Depth 1 is chosen. The dialog opens at the current depth 8, and (250,10,10) maps to black in
    // the two-colour palette.
    fakes.dialogs.imageDepths.push_back(1);
    images.changeDepth();
    EXPECT_EQ(fakes.dialogs.imageDepthStarts, (std::vector<int>{8}));
    EXPECT_EQ(editor.document.currentImage().depth(), 1);
    EXPECT_EQ(t.pixel(1, 1), kBlack) << "the two-colour palette";
    EXPECT_EQ(t.pixel(0, 0), t.transparent());
    editor.undo();
    EXPECT_EQ(editor.document.currentImage().depth(), 8);
    EXPECT_EQ(t.pixel(1, 1), rgb(250, 10, 10));
}

}  // namespace
}  // namespace pix::testing
