#pragma once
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

// "R=…, G=…, B=…, " then `valueWord` and the colour's number: the colour read-out.
std::string colorReadout(Color value, const std::string& valueWord);

}  // namespace pix
