#include "ui/PngReading.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "ui/PngFailure.h"

namespace pix::ui {
namespace {

constexpr std::size_t kSignatureBytes = 8;

struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    // After the picture's last row libpng inflates whatever compressed data is left, to check
    // it: a few hundred kilobytes of it can hold a gigabyte of zeros, seconds of work. Once
    // the last row is in our storage, its next read for more data ends the reading instead.
    bool readingLastRow = false;
    bool lastRowDone = false;
};

// The row is transformed, then copied to our storage before libpng reads anything more.
void noteRowTransformed(png_structp png, png_row_infop, png_bytep) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->readingLastRow) source->lastRowDone = true;
}

void readFromSource(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->lastRowDone) png_error(png, "every row is read");
    if (count > source->bytes.size() - source->at) png_error(png, "the PNG data ends early");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

struct PngHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngHandles() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Reads the header and sets every transform that makes rows of 8-bit R, G, B, A.
// Runs under setjmp: nothing in here may own anything.
bool readHeader(png_structp png, png_infop info, Source* source, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, readFromSource);
    // Text says nothing about the pixels: its chunks are passed over, never inflated.
    static constexpr png_byte kTextChunks[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0, 'i', 'T', 'X', 't', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kTextChunks, 3);
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // The transparent colour is matched at the file's own depth, before 16 bits become 8.
    png_set_expand(png);
    png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_set_read_user_transform_fn(png, noteRowTransformed);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(*width) * 4) png_error(png, "unexpected PNG row layout");
    return true;
}

bool readRows(png_structp png, Source* source, std::uint8_t* pixels, png_uint_32 width, png_uint_32 height) {
    if (setjmp(png_jmpbuf(png))) return source->lastRowDone;
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            source->readingLastRow = pass == passes - 1 && y == height - 1;
            png_read_row(png, pixels + static_cast<std::size_t>(y) * width * 4, nullptr);
        }
    return true;
}

}  // namespace

bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignatureBytes && png_sig_cmp(bytes.data(), 0, kSignatureBytes) == 0;
}

std::optional<ImageSize> pngSize(std::span<const std::uint8_t> bytes) {
    // The signature, then IHDR's length and type, then the width and height.
    constexpr std::size_t kHeaderEnd = kSignatureBytes + 8 + 8;
    if (!isPng(bytes) || bytes.size() < kHeaderEnd || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    if (width == 0 || height == 0 || width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

namespace {

// Decodes into storage of four bytes a pixel that `allocate(width, height)` makes and
// returns (R, G, B, A bytes); the caller converts them in place.
template <typename Picture, typename Allocate>
std::optional<Picture> decodePngInto(std::span<const std::uint8_t> bytes, std::string& error, Allocate allocate) {
    PngFailure failure;
    PngHandles handles;
    handles.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (handles.png) handles.info = png_create_info_struct(handles.png);
    if (!handles.info) {
        error = "out of memory";
        return std::nullopt;
    }
    Source source{bytes};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(handles.png, handles.info, &source, &width, &height)) {
        error = failure.text;
        return std::nullopt;
    }
    if (static_cast<std::int64_t>(width) * height > kMaxPicturePixels) {
        error = tooManyPixelsDescription({static_cast<int>(width), static_cast<int>(height)});
        return std::nullopt;
    }
    Picture picture = allocate(static_cast<int>(width), static_cast<int>(height));
    auto* pixels = reinterpret_cast<std::uint8_t*>(picture.pixels.data());
    if (!readRows(handles.png, &source, pixels, width, height)) {
        error = failure.text;
        return std::nullopt;
    }
    return picture;
}

}  // namespace

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string& error, bool keepAlpha) {
    // The rows land in the picture's own storage: R, G, B, A bytes, which become colours in place.
    auto image = decodePngInto<Image>(bytes, error, [](int w, int h) { return Image(w, h); });
    if (!image) return std::nullopt;
    static_assert(sizeof(Color) == 4 && std::endian::native == std::endian::little, "colours are bytes R, G, B, 0");
    for (Color& c : image->pixels) {
        const auto bits = static_cast<std::uint32_t>(c);
        const std::uint32_t alpha = bits >> 24;
        const std::uint32_t colour = bits & 0xFFFFFFu;
        // Our colours keep 255 minus the alpha in their top byte.
        if (keepAlpha) c = alpha == 0 ? kNoColor : static_cast<Color>(colour | (255u - alpha) << 24);
        else c = alpha < 128 ? kNoColor : static_cast<Color>(colour);
    }
    return image;
}

std::optional<RgbaImage> decodePngWithAlpha(std::span<const std::uint8_t> bytes, std::string& error) {
    static_assert(sizeof(Rgba) == 4, "pixels are bytes R, G, B, A");
    return decodePngInto<RgbaImage>(bytes, error, [](int w, int h) { return RgbaImage(w, h); });
}

}  // namespace pix::ui
