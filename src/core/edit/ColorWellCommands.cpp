// The left, right and transparent colour wells and the change of the transparent colour.
#include "edit/ColorWellCommands.h"

#include "editor/Editor.h"
#include "ports/Dialogs.h"
#include "ports/ToolbarMovie.h"

namespace pix {

// Red is the lowest byte of the packed number (v % 256), green the next (v / 256 % 256), and blue
// is v / 65536. For example, 65280 reads "R=0, G=255, B=0, " followed by the value word and 65280.
std::string colorReadout(Color v, const std::string& valueWord) {
    return "R=" + std::to_string(v % 256) + ", G=" + std::to_string((v / 256) % 256) +
           ", B=" + std::to_string(v / 65536) + ", " + valueWord + std::to_string(v);
}

void ColorWellCommands::paintWellPressed(bool leftWell) {
    Editor& e = editor_;
    // If the dialog is cancelled (an empty optional), the wells are left alone and no refresh
    // happens.
    const auto chosen = e.ports.dialogs.chooseColor(std::nullopt);
    if (!chosen) return;
    (leftWell ? e.model.leftColor : e.model.rightColor) = *chosen;
    e.refresh();
}

void ColorWellCommands::transparentWellPressed(int button) {
    Editor& e = editor_;
    (button == kLeftButton ? e.model.leftColor : e.model.rightColor) = e.model.transparentWell;
    e.refresh();
}

void ColorWellCommands::wellPointerMove(Color color) {
    Editor& e = editor_;
    e.model.colorText = colorReadout(color, e.message(38));
    e.refresh();
}

void ColorWellCommands::changeTransparentColor() {
    Editor& e = editor_;
    const auto chosen = e.ports.dialogs.chooseColor(std::nullopt);
    if (!chosen) return;
    const Color c = *chosen;
    e.state.transparentColor = c;
    e.model.transparentWell = c;
    // The components are split the same way as in colorReadout. For example, 255 becomes "(255, 0,
    // 0)". The caption and the toolbar variable get the same text.
    const std::string text = "(" + std::to_string(c % 256) + ", " + std::to_string((c / 256) % 256) + ", " +
                             std::to_string(c / 65536) + ")";
    e.model.label5 = text;
    e.ports.toolbar.setVariable("_root.transRGB", text);
    e.refresh();
}

}  // namespace pix
