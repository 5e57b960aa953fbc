#include "ui/ToolbarIcons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "ui/IconArt.h"

namespace pix::ui {
namespace {

QPixmap render(art::Painter paint, qreal scale) {
    const int side = qRound(art::kIconSize * scale);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paint(painter);
    painter.end();
    return pixmap;
}

// Qt's own disabled look barely differs from the normal one on a dark
// background, so the dimmed state is drawn: grey and mostly see-through.
QPixmap dimmed(const QPixmap& normal) {
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 35 / 100);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon toolbarIcon(const QString& command) {
    art::Painter paint = art::toolArt(command);
    if (!paint) paint = art::commandArt(command);
    if (!paint) return {};
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        const QPixmap normal = render(paint, scale);
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(dimmed(normal), QIcon::Disabled);
    }
    return icon;
}

QIcon brushWidthIcon(int width) {
    constexpr int kSide = 16;
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The brush is 2 * width - 1 pixels wide; one more on each side keeps width 1 visible.
    const int square = 2 * width + 1;
    const int at = (kSide - square) / 2;
    painter.fillRect(at, at, square, square, art::kInk);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace pix::ui
