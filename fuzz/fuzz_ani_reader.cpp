#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "ani/AnimatedCursor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto cursor = pix::readAnimatedCursor(bytes, nullptr, error);
    if (!cursor) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Everything a player relies on: steps name real frames, last a while, frames have pixels
    // and hot spots inside them.
    if (cursor->steps.empty() || cursor->frames.empty() || cursor->frames.size() > pix::kMaxAniFrames) __builtin_trap();
    for (const pix::AniStep& step : cursor->steps)
        if (step.frame >= cursor->frames.size() || step.jiffies == 0) __builtin_trap();
    for (const pix::AniFrame& frame : cursor->frames)
        if (frame.picture.empty() || !frame.picture.contains(frame.hotspotX, frame.hotspotY)) __builtin_trap();
    return 0;
}
