#include <cstddef>
#include <cstdint>
#include <span>

#include "fileio/ImageSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const char* path : {"picture.ico", "picture.bmp", ""}) {
        const pix::ImageSize found = pix::readImageSize(bytes, path);
        if (found.width < 0 || found.width > pix::kMaxDocumentSide || found.height < 0 ||
            found.height > pix::kMaxDocumentSide)
            __builtin_trap();
    }
    pix::documentSizeFor(bytes, "picture.png", pix::Image(100, 3));
    return 0;
}
