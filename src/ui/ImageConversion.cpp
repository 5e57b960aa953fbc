/*
 * Converts pixels between the program's Image of Colors and QImage. The two exporters first clamp
 * the requested row band with rowBand, then write one 32-bit pixel for each source pixel. The
 * importer reads the source 64 rows at a time.
 */
#include "ui/ImageConversion.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace pix::ui {

namespace {

// The rows [top, top + rows) that lie inside the image.
std::pair<int, int> rowBand(const Image& image, int top, int rows) {
    // A negative row count means "to the bottom". For example, with height 32, top 8 and rows 100
    // give 24 rows, and top 40 becomes 32 with 0 rows, so the result is an empty image.
    top = std::clamp(top, 0, image.height);
    return {top, rows < 0 ? image.height - top : std::min(rows, image.height - top)};
}

}  // namespace

QImage toQImage(const Image& image, int top, int rows) {
    std::tie(top, rows) = rowBand(image, top, rows);
    QImage out(image.width, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, top + y);
            // Alpha is dropped: every pixel that is not kNoColor comes out opaque.
            line[x] = c == kNoColor ? qRgb(0, 0, 0) : qRgb(redOf(c), greenOf(c), blueOf(c));
        }
    }
    return out;
}

QImage toAlphaQImage(const Image& image, Color seeThrough, int top, int rows) {
    std::tie(top, rows) = rowBand(image, top, rows);
    QImage out(image.width, rows, QImage::Format_ARGB32);
    for (int y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, top + y);
            // Only pixels equal to seeThrough are forced to alpha 0; all others keep alphaOf.
            line[x] = qRgba(redOf(c), greenOf(c), blueOf(c), c == seeThrough ? 0 : alphaOf(c));
        }
    }
    return out;
}

Image fromQImage(const QImage& source, bool keepAlpha) {
    // Every source format is read as ARGB32, a band of rows at a time: a whole converted
    // copy of a large picture would cost as much again as the picture itself.
    constexpr int kBandRows = 64;
    Image image(source.width(), source.height());
    for (int top = 0; top < source.height(); top += kBandRows) {
        // The last band can be shorter: a height of 150 reads bands of 64, 64 and 22 rows.
        const int rows = std::min(kBandRows, source.height() - top);
        const QImage band = source.copy(0, top, source.width(), rows).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            for (int x = 0; x < band.width(); ++x) {
                const QRgb p = line[x];
                const int alpha = qAlpha(p);
                // Without keepAlpha, alpha 127 becomes kNoColor and alpha 128 becomes fully opaque
                // (255). With keepAlpha, only alpha 0 is dropped.
                const bool seeThrough = keepAlpha ? alpha == 0 : alpha < 128;
                image.set(x, top + y,
                          seeThrough ? kNoColor : rgba(qRed(p), qGreen(p), qBlue(p), keepAlpha ? alpha : 255));
            }
        }
    }
    return image;
}

}  // namespace pix::ui
