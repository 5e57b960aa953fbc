#include "canvas/ImportFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pix {

namespace {

// Source span [first, last) of target step k when `count` source steps shrink to `steps`.
struct Span {
    int first;
    int last;
};

Span sourceSpan(int k, int steps, int start, int count) {
    const auto bound = [&](int step) {
        return start + static_cast<int>(static_cast<std::int64_t>(step) * count / steps);
    };
    const int first = bound(k);
    return {first, std::max(first + 1, bound(k + 1))};
}

std::uint64_t areaOf(Span xs, Span ys) {
    return static_cast<std::uint64_t>(xs.last - xs.first) * static_cast<std::uint64_t>(ys.last - ys.first);
}

// Hands `visit` every pixel of the spans that lies on the picture.
template <class Visit>
void forEachInside(const Image& picture, Span xs, Span ys, Visit visit) {
    const int left = std::max(xs.first, 0);
    const int right = std::min(xs.last, picture.width);
    const int top = std::max(ys.first, 0);
    const int bottom = std::min(ys.last, picture.height);
    for (int y = top; y < bottom && left < right; ++y) {
        const Color* row = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        for (int x = left; x < right; ++x) visit(row[x]);
    }
}

// The mean of the opaque pixels, or the transparent colour when most pixels are see-through,
// so that the edges of a transparent picture stay sharp. Pixels outside the picture count
// as see-through, and so do those less than half opaque, as the mask of an image without
// alpha would have them.
Color maskedMeanOf(const Image& picture, Span xs, Span ys, Color transparent) {
    std::uint64_t r = 0, g = 0, b = 0, opaque = 0;
    forEachInside(picture, xs, ys, [&](Color c) {
        if (alphaOf(c) < 128) return;
        r += static_cast<std::uint64_t>(redOf(c));
        g += static_cast<std::uint64_t>(greenOf(c));
        b += static_cast<std::uint64_t>(blueOf(c));
        ++opaque;
    });
    if (opaque == 0 || areaOf(xs, ys) - opaque > opaque) return transparent;
    const auto mean = [opaque](std::uint64_t sum) { return static_cast<int>((sum + opaque / 2) / opaque); };
    return rgb(mean(r), mean(g), mean(b));
}

// The area average of an image that keeps alpha, each pixel's colour weighted by its
// opacity so that see-through pixels lend the edge no colour of theirs; the alpha is the
// mean over the whole area, pixels outside the picture and of `transparent` counting as 0.
// Fully see-through is `transparent`.
Color alphaMeanOf(const Image& picture, Span xs, Span ys, Color transparent) {
    std::uint64_t r = 0, g = 0, b = 0, weight = 0;
    forEachInside(picture, xs, ys, [&](Color c) {
        if (c == transparent) return;
        const auto a = static_cast<std::uint64_t>(alphaOf(c));
        r += a * static_cast<std::uint64_t>(redOf(c));
        g += a * static_cast<std::uint64_t>(greenOf(c));
        b += a * static_cast<std::uint64_t>(blueOf(c));
        weight += a;
    });
    const std::uint64_t area = areaOf(xs, ys);
    const auto alpha = static_cast<int>((weight + area / 2) / area);
    if (alpha == 0) return transparent;
    const auto mean = [weight](std::uint64_t sum) { return static_cast<int>((sum + weight / 2) / weight); };
    return rgba(mean(r), mean(g), mean(b), alpha);
}

Color meanOf(const Image& picture, Span xs, Span ys, Color transparent, bool keepsAlpha) {
    return keepsAlpha ? alphaMeanOf(picture, xs, ys, transparent) : maskedMeanOf(picture, xs, ys, transparent);
}

struct AspectFitting {
    Image image;
    int width = 0;
    int height = 0;
};

AspectFitting aspectFitting(const Image& picture, const PixelRect& region, const PixelRect& preview,
                            Color transparent, bool keepsAlpha) {
    const double scale = std::min(static_cast<double>(preview.width) / region.width,
                                  static_cast<double>(preview.height) / region.height);
    AspectFitting fitting;
    fitting.width = std::clamp(static_cast<int>(std::lround(region.width * scale)), 1, preview.width);
    fitting.height = std::clamp(static_cast<int>(std::lround(region.height * scale)), 1, preview.height);
    const Image aspect = scaleRegion(picture, region, fitting.width, fitting.height, transparent, keepsAlpha);
    fitting.image = Image(preview.width, preview.height, transparent);
    for (int y = 0; y < aspect.height; ++y)
        for (int x = 0; x < aspect.width; ++x) fitting.image.set(x, y, aspect.at(x, y));
    return fitting;
}

}  // namespace

PixelRect previewBounds(const PixelRect& region, int documentWidth, int documentHeight) {
    return {0, 0, std::min(region.width, documentWidth), std::min(region.height, documentHeight)};
}

Image scaleRegion(const Image& picture, const PixelRect& region, int width, int height, Color transparent,
                  bool keepsAlpha) {
    Image scaled(width, height, transparent);
    if (region.width <= 0 || region.height <= 0) return scaled;
    for (int ty = 0; ty < height; ++ty) {
        const Span ys = sourceSpan(ty, height, region.y, region.height);
        for (int tx = 0; tx < width; ++tx)
            scaled.set(tx, ty,
                       meanOf(picture, sourceSpan(tx, width, region.x, region.width), ys, transparent, keepsAlpha));
    }
    return scaled;
}

ImportPreviews fitRegion(const Image& picture, const PixelRect& region, int documentWidth, int documentHeight,
                         Color transparent, bool keepsAlpha) {
    const PixelRect preview = previewBounds(region, documentWidth, documentHeight);
    ImportPreviews previews;
    previews.fill = scaleRegion(picture, region, preview.width, preview.height, transparent, keepsAlpha);
    AspectFitting aspect = aspectFitting(picture, region, preview, transparent, keepsAlpha);
    previews.aspect = std::move(aspect.image);
    previews.aspectWidth = aspect.width;
    previews.aspectHeight = aspect.height;
    return previews;
}

Image fitWholePicture(const Image& picture, int documentWidth, int documentHeight, bool keepAspect,
                      Color transparent, bool keepsAlpha) {
    const PixelRect whole{0, 0, picture.width, picture.height};
    const PixelRect preview = previewBounds(whole, documentWidth, documentHeight);
    if (keepAspect) return aspectFitting(picture, whole, preview, transparent, keepsAlpha).image;
    return scaleRegion(picture, whole, preview.width, preview.height, transparent, keepsAlpha);
}

}  // namespace pix
