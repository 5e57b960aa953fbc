#pragma once
#include <QString>

namespace pix::ui {

// The dark look of the Save As depth and hotspot dialogs, matching the main window.
QString fileDialogStyleSheet();

// A caption for a QLabel: the language files double "&" to show one.
QString labelCaption(const QString& text);

}  // namespace pix::ui
