#include "ui/ImageConversion.h"

#include <algorithm>

namespace pix::ui {

QImage toQImage(const Image& image) {
    QImage out(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, y);
            line[x] = c == kNoColor ? qRgb(0, 0, 0) : qRgb(redOf(c), greenOf(c), blueOf(c));
        }
    }
    return out;
}

QImage viewAsQImage(const Image& image) {
    static_assert(sizeof(Color) == 4 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "colours are stored as R, G, B, 0 bytes");
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  static_cast<qsizetype>(image.width) * 4, QImage::Format_RGBX8888);
}

QImage toAlphaQImage(const Image& image, Color seeThrough) {
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, y);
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
        const int rows = std::min(kBandRows, source.height() - top);
        const QImage band = source.copy(0, top, source.width(), rows).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            for (int x = 0; x < band.width(); ++x) {
                const QRgb p = line[x];
                const int alpha = qAlpha(p);
                const bool seeThrough = keepAlpha ? alpha == 0 : alpha < 128;
                image.set(x, top + y,
                          seeThrough ? kNoColor : rgba(qRed(p), qGreen(p), qBlue(p), keepAlpha ? alpha : 255));
            }
        }
    }
    return image;
}

}  // namespace pix::ui
