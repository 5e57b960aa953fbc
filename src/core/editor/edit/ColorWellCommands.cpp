// The left, right and transparent colour wells and the change of the transparent colour.
#include "editor/edit/ColorWellCommands.h"

#include "editor/Editor.h"
#include "ports/Dialogs.h"
#include "ports/ToolbarMovie.h"

namespace pix {

std::string colorReadout(Color v, const std::string& valueWord, std::optional<Color> seeThrough) {
    // Outside any pixel the readout keeps its old figures for -1.
    if (v == kNoColor) return "R=-1, G=0, B=0, " + valueWord + "-1";
    const bool withAlpha = seeThrough || alphaOf(v) < 255;
    const int alpha = v == seeThrough ? 0 : alphaOf(v);
    return "R=" + std::to_string(redOf(v)) + ", G=" + std::to_string(greenOf(v)) + ", B=" + std::to_string(blueOf(v)) +
           (withAlpha ? ", A=" + std::to_string(alpha) : std::string()) + ", " + valueWord +
           std::to_string(opaque(v));
}

void ColorWellCommands::paintWellPressed(bool leftWell) {
    Editor& e = editor_;
    // The dialog starts at the well's colour and alpha, so a change of either keeps the other.
    Color& well = leftWell ? e.model.leftColor : e.model.rightColor;
    const auto chosen = e.ports.dialogs.chooseColor(well, true);
    if (!chosen) return;
    well = *chosen;
    e.refresh();
}

void ColorWellCommands::transparentWellPressed(int button) {
    Editor& e = editor_;
    (button == kLeftButton ? e.model.leftColor : e.model.rightColor) = e.model.transparentWell;
    e.refresh();
}

void ColorWellCommands::wellPointerMove(Color color) {
    Editor& e = editor_;
    e.model.colorText = colorReadout(color, e.message(38), e.picContainer.seeThrough());
    e.refresh();
}

void ColorWellCommands::changeTransparentColor() {
    Editor& e = editor_;
    const auto chosen = e.ports.dialogs.chooseColor(e.state.transparentColor, false);
    if (!chosen) return;
    const Color c = opaque(*chosen);
    e.state.transparentColor = c;
    e.model.transparentWell = c;
    const std::string text =
        "(" + std::to_string(redOf(c)) + ", " + std::to_string(greenOf(c)) + ", " + std::to_string(blueOf(c)) + ")";
    e.model.label5 = text;
    e.ports.toolbar.setVariable("_root.transRGB", text);
    e.refresh();
}

}  // namespace pix
