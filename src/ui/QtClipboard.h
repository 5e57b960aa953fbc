#pragma once
#include "ports/Clipboard.h"

namespace pix::ui {

// The system clipboard's image format.
class QtClipboard : public Clipboard {
public:
    bool hasBitmap() const override;
    std::optional<Image> bitmap() const override;
    void setBitmap(const Image& image) override;
    void clear() override;
};

}  // namespace pix::ui
