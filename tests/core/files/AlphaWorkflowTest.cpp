// 32-bit images keep an alpha per pixel from opening to saving, through the tools,
// filters, transforms and clipboard.
#include <memory>

#include "dialogs/LargePictureImport.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "support/FileWorkflowFixture.h"

namespace pix {
namespace {


// Alpha 128 and alpha 40: a half-transparent pixel and a faint one whose exact values must come
// back after each operation.
constexpr Rgba kShadow{10, 20, 30, 128};
constexpr Rgba kFaint{200, 100, 50, 40};

class AlphaWorkflowTest : public testing::FileWorkflowFixture {
protected:
    // A 16 x 16 icon at `depth`, see-through but for a half-transparent pixel at (3, 3), a
    // faint one at (5, 5) and an opaque one at (8, 8).
    std::string writeSoftIcon(const std::string& name, int depth = 32) {
        RgbaImage pixels(16, 16);
        pixels.at(3, 3) = kShadow;
        pixels.at(5, 5) = kFaint;
        pixels.at(8, 8) = {0, 0, 255, 255};
        IconDocument document;
        document.images.emplace_back(std::move(pixels), depth);
        std::string error;
        // On failure the file is written empty, so the test reports the error and carries on.
        const auto bytes = writeIconDocument(document, nullptr, error);
        EXPECT_TRUE(bytes) << error;
        const std::string path = file(name);
        testing::writeContent(path, bytes.value_or(Bytes{}));
        return path;
    }

    RgbaImage savedPixels(const std::string& path) {
        std::string error;
        // Reads the saved file back and expects its first image to be 32-bit. An empty image is
        // returned if the read fails.
        auto read = readIconDocument(std::make_shared<const Bytes>(contentOf(path)), nullptr, error);
        EXPECT_TRUE(read) << error;
        if (!read) return {};
        EXPECT_EQ(read->document.images.front().depth(), 32);
        return read->document.images.front().pixels();
    }

    void openSoftIcon() {
        // The path is kept in the member, so later saves and savedPixels use the same file.
        path = writeSoftIcon("soft.ico");
        editor.files.openFile(path);
        ASSERT_EQ(editor.document.currentImage().depth(), 32);
    }

    void drawWith(Color well, int column, int row) {
        // The pencil paints with the left well, so setting the well picks both the colour and the
        // alpha.
        editor.model.leftColor = well;
        editor.fsCommand("ID-FS-Pencil", "");
        t.click(column, row);
    }

    std::string path;
};

TEST_F(AlphaWorkflowTest, SoftPixelsSurviveOperationsThatMoveThemAndPaintingElsewhere) {
    // Where (3, 3) of a 16-wide image goes: a flip takes it to 15 - 3 = 12, a shift right to 4,
    // and a clockwise rotation to (15 - 3, 3) = (12, 3).
    const struct {
        const char* name;
        const char* command;
        int x, y;  // where (3, 3) ends up
    } cases[] = {
        {"flip", "ID-FS-FlipHorizontal", 12, 3},
        {"shift", "ID-FS-Right", 4, 3},
        {"rotate", "ID-FS-RotateRight", 12, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The icon is rewritten and reopened on each pass, so every case starts from the same
        // pixels.
        openSoftIcon();
        editor.fsCommand(c.command, "");
        drawWith(kRed, 0, 15);
        editor.files.save();
        const RgbaImage saved = savedPixels(path);
        EXPECT_EQ(saved.at(c.x, c.y), kShadow);
        // A red pencil pixel is saved fully opaque.
        EXPECT_EQ(saved.at(0, 15), (Rgba{255, 0, 0, 255}));
    }
}

TEST_F(AlphaWorkflowTest, TheSizeDialogKeepsAlpha) {
    openSoftIcon();
    editor.iconSizeDialog.doOK(32, 32);
    editor.files.save();
    const RgbaImage saved = savedPixels(path);
    ASSERT_EQ(saved.width, 32);
    // Doubling to 32 makes (3, 3) cover 6 to 7 on each axis and (5, 5) cover 10 to 11, so (7, 7)
    // and (11, 11) keep the soft values.
    EXPECT_EQ(saved.at(7, 7), kShadow);
    EXPECT_EQ(saved.at(11, 11), kFaint);
}

TEST_F(AlphaWorkflowTest, DrawingReplacesAPixelWithTheWellsColourAndAlphaAndTheEraserClearsIt) {
    openSoftIcon();
    // (6, 6) starts see-through, and drawing sets the well's alpha of 100 instead of blending with
    // what was there.
    drawWith(rgba(0, 0, 255, 100), 6, 6);
    drawWith(rgba(0, 255, 0, 100), 3, 3);  // over the shadow: replaced, not blended
    editor.fsCommand("ID-FS-Eraser", "");
    t.click(8, 8);
    editor.files.save();
    const RgbaImage saved = savedPixels(path);
    EXPECT_EQ(saved.at(6, 6), (Rgba{0, 0, 255, 100}));
    EXPECT_EQ(saved.at(3, 3), (Rgba{0, 255, 0, 100}));
    EXPECT_EQ(saved.at(8, 8).a, 0);
    EXPECT_EQ(saved.at(5, 5), kFaint) << "untouched";

    // The two undos remove the eraser click and the second pencil dot, in that order, which brings
    // (3, 3) back.
    editor.editOption(kEditUndo);
    editor.editOption(kEditUndo);
    EXPECT_EQ(t.pixel(3, 3), rgba(10, 20, 30, 128)) << "undo brings the soft pixel back";
}

TEST_F(AlphaWorkflowTest, ImagesWithoutAlphaDrawOpaqueOrSeeThroughAsTheMaskRuleSays) {
    editor.files.openFile(writeSoftIcon("plain.ico", 24));
    drawWith(rgba(0, 0, 255, 200), 6, 6);
    drawWith(rgba(0, 0, 255, 100), 7, 7);
    // At 24 bits a colour's alpha only decides between opaque and see-through: alpha 200 draws
    // plain blue, and alpha 100 leaves the pixel transparent.
    EXPECT_EQ(t.pixel(6, 6), kBlue);
    EXPECT_EQ(t.pixel(7, 7), t.transparent());
    EXPECT_EQ(editor.picContainer.seeThrough(), std::nullopt) << "no checkerboard below 32 bits";
}

TEST_F(AlphaWorkflowTest, PickerAndReadoutTakeTheAlphaAndTheCanvasShowsItOverTheCheckerboard) {
    openSoftIcon();
    editor.fsCommand("ID-FS-PickColor", "");
    t.click(3, 3);
    EXPECT_EQ(editor.model.leftColor, rgba(10, 20, 30, 128));
    t.moveTo(3, 3);
    // The readout lists the alpha, but its Value is the opaque rgb number.
    EXPECT_EQ(editor.model.colorText, "R=10, G=20, B=30, A=128, Value: " + std::to_string(rgb(10, 20, 30)));
    t.moveTo(0, 0);
    EXPECT_NE(editor.model.colorText.find("A=0,"), std::string::npos) << editor.model.colorText;
    // At 32 bits the canvas reports the transparent colour as its see-through colour.
    EXPECT_EQ(editor.picContainer.seeThrough(), t.transparent());
}

TEST_F(AlphaWorkflowTest, WellsOfferAlphaButTheTransparentColourStaysOpaque) {
    fakes.dialogs.colors.push_back(rgba(1, 2, 3, 77));
    editor.wells.paintWellPressed(true);
    EXPECT_EQ(editor.model.leftColor, rgba(1, 2, 3, 77));
    fakes.dialogs.colors.push_back(rgba(9, 9, 9, 77));
    editor.wells.changeTransparentColor();
    EXPECT_EQ(editor.state.transparentColor, rgb(9, 9, 9));
    // The paint well's chooser is offered alpha and the transparent colour's is not, so the alpha
    // of 77 is dropped.
    EXPECT_EQ(fakes.dialogs.colorAlphaOffered, (std::vector<bool>{true, false}));
}

TEST_F(AlphaWorkflowTest, BlurSpreadsAlphaWithoutTheTransparentColour) {
    openSoftIcon();
    editor.fsCommand("ID-FS-Blurer", "");
    // (8, 8) opaque blue among see-through pixels: still pure blue, less opaque.
    const Color blurred = t.pixel(8, 8);
    EXPECT_EQ(opaque(blurred), kBlue);
    // Only alpha spreads: the blurred pixel stays pure blue at alpha 159, and its neighbour (9, 9)
    // gains blue at alpha 31 rather than a mix with the transparent colour.
    EXPECT_EQ(alphaOf(blurred), 159);
    editor.files.save();
    EXPECT_EQ(savedPixels(path).at(9, 9), (Rgba{0, 0, 255, 31}));
}

TEST_F(AlphaWorkflowTest, CopyAndPasteKeepAlphaInA32BitImage) {
    openSoftIcon();
    editor.fsCommand("ID-FS-Select", "");
    // The selection covers (3, 3) to (5, 5). So clipboard (0, 0) is the shadow, and (1, 1) is the
    // see-through pixel from (4, 4).
    t.drag(3, 3, 5, 5);
    editor.editOption(kEditCopy);
    ASSERT_TRUE(fakes.clipboard.content);
    EXPECT_EQ(fakes.clipboard.content->at(0, 0), rgba(10, 20, 30, 128));
    EXPECT_EQ(fakes.clipboard.content->at(1, 1), t.transparent()) << "see-through goes out as such";
    EXPECT_EQ(fakes.clipboard.seeThrough, t.transparent());

    // A paste from the clipboard, grabbed at its corner and dropped at (x, y).
    const auto pasteAt = [&](const Image& picture, int x, int y) {
        fakes.clipboard.content = picture;
        editor.editOption(kEditPaste);
        // Pressing at (0, 0) grabs the floating paste by its corner before it is dragged.
        t.press(0, 0);
        t.moveTo(x, y);
        t.release(x, y);
    };

    // A picture from another program lands over the image by its alpha, as it floated;
    // fully see-through lets the image show.
    Image outside(2, 1, kNoColor);
    outside.set(0, 0, rgba(90, 80, 70, 60));
    const Color under = t.pixel(5, 5);
    ASSERT_NE(under, t.transparent());
    pasteAt(outside, 5, 5);
    // Over the faint pixel the paste is composed source-over, and the result is more opaque than
    // the faint pixel's alpha of 40.
    const Color landed = sourceOver(rgba(90, 80, 70, 60), under);
    EXPECT_EQ(t.pixel(5, 5), landed);
    EXPECT_GT(alphaOf(landed), alphaOf(under));
    editor.files.save();
    // The save writes the composed value channel by channel.
    EXPECT_EQ(savedPixels(path).at(5, 5), (Rgba{static_cast<std::uint8_t>(redOf(landed)),
                                               static_cast<std::uint8_t>(greenOf(landed)),
                                               static_cast<std::uint8_t>(blueOf(landed)),
                                               static_cast<std::uint8_t>(alphaOf(landed))}));
    pasteAt(outside, 9, 9);
    EXPECT_EQ(t.pixel(9, 9), rgba(90, 80, 70, 60)) << "over a see-through pixel it lands as it is";

    // Under a see-through part of a paste a soft pixel keeps its alpha.
    Image cover(2, 1, kNoColor);
    // Pixel 0 of cover has no colour, so the shadow under it keeps its alpha, while pixel 1 lands
    // red at (4, 3).
    cover.set(1, 0, kRed);
    pasteAt(cover, 3, 3);
    EXPECT_EQ(t.pixel(3, 3), rgba(10, 20, 30, 128));
    EXPECT_EQ(t.pixel(4, 3), kRed);
}

// A clipboard picture larger than the image goes through the import: into a 32-bit image
// its fitting keeps the alpha, below 32 bits it has a mask as before.
TEST_F(AlphaWorkflowTest, ALargePasteKeepsItsAlphaThroughTheImportOnlyInA32BitImage) {
    // Records the import dialog's alpha choice for each paste and accepts the import by a
    // double-click and then Import.
    bool importKeptAlpha = false;
    fakes.dialogs.onLargePictureImport = [&importKeptAlpha](LargePictureImport& import) {
        importKeptAlpha = import.keepsAlpha();
        import.doubleClick();
        import.importPressed();
    };
    // Twice the image's width: the left half faint, the right half see-through.
    const auto pasteWide = [&](int side) {
        // Only the left side x side square is filled, at alpha 160; the right half stays without
        // colour.
        Image outside(2 * side, side, kNoColor);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) outside.set(x, y, rgba(90, 80, 70, 160));
        fakes.clipboard.content = outside;
        editor.editOption(kEditPaste);
        t.press(0, 0);
        t.moveTo(0, 0);
        t.release(0, 0);
    };

    // Here the image is below 32 bits, so the import drops the alpha and the faint colour lands
    // opaque.
    pasteWide(32);
    EXPECT_FALSE(importKeptAlpha);
    EXPECT_EQ(t.pixel(0, 0), rgb(90, 80, 70));

    openSoftIcon();
    pasteWide(16);
    EXPECT_TRUE(importKeptAlpha);
    // In the soft icon, the faint half lands with alpha 160 as far as (7, 15), and (8, 8) keeps
    // its opaque blue under the see-through half.
    EXPECT_EQ(t.pixel(0, 0), rgba(90, 80, 70, 160));
    EXPECT_EQ(t.pixel(7, 15), rgba(90, 80, 70, 160));
    EXPECT_EQ(t.pixel(8, 8), kBlue) << "under the see-through half the image stays";
    // Both pastes are wider than their images, so both go through the import.
    EXPECT_EQ(fakes.dialogs.largePictureImports, 2);
}

TEST_F(AlphaWorkflowTest, APastedPictureWithAlphaFollowsTheMaskRuleBelow32Bits) {
    Image outside(2, 1, kNoColor);
    outside.set(0, 0, rgba(90, 80, 70, 200));
    outside.set(1, 0, rgba(90, 80, 70, 60));
    fakes.clipboard.content = outside;
    editor.editOption(kEditPaste);
    // A press and release without a move drops the paste at (0, 0). Below 32 bits, alpha 200 lands
    // opaque and alpha 60 lands see-through.
    t.press(0, 0);
    t.release(0, 0);
    EXPECT_EQ(t.pixel(0, 0), rgb(90, 80, 70));
    EXPECT_EQ(t.pixel(1, 0), t.transparent());
}

}  // namespace
}  // namespace pix
