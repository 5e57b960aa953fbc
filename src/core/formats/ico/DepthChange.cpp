/*
 * Changes an image's bit depth by sending it through the icon writer and reader instead of copying
 * their rules, so the pixels match what a saved file of that depth gives back. If the round trip
 * fails, the image keeps its pixels under the new depth.
 */
#include "formats/ico/DepthChange.h"

#include <memory>

#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"

namespace pix {

IconImage withDepth(const IconImage& image, int depth) {
    // Only 32 bits keeps the storage, so a PNG image at any other depth becomes a bitmap.
    const IconStorage storage = depth == 32 ? image.storage() : IconStorage::Bitmap;
    IconImage changed(image.pixels(), depth, storage);
    changed.hotspot = image.hotspot;
    changed.nominalSize = image.nominalSize;
    if (depth == 32) return changed;

    // What the writer keeps at this depth is what the reader gives back.
    IconDocument single;
    // A single bitmap image, so the writer is given no PNG encoder.
    single.images.push_back(IconImage(image.pixels(), depth, IconStorage::Bitmap));
    std::string error;
    const auto bytes = writeIconDocument(single, nullptr, error);
    // On a write or read failure the unchanged pixels stay.
    if (!bytes) return changed;
    auto read = readIconDocument(std::make_shared<const std::vector<std::uint8_t>>(*bytes), nullptr, error);
    if (!read || read->document.images.empty()) return changed;
    changed.setPixels(read->document.images.front().pixels());
    return changed;
}

}  // namespace pix
