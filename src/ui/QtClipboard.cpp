#include "ui/QtClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {

// Non-premultiplied, so a see-through pixel keeps its colour for readers that drop alpha.
QImage withSeeThrough(const Image& image, Color seeThrough) {
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, y);
            line[x] = qRgba(redOf(c), greenOf(c), blueOf(c), c == seeThrough || c == kNoColor ? 0 : 255);
        }
    }
    return out;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

bool QtClipboard::hasBitmap() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

std::optional<Image> QtClipboard::bitmap() const {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return std::nullopt;
    return fromQImage(image);
}

void QtClipboard::setBitmap(const Image& image, Color seeThrough) {
    // PNG and BMP under their own names as well, for readers that ask for a file format.
    // Other programs see the see-through pixels as such in the PNG; the BMP stays opaque.
    const QImage picture = withSeeThrough(image, seeThrough);
    auto* data = new QMimeData;
    data->setImageData(picture);
    data->setData("image/png", encoded(picture, "PNG"));
    data->setData("image/bmp", encoded(toQImage(image), "BMP"));
    QGuiApplication::clipboard()->setMimeData(data);
}

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace pix::ui
