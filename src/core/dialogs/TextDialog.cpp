/*
 * Holds the text tool's dialog between uses: begin resets the text and acceptance and takes the
 * well's colour, while the font is kept.
 */
#include "dialogs/TextDialog.h"

#include "ports/Dialogs.h"

namespace pix {

void TextDialog::begin(Color wellColor) {
    color_ = wellColor;
    text_.clear();
    accepted_ = false;
}

void TextDialog::chooseColor() {
    if (const auto chosen = dialogs_.chooseColor(color_, true)) color_ = *chosen;
}

void TextDialog::ok(const std::string& text) {
    text_ = text;
    accepted_ = true;
}

void TextDialog::cancel() {
    text_.clear();
    accepted_ = false;
}

}  // namespace pix
