#include "fileio/PictureLoader.h"

#include "fileio/FileRead.h"
#include "fileio/IconReader.h"

namespace pix {

std::optional<Image> loadPicture(const std::string& path, const PictureDecoder& decoder, std::string& error) {
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    if (looksLikeIconFile(*bytes)) return decodeIconFile(*bytes, &decoder, error);
    auto picture = decoder.decode(*bytes, error);
    if (!picture && error.empty()) error = "Invalid picture";
    return picture;
}

}  // namespace pix
