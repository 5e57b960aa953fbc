// The left, right and transparent colour wells and the change of the transparent colour.
#include "editor/Editor.h"
#include "ports/Dialogs.h"
#include "ports/ToolbarMovie.h"

namespace pix {

void Editor::paintWellPressed(bool leftWell) {
    // Opens the colour dialog with no starting colour; a cancelled dialog leaves both wells as
    // they were.
    const auto chosen = ports.dialogs.chooseColor(std::nullopt);
    if (!chosen) return;
    (leftWell ? model.leftColor : model.rightColor) = *chosen;
    refresh();
}

// Any button other than kLeftButton loads the transparent colour into the right well.
void Editor::transparentWellPressed(int button) {
    (button == kLeftButton ? model.leftColor : model.rightColor) = model.transparentWell;
    refresh();
}

void Editor::wellPointerMove(Color color) {
    model.colorText = colorReadout(color);
    refresh();
}

void Editor::changeTransparentColor() {
    const auto chosen = ports.dialogs.chooseColor(std::nullopt);
    if (!chosen) return;
    const Color c = *chosen;
    state.transparentColor = c;
    model.transparentWell = c;
    // Red sits in the low byte, then green, then blue: 197 + 197*256 + 197*65536 reads "(197, 197,
    // 197)". The same text goes to label5 and the toolbar's transRGB.
    const std::string text = "(" + std::to_string(c % 256) + ", " + std::to_string((c / 256) % 256) + ", " +
                             std::to_string(c / 65536) + ")";
    model.label5 = text;
    ports.toolbar.setVariable("_root.transRGB", text);
    refresh();
}

}  // namespace pix
