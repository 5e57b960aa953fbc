#include "ui/ToolbarIcons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "ui/IconArt.h"
#include "ui/OnDemandIconEngine.h"

namespace pix::ui {
namespace {

QImage render(art::Painter paint, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(size.width()) / art::kIconSize, qreal(size.height()) / art::kIconSize);
    paint(painter);
    painter.end();
    return image;
}

// Qt's own disabled look barely differs from the normal one on a dark
// background, so the dimmed state is drawn: grey and mostly see-through.
QImage dimmed(const QImage& normal) {
    QImage image = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 35 / 100);
        }
    }
    return image;
}

// A toolbar drawing, redrawn each time it is shown: 24 pixels a side take microseconds.
class DrawnIconEngine : public OnDemandIconEngine {
public:
    explicit DrawnIconEngine(art::Painter paint) : paint_(paint) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return "pixalon-drawn"; }

protected:
    QImage picture(const QSize& size, QIcon::Mode mode) const override {
        const QImage normal = render(paint_, size);
        return mode == QIcon::Disabled ? dimmed(normal) : normal;
    }

private:
    art::Painter paint_;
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
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The brush is 2 * width - 1 pixels wide; one more on each side keeps width 1 visible.
    const int square = 2 * width + 1;
    const int at = (kSide - square) / 2;
    for (int y = at; y < at + square; ++y)
        for (int x = at; x < at + square; ++x) image.setPixel(x, y, look().ink.rgb());
    // Made without a painter, the kept picture carries no painting state.
    return QIcon(QPixmap::fromImage(std::move(image)));
}

}  // namespace pix::ui
