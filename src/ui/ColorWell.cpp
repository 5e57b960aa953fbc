/*
 * Paints a fixed 32 by 32 colour swatch and turns pointer presses, pointer moves and Space or
 * Enter into the pressed and hovered signals. setColor stores the colour and repaints only on a
 * change. paintEvent draws the swatch over a checkerboard when the colour has alpha, and draws a
 * focus ring instead of the grey frame while the well has focus.
 */
#include "ui/ColorWell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/BarLook.h"

namespace pix::ui {

ColorWell::ColorWell(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
    setAccessibleName(accessibleName);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(32, 32);
    setFocusPolicy(Qt::TabFocus);
}

void ColorWell::setColor(const QColor& color) {
    // An equal colour returns early, so setting the same colour again schedules no repaint.
    if (color == color_) return;
    color_ = color;
    update();
}

namespace {

// A colour with alpha shows over light and dark squares, as the canvas shows it.
void fillSwatch(QPainter& painter, const QRect& area, const QColor& color) {
    if (color.alpha() < 255) {
        constexpr int kCheck = 4;
        // Squares are 4 pixels, counted from the area's top-left corner, and parity picks grey or
        // white. Each square is clipped to the area. With the unfocused 28 pixel area at 2,
        // squares start at 2, 6 and so on up to 26, and the last one ends exactly at 29.
        for (int y = area.top(); y <= area.bottom(); y += kCheck)
            for (int x = area.left(); x <= area.right(); x += kCheck)
                painter.fillRect(QRect(x, y, kCheck, kCheck).intersected(area),
                                 ((x - area.left()) / kCheck + (y - area.top()) / kCheck) % 2 ? QColor(204, 204, 204)
                                                                                              : QColor(Qt::white));
    }
    painter.fillRect(area, color);
}

}  // namespace

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 20, 20));
    if (hasFocus()) {
        // A ring in the focus colour with a dark line inside, so it shows on any swatch.
        fillSwatch(painter, rect().adjusted(4, 4, -4, -4), color_);
        painter.setPen(QPen(look().focus, 2));
        // The 2 pixel pen is centred on a rectangle inset by 1, so it covers the outer 2 pixels.
        // The swatch starts at 4, which leaves pixels 2 and 3 of the dark background as the inner
        // line.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        return;
    }
    fillSwatch(painter, rect().adjusted(2, 2, -2, -2), color_);
    painter.setPen(QColor(150, 150, 150));
    // With an integer rectangle, drawRect reaches one pixel further right and down, so the -1
    // keeps the frame inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorWell::mousePressEvent(QMouseEvent* event) { emit pressed(event->button()); }

void ColorWell::mouseMoveEvent(QMouseEvent*) { emit hovered(); }

void ColorWell::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The keypad modifier is masked out so keypad Enter also counts. Any other modifier sends the
    // key on to QWidget.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // An auto-repeat is consumed but does not signal, so holding the key down gives a single
        // press.
        if (!event->isAutoRepeat()) emit pressed(Qt::LeftButton);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace pix::ui
