#pragma once
#include <QColor>

namespace pix::ui {

// Every colour the windows draw with besides the pictures themselves, light or dark.
struct Look {
    bool dark = true;
    // The windows' palette.
    QColor window, panel, base, text, disabledText, toolTipBase, toolTipText, toolTipFrame, highlight,
        highlightedText, link;
    // The command bar and the tool palette, drawn by the controls themselves.
    QColor barFill, barBorder, hoverFill, hoverBorder, pressedFill, checkedFill, checkedBorder, disabledFill,
        barText, barDisabledText, separator, caption, listFill;
    // The keyboard focus: a ring inside the border of the control that has it.
    QColor focus;
    // The strokes of the toolbar's drawings, the softer ones and the shading inside them.
    QColor ink, inkSoft, shade;
    // The main window's read-outs and the transparent colour's caption.
    QColor positionFill, colorFill, readoutText, noteText;
};

const Look& darkLook();
const Look& lightLook();

// The look the windows are drawn in now; dark until another is chosen.
const Look& look();
void setLook(const Look& chosen);

}  // namespace pix::ui
