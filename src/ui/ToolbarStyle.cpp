/*
 * Returns one Qt style sheet for the toolbar's dark look. The #commandBar, #toolPalette and
 * #separator selectors match object names set by the toolbar code. The QToolButton states cover
 * hovering, pressing, the checked active tool and dimmed buttons.
 */
#include "ui/ToolbarStyle.h"

namespace pix::ui {

QString toolbarStyleSheet() {
    // Rules of equal specificity are decided by order, so a checked or disabled button that is
    // also hovered keeps its checked or disabled colours, because those rules come after :hover.
    return QStringLiteral(
        "#commandBar, #toolPalette { background: rgb(46, 47, 48); }"
        "QToolButton { background: rgb(64, 64, 64); color: rgb(226, 228, 232);"
        " border: 1px solid rgb(56, 57, 58); border-radius: 5px; padding: 4px; }"
        "QToolButton:hover { background: rgb(82, 83, 86); border-color: rgb(106, 108, 112); }"
        "QToolButton:pressed { background: rgb(36, 37, 38); }"
        "QToolButton:checked { background: rgb(34, 72, 110); border-color: rgb(74, 163, 255); }"
        "QToolButton:disabled { background: rgb(54, 55, 56); border-color: rgb(54, 55, 56);"
        " color: rgb(112, 114, 118); }"
        "#separator { background: rgb(78, 79, 82); }"
        "QLabel { color: rgb(160, 164, 172); }"
        "QComboBox { background: rgb(64, 64, 64); color: rgb(226, 228, 232);"
        " border: 1px solid rgb(56, 57, 58); border-radius: 5px; padding: 3px 6px; }"
        "QComboBox:hover { border-color: rgb(106, 108, 112); }"
        "QComboBox::drop-down { border: none; width: 20px; }"
        "QComboBox QAbstractItemView { background: rgb(56, 57, 58); color: rgb(226, 228, 232);"
        " border: 1px solid rgb(80, 81, 84); selection-background-color: rgb(34, 72, 110); }"
        "QToolTip { background: rgb(30, 31, 32); color: rgb(226, 228, 232);"
        " border: 1px solid rgb(80, 81, 84); }");
}

}  // namespace pix::ui
