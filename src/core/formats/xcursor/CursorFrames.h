#pragma once
#include <cstdint>
#include <vector>

namespace pix {

// One picture of a pointer at one of its sizes: the size a desktop asks for (`nominalSize`),
// the picture's own size, the hot spot in its pixels and the pixels row by row from the top
// left as straight (not premultiplied) 0xAARRGGBB.
struct CursorImage {
    int nominalSize = 0;
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
    std::vector<std::uint32_t> argb;

    bool operator==(const CursorImage&) const = default;
};

// One step of a pointer's animation, at every size it comes in, and how long it shows.
struct CursorFrame {
    std::uint32_t delayMs = 0;
    std::vector<CursorImage> images;

    bool operator==(const CursorFrame&) const = default;
};

// A pointer as the cursor formats share it: a still one is a single frame.
struct CursorFrames {
    std::vector<CursorFrame> frames;
};

}  // namespace pix
