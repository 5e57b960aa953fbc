#pragma once
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include "ui/Look.h"

class QPainter;

namespace pix::ui::art {

// Every drawing works on a 24 x 24 logical grid; the caller scales the painter.
constexpr int kIconSize = 24;

using Painter = void (*)(QPainter&);

// Null when the command has no drawing of that group.
Painter toolArt(const QString& command);
Painter commandArt(const QString& command);

// The accents shared by all drawings, readable on the light and the dark look; the strokes
// (look().ink, inkSoft, shade) follow the look.
inline const QColor kBlue{74, 163, 255};
inline const QColor kOrange{242, 170, 66};
inline const QColor kRed{236, 96, 90};
inline const QColor kGreen{96, 198, 112};
inline const QColor kYellow{246, 204, 72};

inline QPen roundPen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A drop hanging from its tip, the round part of radius r below it.
inline QPainterPath dropPath(QPointF tip, qreal r) {
    const QPointF centre(tip.x(), tip.y() + 2.2 * r);
    QPainterPath path(tip);
    path.lineTo(centre.x() + r, centre.y());
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, -180);
    path.closeSubpath();
    return path;
}

}  // namespace pix::ui::art
