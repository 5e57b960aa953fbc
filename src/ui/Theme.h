#pragma once

class QApplication;

namespace pix::ui {

struct Look;

// Draws every window in `chosen` from now on: Fusion with the look's palette, tool tips
// included. Windows already shown repaint in it.
void applyLook(QApplication& app, const Look& chosen);

}  // namespace pix::ui
