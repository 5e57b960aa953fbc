#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "document/IconDocument.h"
#include "document/Rgba.h"
#include "formats/ico/IconEntry.h"
#include "io/Bytes.h"
#include "io/ImageSize.h"
#include "ports/PictureEncoder.h"

namespace pix {

// The largest side an icon directory entry can state (a byte, 0 meaning 256).
constexpr int kMaxIconSide = 256;

// Bytes of a single-image icon of `image` at `depth` bits per pixel, written as
// writeIconDocument writes a bitmap image. Pixels equal to `transparent` go into the mask
// and are black in the colour data. Depth 1, 4 and 8 use the fixed tables of
// iconPalette(); depth 24 and 32 are the true-colour layouts. Any other depth, or an image
// that is empty or wider or taller than kMaxIconSide, gives no bytes.
Bytes writeIconFile(const Image& image, int depth, Color transparent);

// Bytes of a 24-bit icon: `color` for the pixels, `mask` pure white where transparent.
// No bytes when the two sizes differ or the size is not one an icon can hold.
Bytes writeTrueColorIcon(const Image& color, const Image& mask);

// The document without the images an .ico or .cur cannot hold (over 256 a side), whose
// sizes go into `leftOut` in document order.
IconDocument imagesAnIconFileHolds(const IconDocument& document, std::vector<ImageSize>& leftOut);

// The bytes of the document as an icon or cursor file, what the system's loader reads:
// width and height 0 for 256, an icon's planes 1 and real bit count, a cursor's hot spot;
// each image at its own depth and storage (bitmaps with an AND mask, PNG through
// `pngEncoder`), an untouched image as the bytes it was read with. Nothing, with a
// description in `error`, for an empty document, an image of a size or depth a file
// cannot hold, or a PNG image without an encoder.
std::optional<std::vector<std::uint8_t>> writeIconDocument(const IconDocument& document,
                                                           const PictureEncoder* pngEncoder, std::string& error);

// The image data of a bitmap entry: a 40-byte header, at 1, 4 and 8 bits a colour table
// (`ownPalette`, with any colour the pixels add while it has room, else the fixed table of
// iconPalette()) and each pixel its colour's entry or the nearest, the colour rows bottom-up
// (BGRA at 32 bits) and an AND mask. Below 32 bits the mask is set, and the colour black,
// where a pixel is less than half opaque; at 32 bits the mask is set where it is fully
// see-through.
std::vector<std::uint8_t> encodeIconBitmap(const RgbaImage& pixels, int depth, const Palette* ownPalette = nullptr);

// An icon file of one entry with the directory fields given (a side of 256 written as 0),
// followed by `image` as it is: how a program keeps each image of its icon.
Bytes oneEntryIconFile(int width, int height, int colorCount, int planes, int bitCount,
                       std::span<const std::uint8_t> image);

// Cursor bytes made from a single-image icon written by writeIconFile: the icon's
// 22-byte directory with type 2 and the hotspot (16 bits each, image pixels from the
// top-left) at offsets 10 and 12, then the icon's dwBytesInRes image bytes unchanged.
// Nothing, with a description in `error`, when `icon` is not such an icon.
std::optional<Bytes> cursorBytes(const Bytes& icon, CursorHotspot hotspot, std::string& error);

// Writes cursorBytes() to `path` through writeFileSafely().
bool cursorWrite(const std::string& path, const Bytes& icon, CursorHotspot hotspot, std::string& error);

}  // namespace pix
