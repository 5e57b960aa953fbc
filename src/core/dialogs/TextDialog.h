#pragma once
#include <string>

#include "canvas/Color.h"
#include "ports/TextRasterizer.h"

namespace pix {

class Dialogs;

// Form4, the text tool's dialog: one line of text, its font and its colour. It lives as
// long as the main window, so a font chosen once stays for the next use; each press of
// the text tool starts it afresh with the pressed button's colour.
class TextDialog {
public:
    explicit TextDialog(Dialogs& dialogs) : dialogs_(dialogs) {}

    // A press of the text tool: the text takes the colour of the pressed button's well.
    void begin(Color wellColor);
    // Font... came back with a choice; a cancelled font dialog changes nothing.
    void fontChosen(const FontSpec& font) { font_ = font; }
    // The colour button beside Font...: the colour chooser, a cancel changes nothing.
    void chooseColor();
    // OK, or Enter in the text box, with the text box's content.
    void ok(const std::string& text);
    void cancel();

    bool accepted() const { return accepted_; }
    const std::string& text() const { return text_; }
    const FontSpec& font() const { return font_; }
    Color color() const { return color_; }

private:
    Dialogs& dialogs_;
    FontSpec font_;
    Color color_ = kBlack;
    std::string text_;
    bool accepted_ = false;
};

}  // namespace pix
