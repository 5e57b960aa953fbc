#pragma once
#include "canvas/Color.h"

namespace pix {

// How the actual-size preview shows the image: at 1x or 2x, over the window's colour, a
// light or a dark desktop, or a checkerboard that shows every see-through pixel.
enum class PreviewBackground { Window, Light, Dark, Checkerboard };

struct PreviewLook {
    int scale = 1;
    PreviewBackground background = PreviewBackground::Window;
};

inline constexpr Color kPreviewLight = rgb(242, 242, 242);
inline constexpr Color kPreviewDark = rgb(36, 36, 40);

// Images wider than this show at 1x even when 2x is chosen, so the side column keeps its room.
inline constexpr int kPreviewDoubleUpTo = 128;

}  // namespace pix
