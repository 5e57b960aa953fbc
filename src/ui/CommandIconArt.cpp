/*
 * Draws the toolbar command icons with QPainter in a small square coordinate space, about 0 to 24
 * on each side, using shared colours from look(). Each icon is a free function that takes the
 * painter. Several reuse helpers: the rotated arrow, the mirror, the quarter turn, the ruled sheet
 * and the framed picture. commandArt maps command ids to these functions. The functions set the
 * pen, brush and transform on the painter and do not restore them.
 */
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "ui/IconArt.h"

namespace pix::ui::art {
namespace {

// Paper colours shared by the new page, save, copy and paste icons.
const QColor kPaper(236, 238, 242);
const QColor kPaperLines(128, 132, 140);

void newPage(QPainter& p) {
    QPainterPath page(QPointF(5, 2.5));
    page.lineTo(13.5, 2.5);
    page.lineTo(19, 8);
    page.lineTo(19, 21.5);
    page.lineTo(5, 21.5);
    page.closeSubpath();
    // A 1 pixel pen centred on half-pixel coordinates such as 2.5 covers exactly one pixel column
    // or row, so the outline stays crisp.
    p.setPen(QPen(look().shade, 1));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.setBrush(look().inkSoft);
    p.drawPolygon(QPolygonF({{13.5, 2.5}, {13.5, 8}, {19, 8}}));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    const QPointF c(17.5, 17.5);
    // An eight-point star centred at (17.5, 17.5): tips 5 out along the axes, and inner corners
    // 1.3 out on the diagonals.
    p.drawPolygon(QPolygonF({c + QPointF(0, -5), c + QPointF(1.3, -1.3), c + QPointF(5, 0),
                             c + QPointF(1.3, 1.3), c + QPointF(0, 5), c + QPointF(-1.3, 1.3),
                             c + QPointF(-5, 0), c + QPointF(-1.3, -1.3)}));
}

void openFolder(QPainter& p) {
    p.setPen(QPen(look().shade, 1));
    p.setBrush(QColor(196, 128, 40));
    QPainterPath back(QPointF(2.5, 19.5));
    back.lineTo(2.5, 5);
    back.lineTo(9, 5);
    back.lineTo(11, 7);
    back.lineTo(19.5, 7);
    back.lineTo(19.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(kOrange);
    // The front flap is 3.5 wider at the top than at the bottom, so the folder looks tilted open
    // over the back panel and its tab.
    p.drawPolygon(QPolygonF({{6, 10.5}, {22.5, 10.5}, {19.5, 19.5}, {2.5, 19.5}}));
}

void save(QPainter& p) {
    QPainterPath disk(QPointF(3, 3));
    disk.lineTo(18, 3);
    disk.lineTo(21, 6);
    disk.lineTo(21, 21);
    disk.lineTo(3, 21);
    disk.closeSubpath();
    p.setPen(QPen(look().shade, 1));
    p.setBrush(QColor(70, 136, 222));
    p.drawPath(disk);
    p.setBrush(look().ink);
    p.drawRect(QRectF(7, 3, 9, 6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 13, 12, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(look().shade);
    p.drawRect(QRectF(12.5, 4, 2, 4));
    p.setBrush(kPaperLines);
    p.drawRect(QRectF(8, 15.5, 8, 1));
    p.drawRect(QRectF(8, 18, 8, 1));
}

void undo(QPainter& p) {
    // The shaft starts at the arrow head, runs right, curls down through the cubic and comes back
    // left at y 19.5.
    QPainterPath curve(QPointF(7, 9));
    curve.lineTo(13.5, 9);
    curve.cubicTo(21.5, 9, 21.5, 19.5, 13.5, 19.5);
    curve.lineTo(9, 19.5);
    p.setPen(roundPen(look().ink, 2.2));
    p.drawPath(curve);
    // A thin round pen on the filled head softens its corners.
    p.setPen(roundPen(look().ink, 1));
    p.setBrush(look().ink);
    p.drawPolygon(QPolygonF({{2.5, 9}, {8.5, 3.8}, {8.5, 14.2}}));
}

void redo(QPainter& p) {
    // Translating by kIconSize and then mirroring maps x to kIconSize minus x. Undo's head tip at
    // 2.5 therefore lands near the right edge, pointing right.
    p.translate(kIconSize, 0);
    p.scale(-1, 1);
    undo(p);
}

void cut(QPainter& p) {
    p.setPen(roundPen(look().ink, 2));
    p.drawLine(QPointF(9.5, 15), QPointF(16.5, 2.5));
    p.drawLine(QPointF(14.5, 15), QPointF(7.5, 2.5));
    p.setPen(roundPen(kRed, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.5, 18), 3, 3);
    p.drawEllipse(QPointF(16.5, 18), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(look().shade);
    // The dot marks the pivot. Both blades are mirror images about x 12, so they cross there, near
    // y 10.5.
    p.drawEllipse(QPointF(12, 10.6), 1, 1);
}

void paperSheet(QPainter& p, const QRectF& sheet, const QColor& color) {
    p.setPen(QPen(look().shade, 1));
    p.setBrush(color);
    p.drawRect(sheet);
    p.setPen(QPen(kPaperLines, 1));
    // Lines start 3.5 below the top, repeat every 2.5 and stop once within 2 of the bottom. For
    // copy's sheet from 7.5 to 21.5 they fall at 11, 13.5, 16 and 18.5.
    for (qreal y = sheet.top() + 3.5; y < sheet.bottom() - 2; y += 2.5)
        p.drawLine(QPointF(sheet.left() + 2.5, y), QPointF(sheet.right() - 2.5, y));
}

void copy(QPainter& p) {
    p.setPen(QPen(look().shade, 1));
    p.setBrush(look().inkSoft);
    // The back sheet is drawn first, so the front sheet, offset 6 right and 5 down, covers part of
    // it.
    p.drawRect(QRectF(3.5, 2.5, 11, 14));
    paperSheet(p, QRectF(9.5, 7.5, 11, 14), kPaper);
}

void paste(QPainter& p) {
    p.setPen(QPen(look().shade, 1));
    p.setBrush(QColor(190, 136, 78));
    p.drawRoundedRect(QRectF(3.5, 4.5, 17, 18), 2, 2);
    paperSheet(p, QRectF(6.5, 8.5, 11, 12), kPaper);
    p.setPen(QPen(look().shade, 1));
    p.setBrush(look().inkSoft);
    // The clip is drawn last so it overlaps the board's top edge.
    p.drawRoundedRect(QRectF(8.5, 2.5, 7, 4), 1.5, 1.5);
}

void remove(QPainter& p) {
    p.setPen(roundPen(kRed, 3));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

void sharpen(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(look().ink);
    // A diamond split at x 12: the left half in ink, the right half blue.
    p.drawPolygon(QPolygonF({{12, 2}, {12, 22}, {3, 12}}));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({{12, 2}, {21, 12}, {12, 22}}));
}

void blur(QPainter& p) {
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QPointF c(6 + 6 * col, 6 + 6 * row);
            // Centres lie 6 apart and each radius is 3.6. Neighbouring dots overlap only where
            // their gradients have faded to near-transparent edges.
            QRadialGradient soft(c, 3.6);
            soft.setColorAt(0, look().ink);
            soft.setColorAt(0.45, QColor(226, 228, 232, 170));
            soft.setColorAt(1, QColor(226, 228, 232, 0));
            p.setBrush(soft);
            p.drawEllipse(c, 3.6, 3.6);
        }
    }
}

void gray(QPainter& p) {
    // Both gradients span y 4 to 20, matching the two 8 pixel wide bars, so colour and grey change
    // side by side.
    QLinearGradient colours(0, 4, 0, 20);
    colours.setColorAt(0, kRed);
    colours.setColorAt(0.35, kYellow);
    colours.setColorAt(0.65, kGreen);
    colours.setColorAt(1, kBlue);
    QLinearGradient greys(0, 4, 0, 20);
    greys.setColorAt(0, QColor(240, 240, 240));
    greys.setColorAt(1, QColor(70, 70, 70));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(4, 4, 8, 16), colours);
    p.fillRect(QRectF(12, 4, 8, 16), greys);
    p.setPen(QPen(look().ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 3.5, 17, 17));
}

void inverse(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(248, 248, 248));
    p.drawPolygon(QPolygonF({{4, 4}, {20, 4}, {4, 20}}));
    p.setBrush(QColor(16, 16, 18));
    p.drawPolygon(QPolygonF({{20, 4}, {20, 20}, {4, 20}}));
    p.setPen(QPen(look().ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 3.5, 17, 17));
}

void arrowTurned(QPainter& p, int degrees) {
    // The up arrow turns about the centre (12, 12). In Qt's downward y space a positive angle
    // turns clockwise, so 90, 180 and 270 point right, down and left.
    p.translate(12, 12);
    p.rotate(degrees);
    p.translate(-12, -12);
    p.setPen(Qt::NoPen);
    p.setBrush(look().ink);
    p.drawPolygon(QPolygonF({{12, 3}, {20.5, 11.5}, {15, 11.5}, {15, 21}, {9, 21}, {9, 11.5}, {3.5, 11.5}}));
}

void shiftUp(QPainter& p) { arrowTurned(p, 0); }
void shiftRight(QPainter& p) { arrowTurned(p, 90); }
void shiftDown(QPainter& p) { arrowTurned(p, 180); }
void shiftLeft(QPainter& p) { arrowTurned(p, 270); }

// Two triangles facing each other across a dashed mirror line, turned for the vertical flip.
void mirrorTurned(QPainter& p, int degrees) {
    p.translate(12, 12);
    // At 90 degrees the mirror line lies horizontal at y 12.
    p.rotate(degrees);
    p.translate(-12, -12);
    p.setPen(Qt::NoPen);
    p.setBrush(look().ink);
    p.drawPolygon(QPolygonF({{10, 5}, {10, 19}, {3, 19}}));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({{14, 5}, {14, 19}, {21, 19}}));
    QPen dashes = roundPen(look().inkSoft, 1.4);
    // The dash pattern is in pen widths: a 1.5 dash and a 2 gap at width 1.4 make about 2.1 pixels
    // of line and 2.8 pixels of space.
    dashes.setDashPattern({1.5, 2});
    p.setPen(dashes);
    p.drawLine(QPointF(12, 2), QPointF(12, 22));
}

void flipHorizontal(QPainter& p) { mirrorTurned(p, 0); }
void flipVertical(QPainter& p) { mirrorTurned(p, 90); }

// A square with an arrow curling round its corner: counter-clockwise, or mirrored for clockwise.
void quarterTurn(QPainter& p, bool clockwise) {
    if (clockwise) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(10, 10, 10, 10));
    p.setPen(roundPen(look().ink, 2));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree. This is the upper half circle of radius 7 about
    // (10, 10), ending at (3, 10), where the triangle points down as the head.
    p.drawArc(QRectF(3, 3, 14, 14), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(look().ink);
    p.drawPolygon(QPolygonF({{0.5, 9}, {5.5, 9}, {3, 13.5}}));
}

void rotateLeft(QPainter& p) { quarterTurn(p, false); }
void rotateRight(QPainter& p) { quarterTurn(p, true); }

void iconSize(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    for (const QPoint cell : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 2), QPoint(3, 3), QPoint(3, 0)})
        p.drawRect(QRectF(4 + 4 * cell.x(), 4 + 4 * cell.y(), 4, 4));
    p.setPen(QPen(look().ink, 1));
    for (int i = 0; i <= 4; ++i) {
        // Grid lines fall at 4.5, 8.5, 12.5 and 16.5. The last line would be at 20.5, outside the
        // cells that end at 20, so it is pulled back to 19.5.
        const qreal at = 4.5 + 4 * i - (i == 4 ? 1 : 0);
        p.drawLine(QPointF(at, 4), QPointF(at, 20));
        p.drawLine(QPointF(4, at), QPointF(20, at));
    }
}

// A small framed picture: the icon art's image of an image.
void picture(QPainter& p, QRectF frame) {
    p.setPen(QPen(look().ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The blue band starts at the frame's middle and stops 2 above the bottom. For the 13 pixel
    // frame at 6.5 it runs from 13 to 17.5.
    p.drawRect(QRectF(frame.left() + 2, frame.center().y(), frame.width() - 4, frame.height() / 2 - 2));
}

void newImage(QPainter& p) {
    picture(p, QRectF(2.5, 6.5, 13, 13));
    p.setPen(roundPen(QColor(40, 150, 60), 2.4));
    p.drawLine(QPointF(18, 3), QPointF(18, 11));
    // A green plus centred at (18, 7), top right, beside the picture.
    p.drawLine(QPointF(14, 7), QPointF(22, 7));
}

void duplicateImage(QPainter& p) {
    picture(p, QRectF(2.5, 2.5, 12, 12));
    // The back picture is drawn first, so the front one overlaps it.
    picture(p, QRectF(9.5, 9.5, 12, 12));
}

void deleteImage(QPainter& p) {
    picture(p, QRectF(2.5, 6.5, 13, 13));
    p.setPen(roundPen(QColor(200, 40, 40), 2.4));
    p.drawLine(QPointF(15, 3), QPointF(21, 9));
    p.drawLine(QPointF(21, 3), QPointF(15, 9));
}

void transparency(QPainter& p) {
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            p.fillRect(QRectF(3 + 3 * col, 3 + 3 * row, 3, 3),
                       (row + col) % 2 ? QColor(120, 122, 126) : QColor(214, 216, 220));
    p.setPen(QPen(look().ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, 19, 19));
}

void help(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    QPainterPath hook(QPointF(9, 9.5));
    // The arc on the 6 pixel box centred at (12, 9.5) starts at 180 degrees, the path's start
    // point. Its negative sweep runs clockwise over the top to the bottom at (12, 12.5), and the
    // stem continues down from there.
    hook.arcTo(QRectF(9, 6.5, 6, 6), 180, -270);
    hook.lineTo(12, 14.3);
    p.setPen(roundPen(Qt::white, 2.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 17.6), 1.4, 1.4);
}

void about(QPainter& p) {
    p.setPen(QPen(look().ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(look().ink);
    p.drawEllipse(QPointF(12, 7.8), 1.5, 1.5);
    p.drawRect(QRectF(10.8, 10.5, 2.4, 7));
}

}  // namespace

Painter commandArt(const QString& command) {
    // The table is built once, on the first call. Keys match exactly and are case-sensitive.
    static const QHash<QString, Painter> table{
        {"ID-FS-New", newPage},
        {"ID-FS-Open", openFolder},
        {"ID-FS-Save", save},
        {"ID-FS-Undo", undo},
        {"ID-FS-Redo", redo},
        {"ID-FS-Cut", cut},
        {"ID-FS-Copy", copy},
        {"ID-FS-Paste", paste},
        {"ID-FS-Remove", remove},
        {"ID-FS-Sharper", sharpen},
        {"ID-FS-Blurer", blur},
        {"ID-FS-GrayScale", gray},
        {"ID-FS-Inverse", inverse},
        {"ID-FS-Up", shiftUp},
        {"ID-FS-Down", shiftDown},
        {"ID-FS-Left", shiftLeft},
        {"ID-FS-Right", shiftRight},
        {"ID-FS-FlipHorizontal", flipHorizontal},
        {"ID-FS-FlipVertical", flipVertical},
        {"ID-FS-RotateLeft", rotateLeft},
        {"ID-FS-RotateRight", rotateRight},
        {"ID-FS-iconSizeBtn", iconSize},
        {"ID-FS-changeTransColor", transparency},
        {"ID-FS-NewImage", newImage},
        {"ID-FS-DuplicateImage", duplicateImage},
        {"ID-FS-DeleteImage", deleteImage},
        {"ID-FS-help", help},
        {"ID-FS-About", about},
    };
    // Any id not in the table gives nullptr.
    return table.value(command, nullptr);
}

}  // namespace pix::ui::art
