/*
 * Builds the canvas cursors as 32 by 32 transparent pixmaps painted at call time, each with its
 * hot spot where the tool acts. canvasCursor maps a tool index to one of these, to the system open
 * hand, or to the standard arrow. Every call paints a new pixmap; nothing is kept between calls.
 * Most figures get a wide white outline under a thinner black drawing.
 */
#include "ui/CanvasCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace pix::ui {
namespace {

constexpr int kSide = 32;

// Every shape is drawn twice: a wide white outline, then the black figure on
// top, so the cursor stays visible over light and dark cells alike.
const QColor kOutline = Qt::white;
const QColor kFigure = Qt::black;

QPixmap blankPixmap() {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QCursor pencilCursor() {
    QPixmap pixmap = blankPixmap();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Along the x axis, tip at the origin, then turned so the tip is at the bottom-left.
    p.translate(1, 30);
    p.rotate(-45);
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(7, -3.5);
    body.lineTo(25, -3.5);
    body.lineTo(25, 3.5);
    body.lineTo(7, 3.5);
    body.closeSubpath();
    // The 3-pixel white pass comes first. The 1.2-pixel black pass with a white fill goes over it
    // and hides its inner half.
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(body);
    p.setPen(QPen(kFigure, 1.2));
    p.setBrush(kOutline);
    p.drawPath(body);
    p.drawLine(QPointF(7, -3.5), QPointF(7, 3.5));
    p.drawLine(QPointF(21, -3.5), QPointF(21, 3.5));
    p.setBrush(kFigure);
    // A small solid black triangle at the tip.
    p.drawPolygon(QPolygonF({{0, 0}, {3, -1.5}, {3, 1.5}}));
    // The painter must stop drawing before the pixmap goes into the cursor.
    p.end();
    return QCursor(pixmap, 1, 30);
}

QCursor eraserCursor() {
    QPixmap pixmap = blankPixmap();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(7, 29);
    p.rotate(-45);
    // The block spans 26 along and 7 across, with its corner at the origin, which becomes the hot
    // spot (7, 29). The 9-long black part is at that same end.
    const QRectF block(0, -7, 26, 7);
    // Square caps and mitred joins keep the block's corners sharp, where the pencil used round
    // ones.
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(block);
    p.setPen(QPen(kFigure, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kOutline);
    p.drawRect(block);
    p.setBrush(kFigure);
    p.drawRect(QRectF(0, -7, 9, 7));
    p.end();
    return QCursor(pixmap, 7, 29);
}

// Two pixel-wide strokes drawn without smoothing so the lines stay one pixel thin.
void crispLines(QPainter& p, const QList<QLine>& lines) {
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLines(lines);
    p.setPen(QPen(kFigure, 1, Qt::SolidLine, Qt::SquareCap));
    p.drawLines(lines);
}

QCursor crosshairCursor() {
    QPixmap pixmap = blankPixmap();
    QPainter p(&pixmap);
    // The centre pixel (15, 15) is the hot spot. The arms run from 3 to 12 and from 18 to 27,
    // leaving a gap around the centre.
    constexpr int c = 15;
    crispLines(p, {QLine(c, 3, c, c - 3), QLine(c, c + 3, c, 27), QLine(3, c, c - 3, c), QLine(c + 3, c, 27, c)});
    // A 3 by 3 white square with one black pixel marks the exact centre inside the gap.
    p.fillRect(c - 1, c - 1, 3, 3, kOutline);
    p.fillRect(c, c, 1, 1, kFigure);
    p.end();
    return QCursor(pixmap, c, c);
}

QCursor arrowCursor() {
    QPixmap pixmap = blankPixmap();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The arrow's point at (1, 1) is the hot spot. It gets a single black edge over a white fill,
    // with no wide outline pass.
    const QPolygonF arrow({{1, 1}, {1, 20}, {5.5, 15.5}, {9, 23}, {12, 21.8}, {8.6, 14.5}, {14.5, 14.5}});
    p.setPen(QPen(kFigure, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kOutline);
    p.drawPolygon(arrow);
    p.end();
    return QCursor(pixmap, 1, 1);
}

QCursor textCursor() {
    QPixmap pixmap = blankPixmap();
    QPainter p(&pixmap);
    constexpr int c = 15;
    // The upright runs from 6 to 24. Each serif leaves out column c, so the bar ends at a
    // one-pixel notch.
    crispLines(p, {QLine(c, 6, c, 24), QLine(c - 4, 5, c - 1, 5), QLine(c + 1, 5, c + 4, 5),
                   QLine(c - 4, 25, c - 1, 25), QLine(c + 1, 25, c + 4, 25)});
    p.end();
    return QCursor(pixmap, c, c);
}

}  // namespace

QCursor canvasCursor(int index) {
    switch (index) {
        case 0: return pencilCursor();
        case 1: return eraserCursor();
        case 2: return crosshairCursor();
        case 3: return arrowCursor();
        case 4: return textCursor();
        // The open hand is the system's own cursor.
        case 5: return QCursor(Qt::OpenHandCursor);
        default: return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace pix::ui
