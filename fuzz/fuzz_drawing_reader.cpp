// Drawings through the real renderer (librsvg) and its limits: read, and when read, drawn
// at a small size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/svg/RsvgDrawingRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pix::RsvgDrawingRenderer renderer;
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    const auto drawing = renderer.read(bytes, error);
    if (!drawing) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (const auto natural = drawing->naturalSize(); natural && (natural->width < 1 || natural->height < 1))
        __builtin_trap();
    const auto image = drawing->render(16, 12, error);
    if (image && (image->width != 16 || image->height != 12 || image->pixels.size() != 16u * 12u)) __builtin_trap();
    if (!image && error.empty()) __builtin_trap();
    return 0;
}
