#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "StubPngDecoder.h"
#include "cli/ThumbnailPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const pix::fuzzing::StubPngDecoder decoder;
    // File managers preview downloaded files by themselves: whatever the bytes, a picture
    // that fits the size asked, or a reason.
    for (const int side : {1, 16, 128}) {
        std::string error;
        const auto picture = pix::thumbnailPicture(bytes, side, &decoder, error);
        if (!picture) {
            if (error.empty()) __builtin_trap();
            continue;
        }
        if (picture->empty() || std::max(picture->width, picture->height) > side ||
            picture->pixels.size() != static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
            __builtin_trap();
    }
    return 0;
}
