#pragma once
#include <optional>
#include <vector>

#include "ports/Dialogs.h"

class QWidget;

namespace pix::ui {

// The New Image window: a size from the list or a custom one, and a depth.
std::optional<ImageFormat> askNewImage(QWidget* parent, const ImageFormat& start);
// The sizes to make of a drawing being opened, `checked` ticked at first.
std::optional<std::vector<int>> askDrawingSizes(QWidget* parent, const std::vector<int>& checked);
// The Image Depth window, saying what a change of depth does to the pixels.
std::optional<int> askImageDepth(QWidget* parent, int current);

}  // namespace pix::ui
