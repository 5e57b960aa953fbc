/*
 * Probes two size readers with arbitrary bytes. The bitmap header size must never be negative, and
 * the document size found for the bytes must stay between 0 and kMaxDocumentSide, whether the
 * accompanying picture is 100 x 3 or 16 x 16.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "io/ImageSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const pix::ImageSize header = pix::bitmapHeaderSize(bytes);
    if (header.width < 0 || header.height < 0) __builtin_trap();
    for (const pix::Image& picture : {pix::Image(100, 3), pix::Image(16, 16)}) {
        const pix::ImageSize found = pix::documentSizeFor(bytes, picture);
        if (found.width < 0 || found.width > pix::kMaxDocumentSide || found.height < 0 ||
            found.height > pix::kMaxDocumentSide)
            __builtin_trap();
    }
    return 0;
}
