#include "ui/QtPictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "ui/ImageConversion.h"
#include "ui/PngReading.h"

namespace pix::ui {

namespace {

QByteArray viewOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::optional<ImageSize> QtPictureDecoder::size(const std::vector<std::uint8_t>& bytes) const {
    if (isPng(bytes)) return pngSize(bytes);
    QByteArray data = viewOf(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return ImageSize{size.width(), size.height()};
}

std::optional<Image> QtPictureDecoder::decode(const std::vector<std::uint8_t>& bytes, std::string& error) const {
    // Qt's PNG reader leaves rows of 16-bit pictures with a transparent colour unwritten.
    if (isPng(bytes)) return decodePng(bytes, error);
    QByteArray data = viewOf(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A picture over the limit in 32-bit pixels; a lying header gets no larger allocation.
    reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid() && std::int64_t{size.width()} * size.height() > kMaxPicturePixels) {
        error = tooManyPixelsDescription({size.width(), size.height()});
        return std::nullopt;
    }
    // A 32-bit picture is decoded straight into the picture we return, so that a large one
    // is held once: Qt's BMP and JPEG readers fill a given image of the size and format they
    // would have made. Any other reader makes its own, read a band at a time below.
    Image image;
    QImage decoded;
    const QImage::Format format = reader.imageFormat();
    const bool inPlace = size.isValid() && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32);
    if (inPlace) {
        image = Image(size.width(), size.height());
        decoded = QImage(reinterpret_cast<uchar*>(image.pixels.data()), size.width(), size.height(),
                         static_cast<qsizetype>(size.width()) * 4, format);
    }
    if (!reader.read(&decoded)) {
        error = reader.errorString().toStdString();
        if (error.empty()) error = "Invalid picture";
        return std::nullopt;
    }
    if (inPlace && decoded.constBits() == reinterpret_cast<const uchar*>(image.pixels.data())) {
        decoded = QImage();
        const bool alpha = format == QImage::Format_ARGB32;
        for (Color& c : image.pixels) {
            const auto p = static_cast<QRgb>(c);
            c = alpha && qAlpha(p) < 128 ? kNoColor : rgb(qRed(p), qGreen(p), qBlue(p));
        }
        return image;
    }
    image = Image();
    const ImageSize decodedSize{decoded.width(), decoded.height()};
    if (decodedSize.pixels() > kMaxPicturePixels) {
        error = tooManyPixelsDescription(decodedSize);
        return std::nullopt;
    }
    return fromQImage(decoded);
}

std::optional<RgbaImage> QtPictureDecoder::decodeWithAlpha(const std::vector<std::uint8_t>& bytes,
                                                          std::string& error) const {
    if (isPng(bytes)) return decodePngWithAlpha(bytes, error);
    return PictureDecoder::decodeWithAlpha(bytes, error);
}

}  // namespace pix::ui
