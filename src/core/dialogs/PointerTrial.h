#pragma once
#include <optional>

#include "formats/ani/AnimatedCursor.h"

namespace pix {

// The animated cursor being tried as the mouse pointer. While `running`, the window holds
// the mouse and shows `cursor` (no pointer image at all when it could not be read) until
// the next click.
struct PointerTrial {
    bool running = false;
    std::optional<AnimatedCursor> cursor;
};

}  // namespace pix
