#pragma once
#include <optional>
#include <string>

#include "canvas/Color.h"

namespace pix {

class Editor;

// The left, right and transparent colour wells and the change of the transparent colour.
class ColorWellCommands {
public:
    explicit ColorWellCommands(Editor& editor) : editor_(editor) {}

    void paintWellPressed(bool leftWell);
    void transparentWellPressed(int button);
    void wellPointerMove(Color color);
    void changeTransparentColor();

private:
    Editor& editor_;
};

// "R=…, G=…, B=…, " then `valueWord` and the colour's 24-bit number: the colour read-out.
// With "A=…" after B when the colour has alpha or the image does: `seeThrough` is the
// transparent colour of an image with alpha (its pixels read A=0), nullopt below 32 bits.
std::string colorReadout(Color value, const std::string& valueWord, std::optional<Color> seeThrough);

}  // namespace pix
