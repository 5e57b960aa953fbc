/*
 * Fuzzes the animated-cursor reader in two stages: first parsing the structure with a stub PNG
 * decoder, then decoding the frames. It traps when a failure comes without an error message, or
 * when a result breaks the shape a player needs.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "StubPngDecoder.h"
#include "formats/ani/AnimatedCursor.h"

namespace {

// A hot spot is inside when 0 <= x < width and 0 <= y < height, so a 32-wide frame accepts x from
// 0 to 31.
bool hotspotInside(const pix::AniFrame& frame) {
    return frame.hotspot.x >= 0 && frame.hotspot.y >= 0 && frame.hotspot.x < frame.width && frame.hotspot.y < frame.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const pix::fuzzing::StubPngDecoder decoder;
    std::string error;
    auto cursor = pix::readAnimatedCursor(bytes, &decoder, error);
    if (!cursor) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Everything a player relies on: steps name real frames, last a while, frames have a size
    // and hot spots inside them, before and after decoding.
    if (cursor->steps.empty() || cursor->frames.empty() || cursor->frames.size() > pix::kMaxAniFrames) __builtin_trap();
    for (const pix::AniStep& step : cursor->steps)
        if (step.frame >= cursor->frames.size() || step.jiffies == 0) __builtin_trap();
    // Before decoding, every frame's picture must still be empty, because only
    // decodeAnimatedCursorFrames fills the pictures.
    for (const pix::AniFrame& frame : cursor->frames)
        if (!frame.picture.empty() || !hotspotInside(frame)) __builtin_trap();
    if (!pix::decodeAnimatedCursorFrames(*cursor, &decoder, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // After decoding, each picture must have exactly its frame's declared width and height.
    for (const pix::AniFrame& frame : cursor->frames)
        if (frame.picture.width != frame.width || frame.picture.height != frame.height || frame.picture.empty() ||
            !hotspotInside(frame))
            __builtin_trap();
    return 0;
}
