#pragma once
#include "ports/FileTypeIcons.h"

namespace pix::ui {

// The icon theme's icon for a file's type, found through the shared MIME database.
class QtFileTypeIcons : public FileTypeIcons {
public:
    QtFileTypeIcons();
    std::optional<Image> iconFor(const std::string& path, int side) const override;
};

}  // namespace pix::ui
