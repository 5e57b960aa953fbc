#include "ui/QtClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {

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
    // Alpha comes in whole; the paste decides what the edited image keeps of it.
    return fromQImage(image, true);
}

void QtClipboard::setBitmap(const Image& image, Color seeThrough) {
    // PNG and BMP under their own names as well, for readers that ask for a file format.
    // Other programs see the see-through pixels and each pixel's alpha in the PNG (not
    // premultiplied, so a see-through pixel keeps its colour for readers that drop alpha);
    // the BMP stays opaque.
    const QImage picture = toAlphaQImage(image, seeThrough);
    auto* data = new QMimeData;
    data->setImageData(picture);
    data->setData("image/png", encoded(picture, "PNG"));
    data->setData("image/bmp", encoded(toQImage(image), "BMP"));
    QGuiApplication::clipboard()->setMimeData(data);
}

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace pix::ui
