/*
 * Sets a window's title and its control texts from the window's own section of a language file.
 * The title is read under the window's name and defaults to that name; each control is read under
 * windowTextKey and defaults to empty.
 */
#include "settings/WindowTexts.h"

#include "settings/LanguagePack.h"

namespace pix {

std::string windowTextKey(const WindowControl& control) {
    // For example, "Option" with index 2 gives "Option_2", and index -1 gives "Option".
    return control.index >= 0 ? control.name + "_" + std::to_string(control.index) : control.name;
}

void applyWindowTexts(const WindowTexts& window, const std::string& languageFile) {
    const ProfileFile file = languageTexts(languageFile);
    if (window.setTitle) window.setTitle(file.read(window.name, window.name, window.name));
    for (const WindowControl& control : window.controls) {
        if (control.kind == ControlKind::Other || !control.setText) continue;
        control.setText(file.read(window.name, windowTextKey(control), ""));
    }
}

}  // namespace pix
