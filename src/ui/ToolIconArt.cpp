/*
 * Draws the drawing tools' toolbar pictures in code, on a grid centred at (12, 12), with colours
 * from look() and the shared art constants. toolArt maps a command name to its function. The long
 * tools share turnDiagonal, and the filled shapes reuse the outline functions after setting a
 * brush.
 */
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "ui/IconArt.h"

namespace pix::ui::art {
namespace {

// Long items lie along the x axis and are turned so their working end points
// to the bottom-left, where a right-handed user expects it.
void turnDiagonal(QPainter& p) {
    // Rotating by -45 degrees turns +x toward the top right, so negative x, where each tip is
    // drawn, points to the bottom left.
    p.translate(12, 12);
    p.rotate(-45);
}

void pencil(QPainter& p) {
    turnDiagonal(p);
    p.setPen(QPen(look().shade, 1));
    p.setBrush(kYellow);
    p.drawRect(QRectF(-4.5, -3.5, 11, 7));
    p.setBrush(QColor(238, 128, 146));
    p.drawRect(QRectF(6.5, -3.5, 3.5, 7));
    p.setBrush(QColor(240, 216, 176));
    // The tip at (-10.5, 0) turns to about (-7.4, 7.4), then lands near (4.6, 19.4) after the move
    // to the centre.
    p.drawPolygon(QPolygonF({{-4.5, -3.5}, {-10.5, 0}, {-4.5, 3.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(look().shade);
    p.drawPolygon(QPolygonF({{-8.2, -1.35}, {-10.8, 0}, {-8.2, 1.35}}));
}

void eraser(QPainter& p) {
    p.setPen(roundPen(look().inkSoft, 1.5));
    p.drawLine(QPointF(4, 21), QPointF(20, 21));
    // The baseline is drawn in plain coordinates before the turn, and the eraser is lifted 1.5
    // units above it.
    p.translate(0, -1.5);
    turnDiagonal(p);
    p.setPen(QPen(look().shade, 1));
    p.setBrush(QColor(240, 128, 150));
    p.drawRoundedRect(QRectF(-9, -4.5, 9, 9), 1.5, 1.5);
    p.setBrush(look().ink);
    p.drawRoundedRect(QRectF(0, -4.5, 9, 9), 1.5, 1.5);
}

void line(QPainter& p) {
    p.setPen(roundPen(look().ink, 2));
    p.drawLine(QPointF(5.5, 18.5), QPointF(18.5, 5.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(2, 18, 4, 4));
    p.drawRect(QRectF(18, 2, 4, 4));
}

// Shared by both rectangles and both ellipses, so their shapes line up.
const QRectF kShapeBox(4, 6, 16, 12);

void rectangle(QPainter& p) {
    p.setPen(QPen(look().ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(kShapeBox);
}

void filledRectangle(QPainter& p) {
    // rectangle sets only the pen, so this brush carries through and fills the box.
    p.setBrush(kBlue);
    rectangle(p);
}

void ellipse(QPainter& p) {
    p.setPen(QPen(look().ink, 2));
    // The ellipse is grown 1 unit on each side, to 18 by 14.
    p.drawEllipse(kShapeBox.adjusted(-1, -1, 1, 1));
}

void filledEllipse(QPainter& p) {
    p.setBrush(kBlue);
    ellipse(p);
}

void fill(QPainter& p) {
    // save and restore keep the drop drawn at the end out of the bucket's rotation.
    p.save();
    p.translate(10.5, 12.5);
    p.rotate(-35);
    p.setPen(QPen(look().shade, 1));
    p.setBrush(look().ink);
    QPainterPath bucket;
    bucket.moveTo(-6, -4);
    bucket.lineTo(6, -4);
    bucket.lineTo(5, 6);
    bucket.quadTo(0, 8.5, -5, 6);
    bucket.closeSubpath();
    p.drawPath(bucket);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(-6, -6, 12, 4));
    p.setPen(roundPen(look().inkSoft, 1.3));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half circle: the handle
    // over the rim.
    p.drawArc(QRectF(-4.5, -10, 9, 9), 0, 180 * 16);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(dropPath(QPointF(19.5, 11), 2.3));
}

void pickColor(QPainter& p) {
    turnDiagonal(p);
    p.setPen(QPen(look().shade, 1));
    p.setBrush(look().ink);
    p.drawRoundedRect(QRectF(4.5, -3.5, 6.5, 7), 3, 3);
    p.setBrush(look().inkSoft);
    p.drawRect(QRectF(2.5, -4, 2, 8));
    p.setBrush(QColor(226, 228, 232, 200));
    p.drawRect(QRectF(-8, -1.8, 10.5, 3.6));
    p.setBrush(kBlue);
    p.drawRect(QRectF(-8, -1.8, 5, 3.6));
    p.drawPolygon(QPolygonF({{-8, -1.8}, {-11, 0}, {-8, 1.8}}));
}

void changeColor(QPainter& p) {
    p.setPen(QPen(look().shade, 1));
    p.setBrush(kRed);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setBrush(kBlue);
    p.drawRect(QRectF(10.5, 10.5, 11, 11));
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(look().ink, 1.6));
    QPainterPath there(QPointF(16, 4));
    there.quadTo(19.5, 4, 19.5, 7.5);
    QPainterPath back(QPointF(8, 20));
    back.quadTo(4.5, 20, 4.5, 16.5);
    p.drawPath(there);
    p.drawPath(back);
    p.setPen(Qt::NoPen);
    p.setBrush(look().ink);
    // Arrowheads at the curves' ends: one points down into the blue square, the other up into the
    // red one.
    p.drawPolygon(QPolygonF({{17, 7}, {22, 7}, {19.5, 10.5}}));
    p.drawPolygon(QPolygonF({{2, 17}, {7, 17}, {4.5, 13.5}}));
}

void select(QPainter& p) {
    QPen dashes(look().ink, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash and gap lengths count in pen widths, so at width 2 the dashes are 3 units long and the
    // gaps 2.
    dashes.setDashPattern({1.5, 1});
    p.setPen(dashes);
    p.drawRect(QRectF(4, 5, 16, 14));
    p.setPen(Qt::NoPen);
    // The translucent fill sits 1 unit inside the outline's centre line.
    p.setBrush(QColor(74, 163, 255, 70));
    p.drawRect(QRectF(5, 6, 14, 12));
}

void text(QPainter& p) {
    QPainterPath letter;
    // Odd-even filling turns the inner triangle into a hole in the letter.
    letter.setFillRule(Qt::OddEvenFill);
    letter.addPolygon(QPolygonF({{3.5, 21}, {10.3, 3}, {13.7, 3}, {20.5, 21}, {17, 21},
                                 {15.4, 16.6}, {8.6, 16.6}, {7, 21}}));
    letter.closeSubpath();
    letter.addPolygon(QPolygonF({{9.7, 13.6}, {14.3, 13.6}, {12, 7.2}}));
    letter.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(look().ink);
    p.drawPath(letter);
}

}  // namespace

Painter toolArt(const QString& command) {
    // Built once, on the first call.
    static const QHash<QString, Painter> table{
        {"ID-FS-Pencil", pencil},
        {"ID-FS-Eraser", eraser},
        {"ID-FS-Line", line},
        {"ID-FS-Rectangle", rectangle},
        {"ID-FS-FilledRectangle", filledRectangle},
        {"ID-FS-Ellipse", ellipse},
        {"ID-FS-FilledEllipse", filledEllipse},
        {"ID-FS-Fill", fill},
        {"ID-FS-PickColor", pickColor},
        {"ID-FS-ChangeColor", changeColor},
        {"ID-FS-Select", select},
        {"ID-FS-Text", text},
    };
    // An unknown command gives nullptr.
    return table.value(command, nullptr);
}

}  // namespace pix::ui::art
