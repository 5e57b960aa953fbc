#include "ui/FileDialogStyle.h"

namespace pix::ui {

QString fileDialogStyleSheet() {
    return "QDialog { background: rgb(46,47,48); }"
           "QLabel, QRadioButton, QGroupBox { color: white; }"
           "QGroupBox { border: 1px solid rgb(96,96,96); margin-top: 8px; padding: 6px; }"
           "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
           "QLineEdit { background: rgb(36,37,38); color: white; border: 1px solid rgb(96,96,96); }"
           "QPushButton { background: rgb(64,64,64); color: white; border: 1px solid rgb(110,110,110);"
           " padding: 4px 14px; }"
           "QPushButton:default { border-color: rgb(70,120,190); }";
}

QString labelCaption(const QString& text) {
    QString caption = text;
    return caption.replace("&&", "&");
}

}  // namespace pix::ui
