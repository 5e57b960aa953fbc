#pragma once
#include <optional>

#include "canvas/Image.h"

namespace pix {

// The system clipboard, used only for bitmaps.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool hasBitmap() const = 0;
    virtual std::optional<Image> bitmap() const = 0;
    // Pixels of the see-through colour go out fully transparent in the forms that carry
    // transparency.
    virtual void setBitmap(const Image& image, Color seeThrough) = 0;
    virtual void clear() = 0;
};

}  // namespace pix
