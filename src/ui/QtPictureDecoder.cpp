#include "ui/QtPictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "ui/ImageConversion.h"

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
    return fromQImage(decoded);
}

}  // namespace pix::ui
