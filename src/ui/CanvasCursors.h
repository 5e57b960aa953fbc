#pragma once
#include <QCursor>

namespace pix::ui {

// The canvas cursors, chosen by the active tool:
// 0 drawing (pencil, hot spot at its tip), 1 eraser (hot spot at its corner),
// 2 thin crosshair (shapes and selection, hot spot in the centre),
// 3 arrow (kept for completeness, no tool uses it), 4 text I-beam, 5 the hand over a
// floating paste.
// Any other index gives the standard arrow.
QCursor canvasCursor(int index);

}  // namespace pix::ui
