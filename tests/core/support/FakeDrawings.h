/*
 * Implements DrawingRenderer for tests. read counts its calls, refuses a file whose text equals
 * refusedText, and otherwise returns a drawing bound to this renderer. That drawing reports the
 * renderer's current natural size and records the width of each render in renderedSides.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports/DrawingRenderer.h"

namespace pix::testing {

// Drawings are files starting "<svg"; each renders as one colour whose red is its width.
// A drawing whose text is `refusedText` is refused with `refusal`.
class FakeDrawings : public DrawingRenderer {
public:
    ImageSize natural{48, 48};
    std::string refusedText;
    std::string refusal = "the drawing is too large";
    // These are mutable because the const overrides record into them.
    mutable std::vector<int> renderedSides;
    mutable int reads = 0;

    bool isDrawing(const std::vector<std::uint8_t>& bytes) const override {
        // Only the four characters of "<svg" are compared, not the literal's terminating NUL.
        return bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "<svg");
    }
    std::unique_ptr<Drawing> read(const std::vector<std::uint8_t>& bytes, std::string& error,
                                  DecodeBudget*) const override {
        ++reads;
        // An empty refusedText turns refusal off.
        if (!refusedText.empty() && std::string(bytes.begin(), bytes.end()) == refusedText) {
            error = refusal;
            return nullptr;
        }
        // The drawing keeps a reference to this renderer, so the renderer must outlive it, and
        // later changes to natural are seen by it.
        return std::make_unique<FakeDrawing>(*this);
    }

private:
    class FakeDrawing : public Drawing {
    public:
        explicit FakeDrawing(const FakeDrawings& owner) : owner_(owner) {}
        std::optional<ImageSize> naturalSize() const override { return owner_.natural; }
        std::optional<RgbaImage> render(int width, int height, std::string&) const override {
            owner_.renderedSides.push_back(width);
            // Red is the width modulo 256, so a width of 300 gives red 44.
            return RgbaImage(width, height, Rgba{static_cast<std::uint8_t>(width % 256), 0, 0, 255});
        }

    private:
        const FakeDrawings& owner_;
    };
};

}  // namespace pix::testing
