/*
 * Turns UTF-8 text into a packed grayscale coverage mask: the text is painted white, without
 * smoothing, onto a black canvas sized by the font's metrics, and the canvas rows are copied out.
 */
#include "ui/QtTextRasterizer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace pix::ui {

GlyphMask QtTextRasterizer::rasterize(const std::string& utf8, const FontSpec& requested) {
    QFont font(QString::fromStdString(requested.family));
    font.setPointSizeF(requested.pointSize > 0 ? requested.pointSize : 10);
    font.setBold(requested.bold);
    font.setItalic(requested.italic);
    font.setUnderline(requested.underline);
    font.setStrikeOut(requested.strikeout);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString text = QString::fromStdString(utf8);
    const QFontMetrics metrics(font);
    // Empty text still gives a 1 by 1 mask, because both sizes are held at 1 or more.
    const int width = std::max(1, metrics.horizontalAdvance(text));
    const int height = std::max(1, metrics.height());

    QImage canvas(width, height, QImage::Format_Grayscale8);
    canvas.fill(0);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(0, metrics.ascent(), text);
    painter.end();

    GlyphMask mask;
    mask.width = width;
    mask.height = height;
    mask.coverage.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = canvas.constScanLine(y);
        // Rows are copied one at a time because QImage pads each scanline to four bytes. A
        // 13-pixel row takes 16 bytes on the canvas but only 13 in the mask.
        std::copy(line, line + width, mask.coverage.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return mask;
}

}  // namespace pix::ui
