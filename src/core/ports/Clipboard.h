#pragma once
#include <optional>

#include "canvas/Image.h"

namespace pix {

// The system clipboard, used only for bitmaps.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool hasBitmap() const = 0;
    // Every pixel with its alpha; fully see-through ones kNoColor.
    virtual std::optional<Image> bitmap() const = 0;
    // Pixels of the see-through colour go out fully transparent, and the others with their
    // alpha, in the forms that carry transparency.
    virtual void setBitmap(const Image& image, Color seeThrough) = 0;
    virtual void clear() = 0;
};

}  // namespace pix
