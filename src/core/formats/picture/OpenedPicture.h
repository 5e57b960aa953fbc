#pragma once
#include <optional>
#include <string>

#include "canvas/Image.h"
#include "document/IconDocument.h"
#include "formats/ico/IconReader.h"
#include "io/ImageSize.h"
#include "formats/picture/PictureLoader.h"
#include "ports/PictureDecoder.h"

namespace pix {

// A file read as the editor opens it: its picture at natural size (kNoColor where
// transparent) and the document size it opens at.
struct OpenedPicture {
    Image picture;
    ImageSize size;
    // An opened cursor's hot spot, in the picture's pixels.
    std::optional<CursorHotspot> hotspot;
    // Larger pictures need the large-picture import.
    bool fitsDocument() const { return picture.width <= kMaxDocumentSide && picture.height <= kMaxDocumentSide; }
};

// The description that follows "Error:" for a size of 0.
inline constexpr const char* kInvalidSizeDescription = " Invalid Image or Large Image";

// readPictureSource, with a bitmap whose header gives a size of 0 refused as well.
std::optional<PictureSource> readSourceForOpening(const std::string& path, const PictureDecoder& decoder,
                                                  std::string& error);

// Decodes the source (with each pixel's alpha when `keepAlpha`) and works out its document size.
std::optional<OpenedPicture> openPictureSource(const PictureSource& source, const PictureDecoder& decoder,
                                               std::string& error, bool keepAlpha = false);

// True when some pixel is neither opaque nor fully see-through: only a 32-bit image keeps it.
bool hasPartialAlpha(const Image& picture);

// Both steps. Nothing, with the text that follows "Error:" in `error`, when the file cannot
// be read, no reader knows it, it is too large or its size is 0.
std::optional<OpenedPicture> readPictureForOpening(const std::string& path, const PictureDecoder& decoder,
                                                   std::string& error);

// Every image of an icon or cursor source, each as stored, and the count of those left out
// (IconEntryBudget); nothing when the source is no icon or cursor or none of its images can
// be read (the one-image reader then has its say).
std::optional<IconFileRead> openIconDocument(const PictureSource& source, const PictureDecoder& decoder);

// The document's pixels: width x height of `transparent`, the picture drawn from the
// top-left at its natural size (each pixel with its alpha), its transparent pixels taking
// `transparent`.
Image documentImage(const Image& picture, int width, int height, Color transparent);

}  // namespace pix
