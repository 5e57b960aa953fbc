#pragma once
#include <QString>

namespace pix::ui {

// The look of the dialogs, matching the main window in the light and the dark look.
QString fileDialogStyleSheet();

// A caption for a QLabel: the language files double "&" to show one.
QString labelCaption(const QString& text);

}  // namespace pix::ui
