#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/IconDocument.h"
#include "document/Rgba.h"
#include "ports/DrawingRenderer.h"
#include "ports/PictureEncoder.h"

namespace pix {

// What a program's icons are made from, each size on its own: a drawing rendered at that
// size, an icon's own square image of that size (else the largest resampled), or a
// picture resampled.
class IconSetSource {
public:
    // The drawing read once through `renderer`; nothing, with the cause in `error`, when it
    // cannot be read within the renderer's limits.
    static std::optional<IconSetSource> ofDrawing(std::vector<std::uint8_t> drawing, const DrawingRenderer& renderer,
                                                  std::string& error);
    static IconSetSource ofDocument(IconDocument document);
    static IconSetSource ofPicture(RgbaImage picture);

    bool isDrawing() const { return drawing_.has_value(); }
    // A drawing as plain SVG text goes into the theme's scalable folder as it is; a
    // compressed one (.svgz), which the theme does not take, does not.
    bool copiesDrawing() const;
    const std::vector<std::uint8_t>& drawing() const { return *drawing_; }
    // The picture of `side` x `side`, made once and kept for the other files that want it.
    std::optional<RgbaImage> imageAt(int side, std::string& error) const;
    // True when it holds its own image of this size rather than making one.
    bool hasOwnImage(int side) const;

private:
    std::optional<std::vector<std::uint8_t>> drawing_;
    std::shared_ptr<const Drawing> read_;
    std::optional<IconDocument> document_;
    std::optional<RgbaImage> picture_;
    mutable std::map<int, RgbaImage> made_;
};

// The files of a program's icon set, paths relative to the folder they go into, in the
// order they are written: NAME.ico, NAME.icns, the freedesktop theme's
// hicolor/NxN/apps/NAME.png (and hicolor/scalable/apps/NAME.svg for a drawing) and the
// web's favicon.ico, apple-touch-icon.png, icon-192.png, icon-512.png and
// manifest-icons.json.
struct IconSetFile {
    std::string path;
    std::string sizes;  // "16, 20, 24, 32", for the list a window shows
};
std::vector<IconSetFile> iconSetFiles(const std::string& name, bool fromDrawing);

// True when the name can name the files: not empty, no "/", not "." or "..".
bool validIconSetName(const std::string& name);

// Every file's bytes, as iconSetFiles lists them. Nothing, with a description in `error`,
// when a size cannot be made or encoded.
std::optional<std::vector<std::pair<std::string, std::vector<std::uint8_t>>>> makeIconSet(
    const IconSetSource& source, const std::string& name, const PictureEncoder& encoder, std::string& error);

// makeIconSet's files written under `folder` (made with the folders inside it when
// missing), each safely: an old file stays whole when its write fails. False with a
// description in `error` at the first that fails.
bool writeIconSet(const std::string& folder,
                  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files, std::string& error);

}  // namespace pix
