#pragma once
#include "ports/Clipboard.h"

namespace pix::ui {

// The system clipboard's image format.
class QtClipboard : public Clipboard {
public:
    bool hasBitmap() const override;
    std::optional<Image> bitmap() const override;
    void setBitmap(const Image& image, Color seeThrough) override;
    void clear() override;
};

}  // namespace pix::ui
