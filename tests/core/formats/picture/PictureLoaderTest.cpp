/*
 * Tests `loadPicture`, which reads a path and picks a reader from the file's content rather than
 * its name. Icon content is read directly; other content goes to the given `PictureDecoder`, whose
 * result is returned as is. Failures leave a short error text, taken from the system, from the
 * icon reader or from the decoder when it gives one.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "formats/bmp/BmpWriter.h"
#include "formats/ico/IconWriter.h"
#include "formats/picture/PictureLoader.h"

namespace pix {
namespace {

// Stores the last bytes passed to `decode`. It returns the preset `result`, and only when there is
// none does it set `errorText`, which may be empty.
class RecordingDecoder : public PictureDecoder {
public:
    std::optional<Image> decode(const Bytes& bytes, std::string& error) const override {
        received = bytes;
        if (!result) error = errorText;
        return result;
    }
    std::optional<Image> result;
    std::string errorText;
    mutable std::optional<Bytes> received;
};

TEST(PictureLoader, ChoosesTheReaderByContent) {
    testing::TempFolder folder;
    const std::string iconNamedBitmap = folder.file("icon.bmp");
    const std::string picture = folder.file("picture.ico");
    testing::writeContent(iconNamedBitmap, writeIconFile(Image(8, 8, kWhite), 1, kBlack));
    const Bytes bitmap = writeBmpFile(Image(3, 2, kBlack));
    testing::writeContent(picture, bitmap);

    RecordingDecoder decoder;
    decoder.result = Image(70, 3, kWhite);
    std::string error;
    // Icon content named `.bmp` is read as an icon, and the decoder is never asked.
    EXPECT_EQ(loadPicture(iconNamedBitmap, decoder, error), Image(8, 8, kWhite));
    EXPECT_FALSE(decoder.received);
    // Bitmap content named `.ico` goes to the decoder, which receives the file's bytes unchanged.
    EXPECT_EQ(loadPicture(picture, decoder, error), decoder.result);
    EXPECT_EQ(decoder.received, bitmap);
}

TEST(PictureLoader, FailuresCarryAClearDescription) {
    testing::TempFolder folder;
    const std::string unknown = folder.file("notes.wmf");
    testing::writeContent(unknown, {1, 2, 3});
    const std::string damagedIcon = folder.file("damaged.ico");
    Bytes icon = writeIconFile(Image(8, 8), 4, kBlack);
    icon.resize(40);
    testing::writeContent(damagedIcon, icon);

    RecordingDecoder silent;
    RecordingDecoder talkative;
    talkative.errorText = "Unsupported image format";
    struct Case {
        std::string path;
        const RecordingDecoder& decoder;
        std::string error;
    };
    // A decoder that fails silently leaves the loader's own "Invalid picture". A decoder's own
    // text is passed through. An icon cut to 40 bytes fails in the icon reader.
    const Case cases[] = {
        {folder.file("missing.ico"), silent, "No such file or directory"},
        {folder.path().string(), silent, "Is a directory"},
        {unknown, silent, "Invalid picture"},
        {unknown, talkative, "Unsupported image format"},
        {damagedIcon, silent, "Invalid icon: the image data lies outside the file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(loadPicture(c.path, c.decoder, error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

}  // namespace
}  // namespace pix
