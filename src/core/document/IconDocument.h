#pragma once
#include <vector>

#include "document/IconImage.h"

namespace pix {

enum class IconKind { Icon, Cursor };

// An icon or cursor file's content: its images in file order.
struct IconDocument {
    IconKind kind = IconKind::Icon;
    std::vector<IconImage> images;
};

}  // namespace pix
