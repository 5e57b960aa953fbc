#pragma once
#include <QColor>
#include <QRect>

class QPainter;

// The dark look of the command bar and the tool palette, drawn by the controls themselves.
namespace pix::ui::bar {

inline const QColor kFill{64, 64, 64};
inline const QColor kBorder{56, 57, 58};
inline const QColor kHoverFill{82, 83, 86};
inline const QColor kHoverBorder{106, 108, 112};
inline const QColor kPressedFill{36, 37, 38};
inline const QColor kCheckedFill{34, 72, 110};
inline const QColor kCheckedBorder{74, 163, 255};
inline const QColor kDisabledFill{54, 55, 56};
inline const QColor kText{226, 228, 232};
inline const QColor kDisabledText{112, 114, 118};
inline const QColor kSeparator{78, 79, 82};
inline const QColor kCaption{160, 164, 172};
inline const QColor kListFill{56, 57, 58};
// The keyboard focus: a ring inside the border of the control that has it.
inline const QColor kFocus{74, 163, 255};

// A control's rounded box: a one-pixel border of radius 5 around the fill.
void paintBox(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border);
// A two-pixel ring just inside a box's border, for the control that has the keyboard.
void paintFocusRing(QPainter& painter, const QRect& rect);

}  // namespace pix::ui::bar
