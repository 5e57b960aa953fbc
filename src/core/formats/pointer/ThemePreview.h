#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "document/Rgba.h"
#include "formats/xcursor/CursorFrames.h"

namespace pix {

// The pointers a preview sheet shows, in its order; a thumbnail the first few.
const std::vector<const char*>& themePreviewNames();
inline constexpr std::size_t kThumbnailPointers = 6;
inline constexpr int kThumbnailSize = 32;

// A sheet of pointers in rows of `columns`, each centred in a cell of `size` pixels and a
// margin, at its image nearest `size` (the larger on a tie), unscaled, on a see-through
// ground. Pointers missing from `pointers` are passed over; empty when none is there.
RgbaImage pointerSheet(const std::map<std::string, CursorFrame>& pointers, const std::vector<const char*>& names,
                       int size, std::size_t columns);

// The preview of the theme in DIR: the first frame of each of themePreviewNames() found in
// DIR/cursors by its own name or, failing that, by an old name of it (files and links that
// stay inside that folder). Nothing, with why in `error`,
// when DIR holds none of them.
std::optional<RgbaImage> themePreview(const std::string& dir, int size, std::string& error);

}  // namespace pix
