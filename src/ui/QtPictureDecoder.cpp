#include "ui/QtPictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace pix::ui {

std::optional<Image> QtPictureDecoder::decode(const std::vector<std::uint8_t>& bytes, std::string& error) const {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A lying header must not make us allocate a giant picture.
    reader.setAllocationLimit(256);
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        error = reader.errorString().toStdString();
        if (error.empty()) error = "Invalid picture";
        return std::nullopt;
    }
    const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
    Image image(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = line[x];
            image.set(x, y, qAlpha(p) < 128 ? kNoColor : rgb(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    return image;
}

}  // namespace pix::ui
