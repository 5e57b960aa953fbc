#pragma once
#include <png.h>

#include <cstdio>

namespace pix::ui {

// What libpng said when it gave up. libpng leaves through longjmp, so the text goes into a
// plain buffer: nothing on the way needs destroying.
struct PngFailure {
    char text[200] = {};
};

inline void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->text, sizeof failure->text, "%s", message);
    png_longjmp(png, 1);
}

inline void onPngWarning(png_structp, png_const_charp) {}

}  // namespace pix::ui
