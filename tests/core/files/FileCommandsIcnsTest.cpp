/*
 * Tests opening, saving and re-saving macOS .icns files through the editor's file commands. The
 * files are built with the library's own icns writer and read back with the icns and ico readers.
 * One test checks that images an .ico cannot hold are left out of it and reported, while the
 * document keeps them. Two tests feed damaged files and check that readable entries still open, or
 * that a file that cannot be parsed at all leaves the current document alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/Editor.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "formats/icns/IcnsFile.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using IcnsWindowFiles = FileWorkflowFixture;

// Builds a square image filled with the colour, except every third column (x = 0, 3, 6, ...),
// which is left as Rgba{}. Comparing pixels then checks both colour and alpha.
RgbaImage striped(int side, Rgba colour) {
    RgbaImage image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.at(x, y) = x % 3 == 0 ? Rgba{} : colour;
    return image;
}

TEST_F(IcnsWindowFiles, AnIcnsOpensWholeAndSavesBackWithImagesAnIcoCannotHoldNamed) {
    IconDocument made;
    made.images.emplace_back(striped(16, {255, 0, 0, 255}), 32, IconStorage::Bitmap);
    made.images.emplace_back(striped(32, {0, 0, 255, 128}), 32, IconStorage::Bitmap);
    std::string error;
    const std::string path = file("app.icns");
    // The file comes from the library writer, so the open path through the editor is what is under
    // test.
    writeContent(path, writeIcnsDocument(made, &fakes.encoder, error).value().bytes);

    editor.files.drop(path);
    ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;
    ASSERT_EQ(editor.document.imageCount(), 2);
    EXPECT_EQ(editor.document.images()[1].pixels(), made.images[1].pixels());
    EXPECT_EQ(editor.state.currentPath, path);
    // A file that opens whole is not marked modified.
    EXPECT_FALSE(editor.modified());

    // A 512 image joins after the first; Save writes the .icns again with every image.
    fakes.dialogs.newImages.push_back(ImageFormat{512, 512, 32});
    editor.imageCommands.newImage();
    ASSERT_EQ(editor.document.imageCount(), 3);
    editor.files.save();
    ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;
    EXPECT_FALSE(editor.modified());
    const auto saved = readIcnsDocument(std::make_shared<const Bytes>(contentOf(path)), &fakes.encoder, error);
    ASSERT_TRUE(saved) << error;
    ASSERT_EQ(saved->document.images.size(), 3u);
    // The new 512 image sits at index 1, after the first image, so the second original image moves
    // to index 2.
    EXPECT_EQ(saved->document.images[1].width(), 512);
    EXPECT_EQ(saved->document.images[2].pixels(), made.images[1].pixels());

    // As an .ico, the 512 stays out, the user is told, and the document keeps it.
    chooseSaveAs(file("app.ico"), 1);
    // Filter 1 is the .ico filter in the Save As list.
    editor.files.saveAs();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_NE(lastMessage().text.find("app.ico was saved without the 512 x 512 image"), std::string::npos)
        << lastMessage().text;
    const auto ico = readIconDocument(std::make_shared<const Bytes>(contentOf(file("app.ico"))), &fakes.encoder, error);
    ASSERT_TRUE(ico) << error;
    EXPECT_EQ(ico->document.images.size(), 2u);
    // Only the written file loses the 512 image, and the open document still has all three.
    EXPECT_EQ(editor.document.imageCount(), 3);

    // Save As offers .icns by its filter as well.
    chooseSaveAs(file("again"), 6);
    editor.files.saveAs();
    // The typed name has no extension, so filter 6 supplies .icns. The bytes match the earlier
    // save because the document has not changed since then.
    EXPECT_EQ(editor.state.currentPath, file("again.icns"));
    EXPECT_EQ(contentOf(file("again.icns")), contentOf(path));
}

TEST_F(IcnsWindowFiles, ImagesThatCannotBeReadAreNamedAndTheOthersOpen) {
    IconDocument made;
    made.images.emplace_back(striped(16, {255, 0, 0, 255}), 32, IconStorage::Bitmap);
    std::string error;
    Bytes bytes = writeIcnsDocument(made, &fakes.encoder, error).value().bytes;
    // An ic08 entry whose PNG header gives another size than its type.
    const Bytes png = fakes.encoder.encodePng(RgbaImage(8, 8), error).value();
    for (const char c : std::string("ic08")) bytes.push_back(static_cast<std::uint8_t>(c));
    // An entry's length counts its own 8 bytes of type and length plus the PNG data.
    const std::size_t length = 8 + png.size();
    // The length is written big-endian, most significant byte first.
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    bytes.insert(bytes.end(), png.begin(), png.end());
    const std::size_t total = bytes.size();
    // Bytes 4 to 7 hold the total file length, big-endian. They are rewritten so that the appended
    // entry lies inside the file.
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(total >> (24 - 8 * i));
    const std::string path = file("part.icns");
    writeContent(path, bytes);

    editor.files.openFile(path);
    EXPECT_EQ(editor.document.imageCount(), 1);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    // Only the bad entry is dropped, and the message gives both the count and the reason.
    EXPECT_NE(lastMessage().text.find("part.icns: 1 image could not be read"), std::string::npos) << lastMessage().text;
    EXPECT_NE(lastMessage().text.find("not the size"), std::string::npos) << lastMessage().text;
}

TEST_F(IcnsWindowFiles, ADamagedIcnsSaysWhyAndLeavesTheDocument) {
    const std::string path = file("broken.icns");
    // The ic08 entry's length field is all 0xFF bytes in a file of only 16 bytes, so the entry
    // cannot fit.
    writeContent(path, {'i', 'c', 'n', 's', 0, 0, 0, 16, 'i', 'c', '0', '8', 0xFF, 0xFF, 0xFF, 0xFF});
    const int before = editor.document.imageCount();
    editor.files.openFile(path);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_NE(lastMessage().text.find("runs past the end"), std::string::npos) << lastMessage().text;
    EXPECT_EQ(editor.document.imageCount(), before);
    // A failed open keeps the previous document and does not take over the current path.
    EXPECT_NE(editor.state.currentPath, path);
}

}  // namespace
}  // namespace pix::testing
