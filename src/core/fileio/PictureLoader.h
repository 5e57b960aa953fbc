#pragma once
#include <optional>
#include <string>

#include "canvas/Image.h"
#include "fileio/IconReader.h"
#include "ports/PictureDecoder.h"

namespace pix {

// Loads the picture of a file for opening, chosen by content: icons and cursors through
// decodeIcon (a cursor's hot spot comes along), anything else (BMP, JPEG, GIF, PNG)
// through `decoder`. Returns the picture at its natural size with kNoColor for
// transparent pixels, or nothing with a description in `error` (the system's text when
// the file cannot be read, "Invalid picture" when no reader knows it).
std::optional<IconPicture> loadPictureFile(const std::string& path, const PictureDecoder& decoder, std::string& error);

// loadPictureFile's picture alone.
std::optional<Image> loadPicture(const std::string& path, const PictureDecoder& decoder, std::string& error);

}  // namespace pix
