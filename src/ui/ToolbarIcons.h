#pragma once
#include <QIcon>
#include <QString>

namespace pix::ui {

// The icon of a toolbar command, drawn in code each time it is shown, at the size it is
// shown (24 x 24, twice that on dense screens), with a dimmed look for the disabled state.
// Null for a command that has no button.
QIcon toolbarIcon(const QString& command);

// A brush width entry: a square as wide as the brush it stands for.
QIcon brushWidthIcon(int width);

}  // namespace pix::ui
