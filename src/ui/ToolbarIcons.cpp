#include "ui/ToolbarIcons.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "ui/IconArt.h"

namespace pix::ui {
namespace {

QPixmap render(art::Painter paint, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(size.width()) / art::kIconSize, qreal(size.height()) / art::kIconSize);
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

// Draws an icon when a size and state of it is first shown, and keeps that picture: a
// window of many buttons starts without drawing pictures it may never show.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(art::Painter paint) : paint_(paint) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const bool dim = mode == QIcon::Disabled;
        const QString key = QString("%1x%2%3").arg(size.width()).arg(size.height()).arg(dim ? "d" : "");
        auto found = drawn_.constFind(key);
        if (found == drawn_.constEnd()) {
            const QPixmap normal = render(paint_, size);
            found = drawn_.insert(key, dim ? dimmed(normal) : normal);
        }
        return *found;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return "pixalon-drawn"; }

private:
    art::Painter paint_;
    QHash<QString, QPixmap> drawn_;
};

}  // namespace

QIcon toolbarIcon(const QString& command) {
    art::Painter paint = art::toolArt(command);
    if (!paint) paint = art::commandArt(command);
    if (!paint) return {};
    return QIcon(new DrawnIconEngine(paint));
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
