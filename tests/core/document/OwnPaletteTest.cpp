/*
 * Tests images that carry their own colour table. A drawn colour becomes a new table entry while
 * the image's depth leaves room, and otherwise snaps to the nearest existing entry. Saving and
 * reading back keep the table, and undo and redo bring back each step's table. The helpers build a
 * table and an indexed image from it, open the image into a Document whose first state is
 * recorded, and pass an image through the ICO writer and reader.
 */
#include <gtest/gtest.h>

#include <memory>

#include "document/Document.h"
#include "formats/ico/IconPalette.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"

namespace pix {
namespace {

constexpr Color T = rgb(197, 197, 197);

// A table like a program icon's own: 256 shades of which the standard table holds almost none.
Palette programPalette() {
    Palette palette;
    // Green falls from 255 to 128 and blue wraps through (i*7)&255, so i = 1 gives rgb(1, 255, 7).
    for (int i = 0; i < 256; ++i) palette.push_back(rgb(i, 255 - i / 2, (i * 7) & 255));
    return palette;
}

// Every pixel one of the table's entries, the corners see-through.
IconImage indexedImage(int side, int depth, const Palette& palette) {
    RgbaImage pixels(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Walks the table by (x*5 + y*3) mod its size, so neighbouring pixels take different
            // entries.
            const Color c = palette[static_cast<std::size_t>(x * 5 + y * 3) % palette.size()];
            pixels.at(x, y) = {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                               static_cast<std::uint8_t>(blueOf(c)), 255};
        }
    // Two corners are made see-through so that transparency is tested alongside the table's
    // colours.
    pixels.at(0, 0) = {};
    pixels.at(side - 1, side - 1) = {};
    IconImage image(std::move(pixels), depth);
    image.setOwnPalette(std::make_shared<const Palette>(palette));
    return image;
}

void open(Document& document, IconImage image) {
    IconDocument content;
    content.images.push_back(std::move(image));
    document.replace(std::move(content));
    // Recording makes the opened image the history's first state, which a later undo returns to.
    document.record();
}

IconImage readBack(const IconImage& image) {
    IconDocument content;
    content.images.push_back(image);
    std::string error;
    const auto bytes = writeIconDocument(content, nullptr, error);
    EXPECT_TRUE(bytes) << error;
    const auto read = readIconDocument(std::make_shared<const std::vector<std::uint8_t>>(*bytes), nullptr, error);
    EXPECT_TRUE(read) << error;
    // Returns the image as the reader rebuilt it, so callers see what the file holds.
    return read->document.images.front();
}

TEST(OwnPalette, ADotKeepsEveryOtherPixelAndTakesTheNearestEntry) {
    const Palette palette = programPalette();
    Document document;
    // The image is opened as read back from a file, so the table it carries is the one the reader
    // produced.
    open(document, readBack(indexedImage(48, 8, palette)));
    ASSERT_TRUE(document.currentImage().ownPalette());
    const RgbaImage before = document.currentImage().pixels();

    Image picture = document.picture(T);
    const Color drawn = rgb(250, 10, 10);  // in neither table
    picture.set(10, 20, drawn);
    const Document::Commit commit = document.commitPicture(picture, T);
    EXPECT_TRUE(commit.changed);
    // At depth 8 the table's 256 entries fill it, so the drawn colour is replaced by the nearest
    // entry and the commit reports the image recoloured.
    EXPECT_TRUE(commit.recoloured);

    const Color entry = palette[static_cast<std::size_t>(nearestPaletteIndex(palette, drawn))];
    const RgbaImage& after = document.currentImage().pixels();
    std::size_t differing = 0;
    // Counts the pixels that differ from before; only the dot may change.
    for (std::size_t i = 0; i < after.pixels.size(); ++i) differing += after.pixels[i] != before.pixels[i];
    EXPECT_EQ(differing, 1u);
    EXPECT_EQ(rgb(after.at(10, 20).r, after.at(10, 20).g, after.at(10, 20).b), entry);

    // Saved, the file holds the image's own table and every pixel as the canvas shows it.
    const IconImage saved = readBack(document.currentImage());
    EXPECT_EQ(*saved.ownPalette(), palette);
    EXPECT_EQ(saved.pixels(), after);
}

TEST(OwnPalette, NewColoursTakeFreeEntriesUntilTheTableIsFull) {
    struct Case {
        int depth;
        std::size_t entries;
        bool grows;
    };
    // Depth 4 holds 16 entries, so 6 entries grow to 7 and 16 stay full; depth 1 holds 2, so 1
    // grows; depth 8 with 40 entries grows. The drawn green matches none of the entries
    // rgb(10+15i, 40, 90).
    for (const Case c : {Case{4, 6, true}, Case{4, 16, false}, Case{1, 1, true}, Case{8, 40, true}}) {
        Palette palette;
        for (std::size_t i = 0; i < c.entries; ++i) palette.push_back(rgb(static_cast<int>(10 + 15 * i), 40, 90));
        Document document;
        open(document, indexedImage(16, c.depth, palette));
        Image picture = document.picture(T);
        const Color drawn = rgb(0, 230, 0);
        picture.set(3, 4, drawn);
        document.commitPicture(picture, T);

        const IconImage& image = document.currentImage();
        const Rgba dot = image.pixels().at(3, 4);
        EXPECT_EQ(rgb(dot.r, dot.g, dot.b) == drawn, c.grows) << "depth " << c.depth << ", " << c.entries << " entries";
        EXPECT_EQ(image.ownPalette()->size(), c.entries + (c.grows ? 1 : 0));
        EXPECT_EQ(readBack(image).toImage().pixels, image.toImage().pixels) << "depth " << c.depth;
    }
}

TEST(OwnPalette, UndoAndRedoBringBackTheTableOfTheirStep) {
    Palette palette;
    for (int i = 0; i < 5; ++i) palette.push_back(rgb(20 * i, 0, 0));
    Document document;
    open(document, indexedImage(16, 4, palette));
    Image picture = document.picture(T);
    picture.set(1, 1, rgb(0, 0, 250));
    document.commitPicture(picture, T);
    // Recording after the commit makes the dot a step, so the table has one state at 5 entries and
    // one at 6.
    document.record();
    ASSERT_EQ(document.currentImage().ownPalette()->size(), 6u);

    document.restore(*document.history().undo());
    EXPECT_EQ(*document.currentImage().ownPalette(), palette);
    document.restore(*document.history().redo());
    EXPECT_EQ(document.currentImage().ownPalette()->size(), 6u);

    // A change of depth is a fresh start on the standard table.
    IconImage image = document.currentImage();
    // Changing the depth drops the image's own table.
    image.setDepth(8);
    EXPECT_FALSE(image.ownPalette());
}

}  // namespace
}  // namespace pix
