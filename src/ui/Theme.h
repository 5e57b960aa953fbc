#pragma once

class QApplication;

namespace pix::ui {

// The dark look of every window: background RGB(46,47,48), panels RGB(64,64,64), white text.
void applyDarkTheme(QApplication& app);

}  // namespace pix::ui
