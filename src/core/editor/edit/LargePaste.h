#pragma once
#include <optional>

#include "canvas/Image.h"

namespace pix {

class Editor;

// A clipboard picture wider or taller than the document: the region the user picks out
// of it, fitted to the document size, or nullopt when nothing is to be pasted.
std::optional<Image> fitLargePaste(Editor& editor, const Image& picture);

}  // namespace pix
