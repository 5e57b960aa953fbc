#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "StubPngDecoder.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/xcursor/XcursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const pix::fuzzing::StubPngDecoder decoder;
    std::string error;
    // Every pointer format as --convert and the theme read it, X cursor files first of all.
    const auto cursor = pix::readPointerFrames(bytes, &decoder, error);
    if (!cursor) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // What a reader gives, the X cursor writer takes: frames of sound images within bounds.
    if (cursor->frames.empty()) __builtin_trap();
    for (const pix::CursorFrame& frame : cursor->frames) {
        if (frame.images.empty()) __builtin_trap();
        for (const pix::CursorImage& image : frame.images)
            if (image.width < 1 || image.height < 1 || image.width > pix::kMaxXcursorSide ||
                image.height > pix::kMaxXcursorSide || image.hotspotX < 0 || image.hotspotY < 0 ||
                image.hotspotX > image.width || image.hotspotY > image.height ||
                image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
                __builtin_trap();
    }
    if (!pix::xcursorFileBytes(*cursor, error)) __builtin_trap();
    // --convert and the theme give every frame every size first, within the same bounds.
    pix::CursorFrames filled = *cursor;
    if (pix::giveEveryFrameEverySize(filled, error) && !pix::xcursorFileBytes(filled, error)) __builtin_trap();
    return 0;
}
