#include "ui/BarLook.h"

#include <QPainter>
#include <QPainterPath>

namespace pix::ui::bar {

void paintBox(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border) {
    constexpr qreal kRadius = 5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawPath(outline);
    painter.restore();
}

}  // namespace pix::ui::bar
