/*
 * Opens a picture file as a document. It reads the file's head, refuses bitmaps with a zero side,
 * loads the picture, and pairs it with its document size and any hot spot. documentImage then lays
 * a picture onto a canvas of that size.
 */
#include "fileio/OpenedPicture.h"

#include "fileio/FileRead.h"
#include "fileio/PictureLoader.h"

namespace pix {

namespace {

bool isBitmap(const Bytes& head) { return head.size() >= 2 && head[0] == 'B' && head[1] == 'M'; }

bool hasZeroSide(const ImageSize& size) { return size.width == 0 || size.height == 0; }

}  // namespace

std::optional<OpenedPicture> readPictureForOpening(const std::string& path, const PictureDecoder& decoder,
                                                   std::string& error) {
    const auto head = readFileHead(path, kImageSizeHeadBytes, error);
    if (!head) return std::nullopt;
    // A bitmap header of size 0 is refused before any decoder sees it.
    if (isBitmap(*head) && hasZeroSide(readImageSize(*head, path))) {
        error = kInvalidSizeDescription;
        return std::nullopt;
    }
    auto loaded = loadPictureFile(path, decoder, error);
    if (!loaded) return std::nullopt;
    const ImageSize size = documentSizeFor(*head, path, loaded->image);
    // This check also catches a decoded picture of any type that has a zero side.
    if (hasZeroSide(size)) {
        error = kInvalidSizeDescription;
        return std::nullopt;
    }
    return OpenedPicture{std::move(loaded->image), size, loaded->hotspot};
}

Image documentImage(const Image& picture, int width, int height, Color transparent) {
    // The canvas starts filled with `transparent`. The picture is cropped at the canvas edges and
    // its kNoColor pixels leave the fill showing, so a 100 x 20 picture on a 64 x 64 canvas copies
    // columns 0..63 of rows 0..19.
    Image document(width, height, transparent);
    for (int y = 0; y < height && y < picture.height; ++y)
        for (int x = 0; x < width && x < picture.width; ++x)
            if (const Color c = picture.at(x, y); c != kNoColor) document.set(x, y, c);
    return document;
}

}  // namespace pix
