#pragma once
#include <QColor>
#include <QRect>

#include "ui/Look.h"

class QPainter;

// The boxes of the command bar and the tool palette, drawn by the controls themselves in
// the colours of the look (ui/Look.h).
namespace pix::ui::bar {

// A control's rounded box: a one-pixel border of radius 5 around the fill.
void paintBox(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border);
// A two-pixel ring just inside a box's border, for the control that has the keyboard.
void paintFocusRing(QPainter& painter, const QRect& rect);

}  // namespace pix::ui::bar
