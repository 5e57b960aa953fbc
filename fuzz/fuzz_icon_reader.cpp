#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fileio/IconReader.h"

namespace {

// Stands in for the platform decoder: PNG entries decode to a small picture or fail.
class StubPngDecoder : public pix::PictureDecoder {
public:
    std::optional<pix::Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        if (bytes.size() % 2 == 0) {
            error = "broken PNG";
            return std::nullopt;
        }
        return pix::Image(3, 5, pix::kWhite);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StubPngDecoder png;
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto image = pix::decodeIconFile(bytes, &png, error);
    if (image && image->pixels.size() != static_cast<std::size_t>(image->width) * image->height) __builtin_trap();
    if (!image && error.empty()) __builtin_trap();
    return 0;
}
