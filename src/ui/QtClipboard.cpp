#include "ui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/ImageConversion.h"

namespace pix::ui {

bool QtClipboard::hasBitmap() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

std::optional<Image> QtClipboard::bitmap() const {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return std::nullopt;
    return fromQImage(image);
}

void QtClipboard::setBitmap(const Image& image) { QGuiApplication::clipboard()->setImage(toQImage(image)); }

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace pix::ui
