/*
 * Tests LargePictureImport, the dialog shown when a picture is larger than the document. The user
 * drags a rectangle, or double-clicks to take the whole picture, and the region taken is fitted to
 * the document size in two ways: fill, which covers the preview, and aspect, which keeps the
 * proportions and pads the rest with the transparent colour. The fixture builds imports for a 32 x
 * 32 document by default, over fake dialogs and a message table, with kClear as the transparent
 * colour. press, move and release drive the rectangle, clip and regionTaken report what was kept,
 * previews holds both fittings, and importPressed delivers the chosen one as result.
 */
#include <gtest/gtest.h>

#include "dialogs/LargePictureImport.h"
#include "settings/LanguagePack.h"
#include "support/FakePorts.h"
#include "support/ImageQueries.h"

namespace pix {
namespace {

using testing::boundsOf;
using testing::countColor;
using testing::FakeDialogs;
using testing::PixelBox;

// The transparent colour given to every import: the aspect fitting pads with it, and shrunk
// see-through pixels become it.
constexpr Color kClear = rgb(197, 197, 197);

// Left half red, right half blue, so a fitting shows where each half went.
Image halves(int width, int height) {
    Image picture(width, height, kRed);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) picture.set(x, y, kBlue);
    return picture;
}

class LargePictureImportTest : public ::testing::Test {
protected:
    LargePictureImport make(Image picture, int documentWidth = 32, int documentHeight = 32,
                            ImportMode mode = ImportMode::Open, bool keepsAlpha = false) {
        // Only the last three entries of the table have text: the first two frame label1 around
        // the document size, and the third is the warning shown when there is no region.
        return LargePictureImport(dialogs, messages, std::move(picture), documentWidth, documentHeight, kClear, mode,
                                  "Transparent Color -  RGB (197, 197, 197)", keepsAlpha);
    }
    // A full drag from one point to another, taken as a region on release.
    static void drag(LargePictureImport& import, int x1, int y1, int x2, int y2) {
        import.press(x1, y1);
        import.move(x2, y2);
        import.release();
    }

    FakeDialogs dialogs;
    MessageTable messages{{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                           "", "", "", "", "", "", "", "", "", "", "", "", "Image is larger than",
                           "pixels. Click and Drag to Select area to import.", "Select an area first."}};
};

TEST_F(LargePictureImportTest, PreviewsFitTheRegionToTheDocument) {
    const struct {
        const char* name;
        int pictureWidth, pictureHeight;
        PixelRect region;  // empty: the whole picture by double-click
        int previewWidth, previewHeight;
        PixelBox aspectBox;  // where the aspect preview holds the picture
    } cases[] = {
        {"300 x 200 whole", 300, 200, {}, 32, 32, {0, 0, 31, 20}},
        {"100 x 300 region", 400, 400, {50, 20, 100, 300}, 32, 32, {0, 0, 10, 31}},
        // Never enlarged: the previews keep the region's 20 columns.
        {"20 x 50 region", 300, 200, {10, 10, 20, 50}, 20, 32, {0, 0, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LargePictureImport import = make(Image(c.pictureWidth, c.pictureHeight, kGreen));
        // A zero width marks the double-click case.
        if (c.region.width == 0) {
            import.doubleClick();
            EXPECT_EQ(import.clip(), (PixelRect{0, 0, c.pictureWidth, c.pictureHeight}));
        } else {
            drag(import, c.region.x, c.region.y, c.region.x + c.region.width, c.region.y + c.region.height);
            EXPECT_EQ(import.clip(), c.region);
        }
        ASSERT_TRUE(import.regionTaken());
        const ImportPreviews& previews = import.previews();
        EXPECT_EQ(previews.fill.width, c.previewWidth);
        EXPECT_EQ(previews.fill.height, c.previewHeight);
        EXPECT_EQ(countColor(previews.fill, kGreen), c.previewWidth * c.previewHeight);
        EXPECT_EQ(previews.aspect.width, c.previewWidth);
        EXPECT_EQ(previews.aspect.height, c.previewHeight);
        EXPECT_EQ(boundsOf(previews.aspect, kGreen), c.aspectBox);
        // aspectBox starts at (0, 0), so its area is (right + 1) x (bottom + 1), and every other
        // preview pixel must be kClear.
        const int aspectArea = (c.aspectBox.right + 1) * (c.aspectBox.bottom + 1);
        EXPECT_EQ(countColor(previews.aspect, kClear), c.previewWidth * c.previewHeight - aspectArea);
    }
}

TEST_F(LargePictureImportTest, FittingsKeepWhereEachPartOfTheRegionLies) {
    LargePictureImport import = make(halves(300, 200));
    import.doubleClick();
    const ImportPreviews& previews = import.previews();
    // The red half, columns 0..149, fits to columns 0..15 and the blue half to 16..31; the aspect
    // fitting keeps the 21 rows from the first case.
    EXPECT_EQ(boundsOf(previews.fill, kRed), (PixelBox{0, 0, 15, 31}));
    EXPECT_EQ(boundsOf(previews.fill, kBlue), (PixelBox{16, 0, 31, 31}));
    EXPECT_EQ(boundsOf(previews.aspect, kRed), (PixelBox{0, 0, 15, 20}));
    EXPECT_EQ(boundsOf(previews.aspect, kBlue), (PixelBox{16, 0, 31, 20}));

    // Only the region is read: a region inside the blue half gives nothing but blue.
    drag(import, 200, 50, 290, 150);
    EXPECT_EQ(countColor(import.previews().fill, kBlue), 32 * 32);
}

TEST_F(LargePictureImportTest, ShrinkingAveragesAndKeepsSeeThroughPixelsTransparent) {
    Image picture(256, 128, kNoColor);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) picture.set(x, y, (x + y) % 2 ? kWhite : kBlack);
    // 256 x 128 to 32 x 32 averages blocks of 8 x 4 pixels: half white and half black give 127.5,
    // shown as 128, and the see-through right half fills columns 16..31.
    LargePictureImport import = make(picture);
    import.doubleClick();
    const Image& fill = import.previews().fill;
    // A checkerboard averages to grey; the see-through half stays the transparent colour.
    EXPECT_EQ(fill.at(3, 3), rgb(128, 128, 128));
    EXPECT_EQ(boundsOf(fill, kClear), (PixelBox{16, 0, 31, 31}));
}

// Into a 32-bit image both fittings average colours weighted by opacity and keep the mean
// alpha; below 32 bits they are as ever, a pixel less than half opaque counting as see-through.
TEST_F(LargePictureImportTest, FittingsKeepAlphaOnlyForA32BitImage) {
    // 64 x 32, pairs of columns: Fill halves the width, Aspect both sides (32 x 16).
    Image picture(64, 32, kNoColor);
    for (int y = 0; y < 32; ++y) {
        picture.set(0, y, rgba(255, 0, 0, 128));
        picture.set(1, y, rgba(255, 0, 0, 128));
        picture.set(2, y, kBlue);
        picture.set(4, y, kWhite);
        picture.set(5, y, kBlack);
        picture.set(6, y, rgba(0, 255, 0, 64));
        // The transparent colour is see-through in a 32-bit image, as a paste hands it over.
        picture.set(8, y, kClear);
        picture.set(9, y, kRed);
    }
    const struct {
        int x;
        Color withAlpha;
        Color masked;  // 0: not asked
    } cases[] = {
        {0, rgba(255, 0, 0, 128), kRed},
        {1, rgba(0, 0, 255, 128), kBlue},  // blue and see-through: no colour from the see-through one
        {2, rgb(128, 128, 128), rgb(128, 128, 128)},
        {3, rgba(0, 255, 0, 32), kClear},
        {4, rgba(255, 0, 0, 128), 0},
        {10, kClear, kClear},
    };
    for (const bool keepsAlpha : {true, false}) {
        SCOPED_TRACE(keepsAlpha ? "32 bits" : "below 32 bits");
        LargePictureImport import = make(picture, 32, 32, ImportMode::Open, keepsAlpha);
        EXPECT_EQ(import.keepsAlpha(), keepsAlpha);
        import.doubleClick();
        const ImportPreviews& previews = import.previews();
        ASSERT_EQ(previews.aspectHeight, 16);
        for (const auto& c : cases) {
            const Color expected = keepsAlpha ? c.withAlpha : c.masked;
            // A masked value of 0 marks a case that is skipped for the masked run.
            if (expected == 0) continue;
            EXPECT_EQ(previews.fill.at(c.x, 5), expected) << c.x;
            EXPECT_EQ(previews.aspect.at(c.x, 5), expected) << c.x;
        }
        // Row 16 lies below the 16 fitted rows, in the aspect preview's padding.
        EXPECT_EQ(previews.aspect.at(0, 16), kClear);
        import.fitting = ImportFitting::AspectRatio;
        ASSERT_TRUE(import.importPressed());
        // The delivered image is the aspect preview itself.
        EXPECT_EQ(import.result(), previews.aspect);
    }
}

// The rectangle spans the anchor and the pointer, with its corner at the smaller coordinates,
// clamped to the 300 x 200 picture: (-40, 500) gives x 0..100 and y 80..200, which is {0, 80, 100,
// 120}.
TEST_F(LargePictureImportTest, TheRectangleFollowsThePointerAndStaysOnThePicture) {
    LargePictureImport import = make(Image(300, 200, kGreen));
    import.press(100, 80);
    EXPECT_TRUE(import.dragging());
    const struct {
        int x, y;
        PixelRect expected;
    } moves[] = {
        {130, 120, {100, 80, 30, 40}},   // right and below: corner at the anchor
        {130, 50, {100, 50, 30, 30}},    // right and above
        {60, 50, {60, 50, 40, 30}},      // left and above: corner at the pointer
        {60, 90, {60, 80, 40, 10}},      // left and below
        {-40, 500, {0, 80, 100, 120}},   // past the edges: clamped to the picture
        {900, -9, {100, 0, 200, 80}},
    };
    for (const auto& m : moves) {
        import.move(m.x, m.y);
        EXPECT_EQ(import.rectangle(), m.expected) << m.x << "," << m.y;
        EXPECT_TRUE(import.rectangleShown());
    }
    import.release();
    EXPECT_FALSE(import.dragging());
    // On release, the last rectangle becomes the clip.
    EXPECT_EQ(import.clip(), (PixelRect{100, 0, 200, 80}));
}

// A press without a move takes no region.
TEST_F(LargePictureImportTest, ClicksAndThinRegionsKeepWhatThePreviewsShowed) {
    LargePictureImport import = make(Image(300, 200, kGreen));
    import.press(40, 40);
    import.release();
    EXPECT_FALSE(import.regionTaken());

    drag(import, 10, 10, 74, 74);
    ASSERT_TRUE(import.regionTaken());
    const ImportPreviews before = import.previews();
    // After a 64 x 64 region, drags one pixel wide, one pixel high or empty are ignored, and the
    // clip and previews stay as they were.
    for (const PixelRect thin : {PixelRect{5, 5, 1, 50}, PixelRect{5, 5, 50, 1}, PixelRect{5, 5, 0, 0}}) {
        drag(import, thin.x, thin.y, thin.x + thin.width, thin.y + thin.height);
        EXPECT_EQ(import.clip(), (PixelRect{10, 10, 64, 64}));
        EXPECT_EQ(import.previews().fill, before.fill);
    }
}

TEST_F(LargePictureImportTest, ImportNeedsARegionAndDeliversTheChosenFitting) {
    LargePictureImport import = make(halves(300, 200));
    // The label puts the document size as "32X32" between the two message texts.
    EXPECT_EQ(import.label1(), "Image is larger than 32X32 pixels. Click and Drag to Select area to import.");
    // Importing before a region is taken warns under the title Pixalon and leaves the dialog open.
    EXPECT_FALSE(import.importPressed());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Select an area first.");
    EXPECT_EQ(dialogs.messages[0].title, "Pixalon");
    EXPECT_FALSE(import.done());

    import.doubleClick();
    import.fitting = ImportFitting::AspectRatio;
    EXPECT_TRUE(import.importPressed());
    EXPECT_TRUE(import.done());
    EXPECT_TRUE(import.accepted());
    EXPECT_EQ(import.result(), import.previews().aspect);

    LargePictureImport filled = make(halves(300, 200));
    filled.doubleClick();
    // No fitting is set here, so the default delivers the fill preview.
    EXPECT_TRUE(filled.importPressed());
    EXPECT_EQ(filled.result(), filled.previews().fill);

    LargePictureImport cancelled = make(halves(300, 200));
    cancelled.doubleClick();
    // Cancel closes the dialog without accepting it, and result stays empty.
    cancelled.cancel();
    EXPECT_TRUE(cancelled.done());
    EXPECT_FALSE(cancelled.accepted());
    EXPECT_TRUE(cancelled.result().empty());
}

}  // namespace
}  // namespace pix
