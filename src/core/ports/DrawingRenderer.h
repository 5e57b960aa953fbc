#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/Rgba.h"
#include "io/DecodeBudget.h"
#include "io/ImageSize.h"

namespace pix {

// A drawing read and checked, ready to be rendered at any size.
class Drawing {
public:
    virtual ~Drawing() = default;
    // The drawing's own size in pixels (CSS units at 96 per inch, else its viewBox);
    // nothing when it gives none.
    virtual std::optional<ImageSize> naturalSize() const = 0;
    // The whole drawing fitted into width x height, its proportions kept and centred.
    virtual std::optional<RgbaImage> render(int width, int height, std::string& error) const = 0;
    // What reading it passed over, one line each (references to other files, which are never opened).
    virtual std::vector<std::string> notes() const { return {}; }
};

// Renders vector drawings (SVG) at any size, so each size of an icon is drawn from the
// vector itself rather than scaled from one picture.
class DrawingRenderer {
public:
    virtual ~DrawingRenderer() = default;
    // True when the bytes start as a drawing (cheap: the start of the text only).
    virtual bool isDrawing(const std::vector<std::uint8_t>& bytes) const = 0;
    // Reads the drawing from its bytes alone; nothing, with the cause in `error` (too
    // large, too deep, not a drawing, ...), when it cannot be read within the limits. With
    // a budget, the drawing holds what it costs from it while it lives.
    virtual std::unique_ptr<Drawing> read(const std::vector<std::uint8_t>& bytes, std::string& error,
                                          DecodeBudget* budget = nullptr) const = 0;
};

}  // namespace pix
