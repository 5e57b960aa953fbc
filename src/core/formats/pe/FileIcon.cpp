/*
 * Opens a file through FileByteSource and, when it is a PE image, reads its icon with the
 * program-icon readers. iconOfFile falls back to the desktop's icon for the file's type, while the
 * other functions give nothing for a file that is not a program.
 */
#include "formats/pe/FileIcon.h"

#include "io/ByteSource.h"
#include "formats/pe/PeImage.h"
#include "formats/pe/ProgramIcon.h"

namespace pix {

std::optional<Image> iconOfFile(const std::string& path, int side, const PictureDecoder& decoder,
                                const FileTypeIcons& desktop, std::string& error) {
    const auto source = FileByteSource::open(path, error);
    if (!source) return std::nullopt;
    if (isPeImage(*source)) {
        // A damaged program file still shows its type's icon, as on the desktop.
        std::string programError;
        if (auto icon = programIcon(*source, side, &decoder, programError)) return icon;
    }
    // A missing desktop icon gives an empty Image, not nothing; only an open failure returns
    // nothing.
    return desktop.iconFor(path, side).value_or(Image());
}

std::optional<IconDocument> programIconDocumentOf(const std::string& path, const PictureDecoder& decoder) {
    std::string ignored;
    const auto source = FileByteSource::open(path, ignored);
    // An open failure and a non-PE file both give nothing, and their messages are discarded.
    if (!source || !isPeImage(*source)) return std::nullopt;
    return programIconDocument(*source, &decoder, ignored);
}

bool isProgramFile(const std::string& path) {
    std::string ignored;
    const auto source = FileByteSource::open(path, ignored);
    return source && isPeImage(*source);
}

std::optional<OpenedPicture> readProgramIcon(const std::string& path, int side, const PictureDecoder& decoder,
                                             std::string& error) {
    const auto source = FileByteSource::open(path, error);
    if (!source) return std::nullopt;
    auto icon = programIcon(*source, side, &decoder, error);
    if (!icon) return std::nullopt;
    // The picture opens at the side it was read at.
    return OpenedPicture{std::move(*icon), ImageSize{side, side}, std::nullopt};
}

}  // namespace pix
