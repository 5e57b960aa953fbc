#pragma once
#include <optional>
#include <string>

#include "canvas/Image.h"
#include "document/IconDocument.h"
#include "formats/picture/OpenedPicture.h"
#include "ports/FileTypeIcons.h"
#include "ports/PictureDecoder.h"

namespace pix {

// The side of the icons extraction takes: the desktop's large icons.
inline constexpr int kExtractedIconSide = 32;

// The icon the desktop shows for any file, at side x side pixels (kNoColor where
// transparent): a program or library file's own icon, whatever its name; otherwise, or
// when a program file has no usable icon, the icon of the file's type from `desktop`.
// An empty image when there is none. Nothing, with the system's description in `error`,
// when the file cannot be read.
std::optional<Image> iconOfFile(const std::string& path, int side, const PictureDecoder& decoder,
                                const FileTypeIcons& desktop, std::string& error);

// Every image of a program or library file's first icon group; nothing when the file is
// no program file or its icon cannot be read (extraction then takes iconOfFile).
std::optional<IconDocument> programIconDocumentOf(const std::string& path, const PictureDecoder& decoder);

// True when the file is a Windows program or library (a PE image), whatever its name.
bool isProgramFile(const std::string& path);

// A program file read as a picture to convert: its icon as extraction takes it, side x
// side, opening at that size. Nothing, with the reason in `error`, when it has no usable icon.
std::optional<OpenedPicture> readProgramIcon(const std::string& path, int side, const PictureDecoder& decoder,
                                             std::string& error);

}  // namespace pix
