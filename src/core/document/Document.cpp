/*
 * Keeps an icon's images, which one is current, and a revision counter that the changes here bump.
 * The editor takes the current image out as a flat picture through editorPicture, with kNoColor
 * turned into the transparent colour. It puts the picture back with commitPicture, which writes
 * only the pixels that differ. List edits keep current_ inside the list, and record and restore
 * pass whole content to and from the history.
 */
#include "document/Document.h"

#include <algorithm>
#include <optional>

namespace pix {

IconImage blankImage(int width, int height, int depth) {
    return IconImage(RgbaImage(width, height), depth, IconImage::defaultStorage(width, height, depth));
}

Document::Document() { content_.images.push_back(blankImage(kNewImageSide, kNewImageSide, 8)); }

// An empty list gets one blank 32 x 32 8-bit image, so the clamp below always has a valid index to
// land on.
void Document::replace(IconDocument content, int current) {
    ++revision_;
    content_ = std::move(content);
    if (content_.images.empty()) content_.images.push_back(blankImage(kNewImageSide, kNewImageSide, 8));
    current_ = std::clamp(current, 0, imageCount() - 1);
}

void Document::setCurrent(int index) {
    current_ = std::clamp(index, 0, imageCount() - 1);
    history_.setCurrent(current_);
}

Image editorPicture(const IconImage& image, Color transparent) {
    Image picture = image.keepsAlpha() ? image.toImageWithAlpha() : image.toImage();
    std::replace(picture.pixels.begin(), picture.pixels.end(), kNoColor, transparent);
    return picture;
}

Image Document::pictureOf(int index, Color transparent) const {
    return editorPicture(content_.images[static_cast<std::size_t>(index)], transparent);
}

Document::Commit Document::commitPicture(const Image& picture, Color transparent) {
    IconImage& image = content_.images[static_cast<std::size_t>(current_)];
    // A picture of another size rebuilds the image at its old depth and is reported as changed,
    // never as recoloured.
    if (picture.width != image.width() || picture.height != image.height()) {
        ++revision_;
        const int depth = image.depth();
        IconImage resized = IconImage::fromImage(picture, transparent, depth,
                                                 IconImage::defaultStorage(picture.width, picture.height, depth));
        // The hotspot is pulled inside the new size: a 64 x 64 image shrunk to 16 x 16 with a
        // hotspot at (40, 5) gets (15, 5).
        resized.hotspot = {std::min(image.hotspot.x, picture.width - 1), std::min(image.hotspot.y, picture.height - 1)};
        image = std::move(resized);
        return {true, false};
    }
    const Image shown = this->picture(transparent);
    // An identical picture returns an unchanged Commit and leaves revision_ untouched.
    if (shown == picture) return {};
    RgbaImage pixels = image.pixels();
    const auto& own = image.ownPalette();
    std::optional<PaletteMatch> match;
    if (own) match.emplace(*own, image.paletteCapacity());
    bool recoloured = false;
    for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
        const Color c = picture.pixels[i];
        if (c == shown.pixels[i]) continue;
        Rgba pixel = rgbaOfColor(c, transparent, image.keepsAlpha());
        // See-through pixels (alpha 0) skip the palette. Any other pixel is set to its palette
        // entry at full opacity, and recoloured is raised when that entry is not the opaque colour
        // the picture asked for.
        if (match && pixel.a != 0) {
            const Color entry = match->palette()[static_cast<std::size_t>(match->indexOf(rgb(pixel.r, pixel.g, pixel.b)))];
            pixel = {static_cast<std::uint8_t>(redOf(entry)), static_cast<std::uint8_t>(greenOf(entry)),
                     static_cast<std::uint8_t>(blueOf(entry)), 255};
            recoloured = recoloured || entry != opaque(c);
        }
        pixels.pixels[i] = pixel;
    }
    image.setPixels(std::move(pixels));
    // The palette is stored back only when the match added entries to it.
    if (match && match->grew()) image.setOwnPalette(std::make_shared<const Palette>(match->palette()));
    ++revision_;
    return {true, recoloured};
}

void Document::insertImage(int index, IconImage image) {
    ++revision_;
    // An index equal to imageCount appends the image at the end.
    index = std::clamp(index, 0, imageCount());
    content_.images.insert(content_.images.begin() + index, std::move(image));
    // Not the history's current: undoing this step goes back to the image edited before.
    current_ = index;
}

void Document::removeImage(int index) {
    if (imageCount() <= 1 || index < 0 || index >= imageCount()) return;
    ++revision_;
    content_.images.erase(content_.images.begin() + index);
    // Current moves down one when it was after the removed image, and is capped at the new last
    // index: with three images and current 2, removing image 2 leaves current 1.
    current_ = std::min(current_ > index ? current_ - 1 : current_, imageCount() - 1);
}

void Document::replaceImage(int index, IconImage image) {
    if (index < 0 || index >= imageCount()) return;
    ++revision_;
    content_.images[static_cast<std::size_t>(index)] = std::move(image);
}

void Document::restore(DocumentState state) {
    ++revision_;
    content_ = std::move(state.content);
    current_ = state.current;
}

}  // namespace pix
