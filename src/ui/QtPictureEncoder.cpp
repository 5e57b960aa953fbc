/*
 * Encodes an RgbaImage as an 8-bit PNG in memory through libpng. libpng errors longjmp back into
 * writeRows, while PngFailure collects the error text through onPngError. A picture whose pixels
 * are all fully opaque is written as RGB, and any other as RGBA.
 */
#include "ui/QtPictureEncoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "ui/PngFailure.h"

namespace pix::ui {
namespace {

// libpng's write callback appends each chunk it produces to the vector passed as the I/O pointer.
void appendToVector(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// Output goes straight into the vector, so a flush has nothing to do.
void flushNothing(png_structp) {}

struct PngWriteHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs on every return from encodePng, including after a libpng error, and releases whichever
    // handles were created.
    ~PngWriteHandles() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Runs under setjmp: nothing in here may own anything.
bool writeRows(png_structp png, png_infop info, const RgbaImage* image, bool opaque,
               std::vector<std::uint8_t>* out) {
    // setjmp returns nonzero when libpng's error handler jumps back; locals with destructors would
    // be skipped by that jump, so this function holds none.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendToVector, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // An opaque picture drops the fourth byte of each pixel on the way out.
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image->pixels.data());
    for (int y = 0; y < image->height; ++y)
        png_write_row(png, bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) * 4);
    png_write_end(png, info);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> QtPictureEncoder::encodePng(const RgbaImage& image, std::string& error) const {
    static_assert(sizeof(Rgba) == 4, "pixels are bytes R, G, B, A");
    // A picture with no pixels is refused before libpng is set up.
    if (image.empty()) {
        error = "an empty picture cannot be written";
        return std::nullopt;
    }
    PngFailure failure;
    PngWriteHandles handles;
    handles.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (handles.png) handles.info = png_create_info_struct(handles.png);
    // A failure to create either struct leaves info null, and both are reported as out of memory.
    if (!handles.info) {
        error = "out of memory";
        return std::nullopt;
    }
    // A single pixel with alpha 254 is enough to make the whole picture RGBA.
    const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](Rgba p) { return p.a == 255; });
    std::vector<std::uint8_t> out;
    if (!writeRows(handles.png, handles.info, &image, opaque, &out)) {
        error = failure.text;
        return std::nullopt;
    }
    return out;
}

}  // namespace pix::ui
