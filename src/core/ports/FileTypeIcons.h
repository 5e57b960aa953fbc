#pragma once
#include <optional>
#include <string>

#include "canvas/Image.h"

namespace pix {

// The icon the desktop shows for a file of this kind (its type's icon, else a generic
// one), rendered at side x side pixels; pixels less than half opaque are kNoColor.
// Nothing when the desktop has no icon for it.
class FileTypeIcons {
public:
    virtual ~FileTypeIcons() = default;
    virtual std::optional<Image> iconFor(const std::string& path, int side) const = 0;
};

}  // namespace pix
