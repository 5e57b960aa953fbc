/*
 * Two painting helpers shared by the bar's controls. Both save and restore the painter, so the
 * caller's pen, brush and render hints are left unchanged.
 */
#include "ui/BarLook.h"

#include <QPainter>
#include <QPainterPath>

namespace pix::ui::bar {

void paintBox(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border) {
    constexpr qreal kRadius = 5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Insetting by half a pixel puts the 1-pixel pen on pixel centres, which keeps the border
    // sharp and inside the rectangle.
    outline.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawPath(outline);
    painter.restore();
}

void paintFocusRing(QPainter& painter, const QRect& rect) {
    constexpr qreal kRadius = 4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look().focus, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2-pixel pen on a path inset by 2 covers pixels 1 to 3 in from the edge, just inside the
    // box's border.
    painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), kRadius, kRadius);
    painter.restore();
}

}  // namespace pix::ui::bar
