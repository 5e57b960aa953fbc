/*
 * Builds a program's icon set from one IconSetSource and writes it into a folder: the .ico, the
 * .icns, the freedesktop theme PNGs, an optional SVG and the web icons. IconSetSource makes each
 * square size on demand by rendering, picking or resampling, and caches it in made_, so a side
 * several files want is made once. makeIconSet produces the files in the order iconSetFiles lists
 * them and stops at the first failure. writeIconSet then creates the folders and writes each file.
 */
#include "formats/iconset/IconSet.h"

#include <filesystem>

#include "document/Resample.h"
#include "formats/ico/IconSizes.h"
#include "io/SafeFileWrite.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "formats/icns/IcnsFile.h"

namespace pix {
namespace {

// Windows asks these of an application's icon; 256 is a PNG image.
const std::vector<int> kWindowsSides = {16, 20, 24, 32, 40, 48, 64, 256};
// 16 to 1024 with the doubles: 32, 256 and 512 a second time for 16, 128 and 256 at twice the scale.
const std::vector<int> kMacSides = {16, 32, 32, 64, 128, 256, 256, 512, 512, 1024};
// The theme sizes desktops and packages install.
const std::vector<int> kThemeSides = {16, 22, 24, 32, 48, 64, 128, 256, 512};
const std::vector<int> kFaviconSides = {16, 32, 48};
constexpr int kTouchIconSide = 180;
const std::vector<int> kManifestSides = {192, 512};

std::string joined(const std::vector<int>& sides) {
    std::string text;
    // Separated by comma and space, e.g. {16, 32, 48} gives "16, 32, 48".
    for (int side : sides) text += (text.empty() ? "" : ", ") + std::to_string(side);
    return text;
}

std::string themePath(int side, const std::string& name) {
    // For example, side 48 and name app give hicolor/48x48/apps/app.png.
    return "hicolor/" + std::to_string(side) + "x" + std::to_string(side) + "/apps/" + name + ".png";
}

std::string manifestPath(int side) { return "web/icon-" + std::to_string(side) + ".png"; }

// One JSON entry per manifest side, with commas only between entries, e.g. icon-192.png with sizes
// 192x192.
std::vector<std::uint8_t> manifestSnippet() {
    std::string text = "{\n  \"icons\": [\n";
    for (std::size_t i = 0; i < kManifestSides.size(); ++i) {
        const std::string side = std::to_string(kManifestSides[i]);
        text += "    { \"src\": \"icon-" + side + ".png\", \"sizes\": \"" + side + "x" + side +
                "\", \"type\": \"image/png\" }" + (i + 1 < kManifestSides.size() ? ",\n" : "\n");
    }
    text += "  ]\n}\n";
    return {text.begin(), text.end()};
}

}  // namespace

std::optional<IconSetSource> IconSetSource::ofDrawing(std::vector<std::uint8_t> drawing,
                                                      const DrawingRenderer& renderer, std::string& error) {
    // The drawing is parsed once here and nothing is returned on failure, so a source holding
    // drawing_ also holds read_, which imageAt relies on.
    std::shared_ptr<const Drawing> read = renderer.read(drawing, error);
    if (!read) return std::nullopt;
    IconSetSource source;
    source.drawing_ = std::move(drawing);
    source.read_ = std::move(read);
    return source;
}

IconSetSource IconSetSource::ofDocument(IconDocument document) {
    IconSetSource source;
    source.document_ = std::move(document);
    return source;
}

IconSetSource IconSetSource::ofPicture(RgbaImage picture) {
    IconSetSource source;
    source.picture_ = std::move(picture);
    return source;
}

bool IconSetSource::copiesDrawing() const {
    // 0x1F 0x8B starts gzip data, so a compressed drawing is not copied; a drawing shorter than
    // two bytes counts as plain.
    return drawing_ && !(drawing_->size() >= 2 && (*drawing_)[0] == 0x1F && (*drawing_)[1] == 0x8B);
}

bool IconSetSource::hasOwnImage(int side) const {
    if (!document_) return false;
    for (const IconImage& image : document_->images)
        if (image.width() == side && image.height() == side) return true;
    return false;
}

std::optional<RgbaImage> IconSetSource::imageAt(int side, std::string& error) const {
    // A size made before is returned as a copy of the kept image.
    if (const auto found = made_.find(side); found != made_.end()) return found->second;
    std::optional<RgbaImage> made;
    // The drawing is checked first, then the document, else the picture.
    if (drawing_) {
        made = read_->render(side, side, error);
    } else if (document_) {
        // A hand-made image of the size stays as it is: the deepest of that size.
        const IconImage* own = nullptr;
        for (const IconImage& image : document_->images)
            if (image.width() == side && image.height() == side && (!own || image.depth() > own->depth())) own = &image;
        // Without an image of that side, the largest image, by area then depth, is resampled.
        made = own ? own->pixels() : resampled(largestImage(*document_).pixels(), side, side);
    } else {
        made = resampled(*picture_, side, side);
    }
    // Only successes are cached, so a failed render is tried again on the next call.
    if (made) made_.emplace(side, *made);
    return made;
}

std::vector<IconSetFile> iconSetFiles(const std::string& name, bool fromDrawing) {
    std::vector<IconSetFile> files = {{name + ".ico", joined(kWindowsSides)}, {name + ".icns", joined(kMacSides)}};
    for (int side : kThemeSides) files.push_back({themePath(side, name), std::to_string(side)});
    // The SVG is listed for any drawing, while makeIconSet copies it only when copiesDrawing
    // holds.
    if (fromDrawing) files.push_back({"hicolor/scalable/apps/" + name + ".svg", "drawing"});
    files.push_back({"web/favicon.ico", joined(kFaviconSides)});
    files.push_back({"web/apple-touch-icon.png", std::to_string(kTouchIconSide)});
    for (int side : kManifestSides) files.push_back({manifestPath(side), std::to_string(side)});
    files.push_back({"web/manifest-icons.json", joined(kManifestSides)});
    return files;
}

bool validIconSetName(const std::string& name) {
    // Rejects empty names, "." and "..", any '/' and embedded NULs; every other character passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::optional<std::vector<std::pair<std::string, std::vector<std::uint8_t>>>> makeIconSet(
    const IconSetSource& source, const std::string& name, const PictureEncoder& encoder, std::string& error) {
    using Bytes = std::vector<std::uint8_t>;
    std::vector<std::pair<std::string, Bytes>> files;
    const auto documentOf = [&](const std::vector<int>& sides) -> std::optional<IconDocument> {
        IconDocument document;
        for (int side : sides) {
            auto pixels = source.imageAt(side, error);
            if (!pixels) return std::nullopt;
            // Every image is taken at 32 bits, with the storage IconImage picks for its side.
            document.images.emplace_back(std::move(*pixels), 32, IconImage::defaultStorage(side, side, 32));
        }
        return document;
    };
    const auto png = [&](const std::string& path, int side) {
        auto pixels = source.imageAt(side, error);
        // The file is added only when making and encoding both succeed; error keeps the message of
        // whichever step failed.
        auto bytes = pixels ? encoder.encodePng(*pixels, error) : std::nullopt;
        if (bytes) files.emplace_back(path, std::move(*bytes));
        return bytes.has_value();
    };
    const auto icon = [&](const std::string& path, const std::vector<int>& sides) {
        const auto document = documentOf(sides);
        auto bytes = document ? writeIconDocument(*document, &encoder, error) : std::nullopt;
        if (bytes) files.emplace_back(path, std::move(*bytes));
        return bytes.has_value();
    };

    // Each step returns nothing at its first failure, discarding the files made so far.
    if (!icon(name + ".ico", kWindowsSides)) return std::nullopt;
    // The Mac sides repeat 32, 256 and 512; the cache makes each once, and the document holds both
    // copies.
    const auto mac = documentOf(kMacSides);
    auto icns = mac ? writeIcnsDocument(*mac, &encoder, error) : std::nullopt;
    if (!icns) return std::nullopt;
    files.emplace_back(name + ".icns", std::move(icns->bytes));
    for (int side : kThemeSides)
        if (!png(themePath(side, name), side)) return std::nullopt;
    if (source.copiesDrawing()) files.emplace_back("hicolor/scalable/apps/" + name + ".svg", source.drawing());
    if (!icon("web/favicon.ico", kFaviconSides)) return std::nullopt;
    if (!png("web/apple-touch-icon.png", kTouchIconSide)) return std::nullopt;
    for (int side : kManifestSides)
        if (!png(manifestPath(side), side)) return std::nullopt;
    // The manifest snippet depends on no image, so it is always added last.
    files.emplace_back("web/manifest-icons.json", manifestSnippet());
    return files;
}

bool writeIconSet(const std::string& folder, const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                  std::string& error) {
    for (const auto& [relative, bytes] : files) {
        // relative may hold folders, e.g. hicolor/48x48/apps, which are created before the file is
        // written.
        const std::filesystem::path path = std::filesystem::path(folder) / relative;
        std::error_code failure;
        // The error_code form does not throw, and folders that already exist are not an error.
        std::filesystem::create_directories(path.parent_path(), failure);
        if (failure) {
            error = path.parent_path().string() + ": " + failure.message();
            return false;
        }
        // The writer's message is prefixed with the path. Files written before the failing one
        // stay on disk.
        if (!writeFileSafely(path.string(), bytes, error)) {
            error = path.string() + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace pix
