/*
 * Supplies a dialog style sheet written only in palette() references, so the dialogs take the
 * current palette's colours. It also supplies a helper that turns each doubled ampersand into one.
 */
#include "ui/FileDialogStyle.h"

namespace pix::ui {

QString fileDialogStyleSheet() {
    // In the palette's colours, so that the dialogs follow the look (ui/Theme.h).
    return "QDialog { background: palette(window); }"
           "QLabel, QRadioButton, QGroupBox { color: palette(window-text); }"
           "QGroupBox { border: 1px solid palette(mid); margin-top: 8px; padding: 6px; }"
           "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
           "QLineEdit { background: palette(base); color: palette(text); border: 1px solid palette(mid); }"
           "QPushButton { background: palette(button); color: palette(button-text); border: 1px solid palette(mid);"
           " padding: 4px 14px; }"
           "QPushButton:default { border-color: palette(highlight); }";
}

QString labelCaption(const QString& text) {
    QString caption = text;
    // Example: "Click && Drag" becomes "Click & Drag".
    return caption.replace("&&", "&");
}

}  // namespace pix::ui
