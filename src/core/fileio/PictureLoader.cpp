#include "fileio/PictureLoader.h"

#include "fileio/FileRead.h"

namespace pix {

std::optional<IconPicture> loadPictureFile(const std::string& path, const PictureDecoder& decoder, std::string& error) {
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    if (looksLikeIconFile(*bytes)) return decodeIcon(*bytes, &decoder, error);
    auto picture = decoder.decode(*bytes, error);
    if (!picture) {
        if (error.empty()) error = "Invalid picture";
        return std::nullopt;
    }
    return IconPicture{std::move(*picture), std::nullopt};
}

std::optional<Image> loadPicture(const std::string& path, const PictureDecoder& decoder, std::string& error) {
    auto loaded = loadPictureFile(path, decoder, error);
    if (!loaded) return std::nullopt;
    return std::move(loaded->image);
}

}  // namespace pix
