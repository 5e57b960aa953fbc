#include "ui/QtPictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "ui/ImageConversion.h"
#include "ui/PngReading.h"

namespace pix::ui {

namespace {

QByteArray viewOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The pictures Qt reads for us, told by their first bytes; PNG goes through libpng and
// drawings through their own renderer, so no other reader of Qt's is ever tried.
QByteArray qtFormatOf(const std::vector<std::uint8_t>& bytes) {
    const auto startsWith = [&](std::initializer_list<std::uint8_t> magic) {
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (startsWith({'B', 'M'})) return "bmp";
    if (startsWith({0xFF, 0xD8, 0xFF})) return "jpeg";
    if (startsWith({'G', 'I', 'F', '8'})) return "gif";
    return "unknown";
}

// A QImageReader over bytes that outlive it.
struct Reader {
    explicit Reader(const std::vector<std::uint8_t>& bytes) : data(viewOf(bytes)), buffer(&data), reader(&buffer) {
        buffer.open(QIODevice::ReadOnly);
        reader.setAutoDetectImageFormat(false);
        reader.setFormat(qtFormatOf(bytes));
    }
    QByteArray data;
    QBuffer buffer;
    QImageReader reader;
};

// A reader asked about a damaged file may name no format, or one out of range (a JPEG
// reader did, and the pixel-format table read beyond its end): depth 0 for those.
int bitsPerPixelOf(QImage::Format format) {
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats) return 0;
    return QImage::toPixelFormat(format).bitsPerPixel();
}

// Qt's BMP and JPEG readers fill a given image of the size and format they would have made
// (any depth up to 32 bits); every other reader makes an image of its own.
bool fillsGivenImage(QImageReader& reader) {
    const QByteArray format = reader.format();
    const int depth = bitsPerPixelOf(reader.imageFormat());
    return (format == "bmp" || format == "jpeg") && depth > 0 && depth <= 32;
}

int decodeBytesPerPixelOf(QImageReader& reader) {
    if (fillsGivenImage(reader)) return kPictureBytesPerPixel;
    // The reader's own image, 32 bits when it does not say, beside ours.
    const int depth = bitsPerPixelOf(reader.imageFormat());
    return kPictureBytesPerPixel + (depth > 0 ? (depth + 7) / 8 : 4);
}

// Our colours from rows a reader left in `decoded`, which lies at the end of `image`'s own
// storage: each band is copied out before our wider rows overwrite it, and never reaches
// rows not read yet, as ours are at least as wide as the reader's.
void spreadInPlace(const QImage& decoded, Image& image, bool keepAlpha) {
    constexpr int kBandRows = 64;
    for (int top = 0; top < image.height; top += kBandRows) {
        const int rows = std::min(kBandRows, image.height - top);
        const QImage band = decoded.copy(0, top, image.width, rows).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            for (int x = 0; x < image.width; ++x) {
                const QRgb p = line[x];
                const int alpha = qAlpha(p);
                const bool seeThrough = keepAlpha ? alpha == 0 : alpha < 128;
                image.set(x, top + y,
                          seeThrough ? kNoColor : rgba(qRed(p), qGreen(p), qBlue(p), keepAlpha ? alpha : 255));
            }
        }
    }
}

std::optional<Image> decodePicture(const std::vector<std::uint8_t>& bytes, std::string& error, bool keepAlpha) {
    // Qt's PNG reader leaves rows of 16-bit pictures with a transparent colour unwritten.
    if (isPng(bytes)) return decodePng(bytes, error, keepAlpha);
    Reader source(bytes);
    QImageReader& reader = source.reader;
    const std::int64_t limit = pixelLimitFor(decodeBytesPerPixelOf(reader));
    // A lying header gets no larger allocation than a picture at the limit.
    reader.setAllocationLimit(static_cast<int>(kMaxDecodedBytes / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid() && std::int64_t{size.width()} * size.height() > limit) {
        error = tooManyPixelsDescription({size.width(), size.height()}, limit);
        return std::nullopt;
    }
    // A reader that fills a given image gets one whose rows lie at the end of our picture's
    // storage, so that a large picture is held once.
    Image image;
    QImage decoded;
    const uchar* given = nullptr;
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && fillsGivenImage(reader)) {
        image = Image(size.width(), size.height());
        const qsizetype rowBytes = (static_cast<qsizetype>(size.width()) * bitsPerPixelOf(format) + 31) / 32 * 4;
        auto* storage = reinterpret_cast<uchar*>(image.pixels.data());
        auto* rows = storage + image.pixels.size() * sizeof(Color) - rowBytes * size.height();
        decoded = QImage(rows, size.width(), size.height(), rowBytes, format);
        given = rows;
    }
    if (!reader.read(&decoded)) {
        error = reader.errorString().toStdString();
        if (error.empty()) error = "Invalid picture";
        return std::nullopt;
    }
    if (given && decoded.constBits() == given) {
        spreadInPlace(decoded, image, keepAlpha);
        return image;
    }
    image = Image();
    const ImageSize decodedSize{decoded.width(), decoded.height()};
    if (decodedSize.pixels() > limit) {
        error = tooManyPixelsDescription(decodedSize, limit);
        return std::nullopt;
    }
    return fromQImage(decoded, keepAlpha);
}

}  // namespace

std::optional<ImageSize> QtPictureDecoder::size(const std::vector<std::uint8_t>& bytes) const {
    if (isPng(bytes)) return pngSize(bytes);
    Reader source(bytes);
    const QSize size = source.reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return ImageSize{size.width(), size.height()};
}

int QtPictureDecoder::decodeBytesPerPixel(const std::vector<std::uint8_t>& bytes) const {
    if (isPng(bytes)) return kPictureBytesPerPixel;
    Reader source(bytes);
    return decodeBytesPerPixelOf(source.reader);
}

std::optional<Image> QtPictureDecoder::decode(const std::vector<std::uint8_t>& bytes, std::string& error) const {
    return decodePicture(bytes, error, false);
}

std::optional<Image> QtPictureDecoder::decodeKeepingAlpha(const std::vector<std::uint8_t>& bytes,
                                                          std::string& error) const {
    return decodePicture(bytes, error, true);
}

std::optional<RgbaImage> QtPictureDecoder::decodeWithAlpha(const std::vector<std::uint8_t>& bytes,
                                                          std::string& error) const {
    if (isPng(bytes)) return decodePngWithAlpha(bytes, error);
    return PictureDecoder::decodeWithAlpha(bytes, error);
}

}  // namespace pix::ui
