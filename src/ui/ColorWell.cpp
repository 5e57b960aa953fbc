#include "ui/ColorWell.h"

#include <QMouseEvent>
#include <QPainter>

namespace pix::ui {

ColorWell::ColorWell(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
    setAccessibleName(accessibleName);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(32, 32);
}

void ColorWell::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 20, 20));
    painter.fillRect(rect().adjusted(2, 2, -2, -2), color_);
    painter.setPen(QColor(150, 150, 150));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorWell::mousePressEvent(QMouseEvent* event) { emit pressed(event->button()); }

void ColorWell::mouseMoveEvent(QMouseEvent*) { emit hovered(); }

}  // namespace pix::ui
