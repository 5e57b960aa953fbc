/*
 * Drives the editor's filters, transforms and shifts through toolbar commands and hot keys. It
 * then checks which pixels changed, the rendered canvas, the undo history, the saved state, and
 * the selection and toolbar states. startWithPicture sets up each picture as a saved first step,
 * so modified() reflects only the command under test. The blur keeps a selection and acts inside
 * it, while transforms and shifts end the selection and act on the whole image.
 */
#include <gtest/gtest.h>

#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {

using EffectsTest = EditorFixture;

// Black and white pixels in a checkerboard: every 2 x 2 block blurs to 63 and 191.
Image checkerboard(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.set(x, y, (x + y) % 2 ? kWhite : kBlack);
    return image;
}

void startWithPicture(TestEditor& t, const Image& picture) {
    // Pushes the picture as an undo step and marks it saved, so undo returns to it and modified()
    // starts false.
    t.editor.picReal.setPicture(picture);
    t.editor.undoPush();
    t.editor.document.history().markSaved();
}

// Black and white are the checkerboard's own colours; any other colour means the blur changed the
// pixel.
bool untouched(Color c) { return c == kBlack || c == kWhite; }

TEST_F(EffectsTest, BlurHotKeyActsOnTheSelectionAndTheColumnAfterAnOddWidth) {
    startWithPicture(t, checkerboard(32, 32));
    editor.fsCommand("ID-FS-Select", "");
    t.drag(2, 2, 4, 3);  // columns 2 to 4: three wide
    const auto depth = editor.document.history().undoDepth();
    EXPECT_TRUE(editor.hotKey('b', 0));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The blur reaches column 5, one past the three-wide selection, so two whole 2 x 2
            // blocks change.
            const bool changed = x >= 2 && x <= 5 && y >= 2 && y <= 3;
            EXPECT_EQ(!untouched(t.pixel(x, y)), changed) << x << "," << y;
        }
    // (2,2) was black, so it takes the block's lower value of 63; (3,2) was white and takes 191.
    EXPECT_EQ(t.pixel(2, 2), rgb(63, 63, 63));
    EXPECT_EQ(t.pixel(3, 2), rgb(191, 191, 191));
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1);
    EXPECT_TRUE(editor.modified());
    EXPECT_TRUE(editor.model.marquee.visible) << "the marquee stays for a further filter";
    EXPECT_TRUE(editor.selectionCommands.selectionShown()) << "and so does the selection";
    // The selection stays usable: Cut, Copy and Delete stay enabled, and their buttons stay
    // undimmed.
    for (const int option : {kEditCut, kEditCopy, kEditDelete}) EXPECT_TRUE(editor.model.editEnabled[option]) << option;
    for (const char* name : {"_root.cutdim", "_root.copydim", "_root.removedim"})
        EXPECT_EQ(fakes.toolbar.value(name), "0") << name;
    EXPECT_EQ(editor.picContainer.getPixel(t.cellX(2), t.cellY(2)), rgb(63, 63, 63)) << "re-rendered";
}

TEST_F(EffectsTest, EveryFilterRoadIsOneUndoStepEvenWhenNothingChanges) {
    // On a blank (transparent) picture Sharpen, Inverse and Grey change nothing and Blur
    // averages equal pixels: still a step, but the picture is the saved one.
    const struct {
        const char* command;
        int key;
    } roads[] = {{"ID-FS-Blurer", 'B'}, {"ID-FS-Sharper", 'H'}, {"ID-FS-GrayScale", 'Y'}, {"ID-FS-Inverse", 'S'}};
    for (const auto& road : roads) {
        TestEditor fresh;
        const Image before = fresh.image();
        const auto depth = fresh.editor.document.history().undoDepth();
        fresh.editor.fsCommand(road.command, "");
        EXPECT_EQ(fresh.editor.document.history().undoDepth(), depth + 1) << road.command;
        EXPECT_FALSE(fresh.editor.modified()) << road.command;
        EXPECT_EQ(fresh.image(), before) << road.command;
        EXPECT_TRUE(fresh.editor.hotKey(road.key, 0)) << road.command;
        EXPECT_EQ(fresh.editor.document.history().undoDepth(), depth + 2) << road.command;
        EXPECT_FALSE(fresh.editor.hotKey(road.key, 2)) << "Ctrl+letter is no hot key: " << road.command;
        EXPECT_FALSE(fresh.editor.hotKey(road.key, 1)) << "nor Shift+letter: " << road.command;
        // Rejected hot keys add no step, so the depth stays at two more than at the start.
        EXPECT_EQ(fresh.editor.document.history().undoDepth(), depth + 2) << road.command;
    }
}

TEST_F(EffectsTest, InverseOfTheWholeImageUndoesInOneStep) {
    Image picture(32, 32, t.transparent());
    picture.set(5, 5, kRed);
    startWithPicture(t, picture);
    editor.fsCommand("ID-FS-Inverse", "");
    // Inverse turns red into rgb(0, 255, 255) but leaves the transparent colour alone.
    EXPECT_EQ(t.pixel(5, 5), rgb(0, 255, 255));
    EXPECT_EQ(t.pixel(6, 6), t.transparent());
    editor.undo();
    EXPECT_EQ(t.image(), picture);
}

TEST_F(EffectsTest, ATransformEndsTheSelectionCoversTheWholeImageAndCountsAsAChange) {
    // The red pixel at (1,2) moves wherever each command puts it in the 32 x 32 picture. A left
    // turn sends (x, y) to (y, 31 - x), here (2,30); a right turn sends it to (31 - y, x), here
    // (29,1); and the four shifts move it by one cell.
    const struct {
        const char* command;
        int fromX, fromY, toX, toY;
    } cases[] = {
        {"ID-FS-FlipHorizontal", 1, 2, 30, 2},
        {"ID-FS-FlipVertical", 1, 2, 1, 29},
        {"ID-FS-RotateLeft", 1, 2, 2, 30},
        {"ID-FS-RotateRight", 1, 2, 29, 1},
        {"ID-FS-Up", 1, 2, 1, 1},
        {"ID-FS-Down", 1, 2, 1, 3},
        {"ID-FS-Left", 1, 2, 0, 2},
        {"ID-FS-Right", 1, 2, 2, 2},
    };
    for (const auto& c : cases) {
        TestEditor fresh;
        Image picture(32, 32, fresh.transparent());
        picture.set(c.fromX, c.fromY, kRed);
        startWithPicture(fresh, picture);
        fresh.editor.fsCommand("ID-FS-Select", "");
        // The selection is made first so that the test shows the command ends it and dims Cut,
        // Copy and Delete.
        fresh.drag(0, 0, 3, 3);
        ASSERT_EQ(fresh.fakes.toolbar.value("_root.cutdim"), "0");
        const auto depth = fresh.editor.document.history().undoDepth();
        fresh.editor.fsCommand(c.command, "");
        EXPECT_EQ(boundsOf(fresh.image(), kRed), (PixelBox{c.toX, c.toY, c.toX, c.toY})) << c.command;
        EXPECT_FALSE(fresh.editor.model.marquee.visible) << c.command;
        for (const char* button : {"_root.cutdim", "_root.copydim", "_root.removedim"})
            EXPECT_EQ(fresh.fakes.toolbar.value(button), "1") << c.command << ": " << button;
        EXPECT_EQ(fresh.editor.document.history().undoDepth(), depth + 1) << c.command;
        EXPECT_TRUE(fresh.editor.modified()) << c.command;
        fresh.editor.undo();
        EXPECT_EQ(fresh.image(), picture) << c.command;
    }
}

TEST_F(EffectsTest, CtrlArrowsShiftAndEachShiftIsItsOwnStep) {
    Image picture(32, 32, t.transparent());
    picture.set(31, 4, kRed);
    startWithPicture(t, picture);
    // With modifier 2 (Ctrl), Right shifts the picture by one column, and column 31 wraps round to
    // 0.
    EXPECT_TRUE(editor.hotKey(kKeyRight, 2));
    EXPECT_EQ(t.pixel(0, 4), kRed) << "the rightmost column re-enters on the left";
    const Image afterFirst = t.image();
    EXPECT_TRUE(editor.hotKey(kKeyDown, 2));
    EXPECT_EQ(t.pixel(0, 5), kRed);
    // Undo takes back only the Ctrl+Down shift.
    editor.undo();
    EXPECT_EQ(t.image(), afterFirst);
    EXPECT_FALSE(editor.hotKey(kKeyRight, 0)) << "an arrow without Ctrl does not shift";
    EXPECT_EQ(t.image(), afterFirst);
}

TEST_F(EffectsTest, RotatingAWideDocumentSwapsItsSizeAndUndoesBack) {
    // The document is sized 32 x 16 and rendered before its picture is set.
    editor.setDocumentSize(32, 16);
    editor.myPaint();
    Image picture(32, 16, t.transparent());
    picture.set(31, 0, kRed);   // top-right
    picture.set(0, 15, kBlue);  // bottom-left
    startWithPicture(t, picture);

    editor.fsCommand("ID-FS-RotateLeft", "");
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(editor.state.documentHeight, 32);
    EXPECT_EQ(t.image().width, 16);
    EXPECT_EQ(t.pixel(0, 0), kRed);
    EXPECT_EQ(t.pixel(15, 31), kBlue);
    // The toolbar shows the swapped size under these field names.
    EXPECT_EQ(fakes.toolbar.value("_root.iconWidth"), "16");
    EXPECT_EQ(fakes.toolbar.value("_root.iconHight"), "32");
    EXPECT_EQ(editor.picContainer.getPixel(t.cellX(15), t.cellY(31)), kBlue) << "the canvas shows the turned picture";

    // Undo restores both the 32 x 16 size and the picture, and redo turns them again.
    editor.undo();
    EXPECT_EQ(editor.state.documentWidth, 32);
    EXPECT_EQ(editor.state.documentHeight, 16);
    EXPECT_EQ(t.image(), picture);
    editor.redo();
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(t.pixel(0, 0), kRed);
}

}  // namespace
}  // namespace pix::testing
