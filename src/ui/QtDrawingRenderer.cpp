/*
 * Renders SVG and gzip-compressed SVG bytes to an RGBA picture of a requested size through Qt's
 * image reader. DrawingReader wraps the caller's bytes in a read-only buffer without copying them
 * and picks the format from the gzip signature. isDrawing searches the first 4096 bytes for "<svg"
 * and falls back to reading the size of compressed data; render scales the drawing to fit, centres
 * it on a transparent canvas and copies the bytes out.
 */
#include "ui/QtDrawingRenderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <string_view>

namespace pix::ui {
namespace {

// Qt's SVG image plugin, loaded the first time a drawing is read: the program links no
// SVG library of its own, which every start would page in.
class DrawingReader {
public:
    // fromRawData does not copy, so the bytes must outlive the reader; each reader here lives only
    // within one call. data_, buffer_ and reader_ are declared in the order in which each refers
    // to the previous one.
    explicit DrawingReader(const std::vector<std::uint8_t>& bytes)
        : data_(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size()))),
          buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
        // 0x1F 0x8B is the gzip signature.
        const bool gzip = bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
        reader_.setDevice(&buffer_);
        reader_.setFormat(gzip ? "svgz" : "svg");
    }
    QImageReader& reader() { return reader_; }

private:
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
};

}  // namespace

bool QtDrawingRenderer::isDrawing(const std::vector<std::uint8_t>& bytes) const {
    // An XML preamble, comments or a doctype may come first; the root element is near the start.
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    const bool gzip = bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    // Compressed data cannot be searched as text, so it counts as a drawing only when its size can
    // be read.
    return head.find("<svg") != std::string_view::npos || (gzip && naturalSize(bytes).has_value());
}

std::optional<ImageSize> QtDrawingRenderer::naturalSize(const std::vector<std::uint8_t>& bytes) const {
    DrawingReader drawing(bytes);
    const QSize size = drawing.reader().size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return ImageSize{size.width(), size.height()};
}

std::optional<RgbaImage> QtDrawingRenderer::render(const std::vector<std::uint8_t>& bytes, int width, int height,
                                                   std::string& error) const {
    DrawingReader drawing(bytes);
    QImageReader& reader = drawing.reader();
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty()) {
        error = "not a drawing that can be read";
        return std::nullopt;
    }
    // The whole drawing in proportion, centred.
    const QSize fitted = natural.scaled(width, height, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    const QImage rendered = reader.read();
    if (rendered.isNull()) {
        error = reader.errorString().toStdString();
        return std::nullopt;
    }
    QImage canvas(width, height, QImage::Format_RGBA8888);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        // Source mode writes the rendered pixels and their alpha as they are, rather than blending
        // them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage((width - fitted.width()) / 2, (height - fitted.height()) / 2, rendered);
    }
    // RGBA8888 holds each pixel as the bytes R, G, B, A in order, so they copy straight into the
    // image's channels.
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const uchar* row = canvas.constScanLine(y);
        for (int x = 0; x < width; ++x)
            image.at(x, y) = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    return image;
}

}  // namespace pix::ui
