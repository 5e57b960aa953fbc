#pragma once
#include <optional>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "document/IconDocument.h"
#include "io/ByteSource.h"
#include "formats/pe/ProgramIcons.h"
#include "ports/PictureDecoder.h"

namespace pix {

// The images of a group in the order they are tried for an icon of side x side pixels:
// that size first (the deepest among equals), then the nearest sizes, the larger of two
// equally near ones first.
std::vector<IconGroupEntry> entriesByPreference(const std::vector<IconGroupEntry>& entries, int side);

// What an icon image's own header says of it (the first 40 bytes suffice): its size and
// bits per pixel as the reader takes them, whether it is a PNG image, and whether anything
// usable was found. The size may lie outside what an icon holds (1 to 256 a side).
struct IconImageHeader {
    bool known = false;
    bool png = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitCount = 0;
    bool fitsAnIcon() const { return width >= 1 && width <= 256 && height >= 1 && height <= 256; }
};
IconImageHeader iconImageHeader(const Bytes& imageStart);

// One image of a program's icon as an icon file of one entry, its directory sizes taken
// from the image's own header (which the group's directory may misstate).
Bytes singleImageIconFile(const IconGroupEntry& entry, const Bytes& image);

// The icon a program or library file shows at side x side pixels: the first icon group's
// image chosen as above, rebuilt as an icon file and decoded as one (kNoColor where
// transparent; PNG images through `pngDecoder`), scaled by nearest neighbour when it has
// another size. When that image is damaged the next ones are tried. Nothing, with a description in `error`, when the file is not a PE
// image or has no usable icon.
std::optional<Image> programIcon(const ByteSource& source, int side, const PictureDecoder* pngDecoder,
                                 std::string& error);

// Every image of a program's first icon group, in the group's order, as an icon document
// (each image keeps its bytes). Damaged images are passed over. Nothing, with a description
// in `error`, when the file is not a PE image or no image of the group can be read.
std::optional<IconDocument> programIconDocument(const ByteSource& source, const PictureDecoder* pngDecoder,
                                                std::string& error);

}  // namespace pix
