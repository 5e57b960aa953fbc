/*
 * Paints the program's icon into a transparent square image of any size and offers it as a QIcon
 * whose pictures are made on request. All drawing uses a fixed 256 by 256 design space:
 * applicationIconImage scales the painter by size / 256, then draws the tile and after it the
 * pencil, so the pencil overlaps the tile. The tile is a rounded grey square holding an 8 by 8
 * grid whose cells take their colour from kHeart, with a grey checkerboard where a cell is 0.
 * ApplicationIconEngine reports only square sizes and draws each one through applicationIconImage
 * at the smaller side of the request.
 */
#include "ui/ApplicationIcon.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "ui/IconArt.h"
#include "ui/OnDemandIconEngine.h"

namespace pix::ui {
namespace {

// The outline of the pencil and its lead: the icon is the same on every look.
const QColor kOutline{34, 35, 37};

// A heart on an 8 x 8 grid of cells: 0 transparent (checked), 1 red, 2 highlight.
constexpr int kCells = 8;
constexpr int kHeart[kCells][kCells] = {
    {0, 1, 1, 0, 0, 1, 1, 0}, {1, 2, 2, 1, 1, 1, 1, 1}, {1, 2, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
};

// The tile spans 8 to 248, and the 8-unit border is centred on that edge, so its outer half
// reaches 4 and 252 and stays inside the 256 design square.
void drawTile(QPainter& p) {
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    p.fillPath(tile, QColor(46, 47, 48));
    p.setPen(QPen(QColor(128, 128, 128), 8));
    p.drawPath(tile);

    // 192 / 8 gives 24 units a cell, and 32 units of tile are left on each side of the grid.
    const QRectF grid(32, 32, 192, 192);
    const qreal cell = grid.width() / kCells;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const QRectF box(grid.left() + column * cell, grid.top() + row * cell, cell, cell);
            const int kind = kHeart[row][column];
            // The parity of row + column makes a checkerboard: cell (0, 0) is light and cell (0,
            // 1) is dark.
            const bool light = (row + column) % 2 == 0;
            // Kind 1 takes the shared red and kind 2 a pale pink; any other value shows the
            // checker colour of that cell.
            p.setBrush(kind == 1 ? art::kRed : kind == 2 ? QColor(255, 214, 210) : light ? QColor(197, 197, 197)
                                                                                         : QColor(165, 165, 165));
            p.drawRect(box);
        }
    }
    // The lines are drawn after every cell so they lie on top. They use the tile's own fill
    // colour, and only the seven inner lines are drawn (i from 1 to 7); the grid's outer edge
    // needs none.
    p.setPen(QPen(QColor(46, 47, 48), 2.5));
    for (int i = 1; i < kCells; ++i) {
        p.drawLine(QPointF(grid.left() + i * cell, grid.top()), QPointF(grid.left() + i * cell, grid.bottom()));
        p.drawLine(QPointF(grid.left(), grid.top() + i * cell), QPointF(grid.right(), grid.top() + i * cell));
    }
}

// The pencil lies inside the tile's bottom-right corner, its tip on a cell.
void drawPencil(QPainter& p) {
    p.save();
    // Local +x points up and to the right after the -45 degree turn, so negative x runs down and
    // to the left. The lead's point at local (-30, 0) lands near (157, 199), inside the grid.
    p.translate(178, 178);
    p.rotate(-45);
    p.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(art::kYellow);
    // The yellow body runs from 10 to 62 along the pencil and the pink end from 62 to 82. The wood
    // cone joins the body's front edge to a point at -28.
    p.drawRect(QRectF(10, -18, 52, 36));
    p.setBrush(QColor(238, 128, 146));
    p.drawRect(QRectF(62, -18, 20, 36));
    p.setBrush(QColor(240, 216, 176));
    p.drawPolygon(QPolygonF({{10, -18}, {-28, 0}, {10, 18}}));
    // The lead is drawn last and without a pen so it sits on the cone as a solid dark point.
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawPolygon(QPolygonF({{-14, -6.5}, {-30, 0}, {-14, 6.5}}));
    // Restoring removes the translation and rotation from the painter.
    p.restore();
}

}  // namespace

QImage applicationIconImage(int size) {
    // Premultiplied ARGB filled with transparent, so everything outside the rounded tile stays
    // see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // For example, size 32 gives a factor of 0.125, which turns the 256-unit tile into 32 pixels.
    p.scale(size / 256.0, size / 256.0);
    drawTile(p);
    drawPencil(p);
    return image;
}

namespace {

// The window system copies each size it needs once, so none is kept.
class ApplicationIconEngine : public OnDemandIconEngine {
public:
    // Each request gets a square answer: 48 by 32 gives 32 by 32.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    // These are the seven standard sides the engine reports; any other size can still be drawn.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128, 256}) sizes.append(QSize(side, side));
        return sizes;
    }

    // The engine keeps no state, so a fresh instance is a full copy.
    QIconEngine* clone() const override { return new ApplicationIconEngine; }
    QString key() const override { return QStringLiteral("pixalon-application"); }

protected:
    // The mode is ignored, so the picture looks the same in every mode.
    QImage picture(const QSize& size, QIcon::Mode) const override {
        return applicationIconImage(std::min(size.width(), size.height()));
    }
};

}  // namespace

// QIcon takes ownership of the engine.
QIcon applicationIcon() { return QIcon(new ApplicationIconEngine); }

}  // namespace pix::ui
