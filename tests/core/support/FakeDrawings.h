#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ports/DrawingRenderer.h"

namespace pix::testing {

// Drawings are files starting "<svg"; each renders as one colour whose red is its width.
class FakeDrawings : public DrawingRenderer {
public:
    ImageSize natural{48, 48};
    mutable std::vector<int> renderedSides;
    bool isDrawing(const std::vector<std::uint8_t>& bytes) const override {
        return bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "<svg");
    }
    std::optional<ImageSize> naturalSize(const std::vector<std::uint8_t>&) const override { return natural; }
    std::optional<RgbaImage> render(const std::vector<std::uint8_t>&, int width, int height,
                                    std::string&) const override {
        renderedSides.push_back(width);
        return RgbaImage(width, height, Rgba{static_cast<std::uint8_t>(width % 256), 0, 0, 255});
    }
};

}  // namespace pix::testing
