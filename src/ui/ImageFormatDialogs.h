#pragma once
#include <optional>

#include "ports/Dialogs.h"

class QWidget;

namespace pix::ui {

// The New Image window: a size from the list or a custom one, and a depth.
std::optional<ImageFormat> askNewImage(QWidget* parent, const ImageFormat& start);
// The Image Depth window, saying what a change of depth does to the pixels.
std::optional<int> askImageDepth(QWidget* parent, int current);

}  // namespace pix::ui
