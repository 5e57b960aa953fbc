#include "ui/QtDrawingRenderer.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <string_view>

namespace pix::ui {
namespace {

QByteArray drawingBytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

bool QtDrawingRenderer::isDrawing(const std::vector<std::uint8_t>& bytes) const {
    // An XML preamble, comments or a doctype may come first; the root element is near the start.
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    const bool gzip = bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    return head.find("<svg") != std::string_view::npos || (gzip && naturalSize(bytes).has_value());
}

std::optional<ImageSize> QtDrawingRenderer::naturalSize(const std::vector<std::uint8_t>& bytes) const {
    QSvgRenderer renderer(drawingBytes(bytes));
    if (!renderer.isValid()) return std::nullopt;
    const QSize size = renderer.defaultSize();
    if (size.isEmpty()) return std::nullopt;
    return ImageSize{size.width(), size.height()};
}

std::optional<RgbaImage> QtDrawingRenderer::render(const std::vector<std::uint8_t>& bytes, int width, int height,
                                                   std::string& error) const {
    QSvgRenderer renderer(drawingBytes(bytes));
    if (!renderer.isValid()) {
        error = "not a drawing that can be read";
        return std::nullopt;
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    const QImage plain = canvas.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const uchar* row = plain.constScanLine(y);
        for (int x = 0; x < width; ++x)
            image.at(x, y) = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    return image;
}

}  // namespace pix::ui
