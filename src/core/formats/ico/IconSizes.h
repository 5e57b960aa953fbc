#pragma once
#include <optional>
#include <string>
#include <vector>

#include "document/IconDocument.h"
#include "ports/DrawingRenderer.h"

namespace pix {

// The depth an image made at `side` pixels gets: 256 and larger are always 32-bit PNG images; the
// others `depth`, 32 when not given.
int depthForSide(int side, std::optional<int> depth);

// One square image per side from one picture: area-averaged down, nearest neighbour up.
IconDocument imagesAtSizes(const RgbaImage& picture, const std::vector<int>& sides, std::optional<int> depth);

// One square image per side, each rendered from the drawing itself. Nothing, with a
// description in `error`, when the drawing cannot be rendered.
std::optional<IconDocument> drawingAtSizes(const Drawing& drawing, const std::vector<int>& sides,
                                           std::optional<int> depth, std::string& error);

// The image of a document a picture is best made from: the largest, the deepest among equals.
const IconImage& largestImage(const IconDocument& document);

}  // namespace pix
