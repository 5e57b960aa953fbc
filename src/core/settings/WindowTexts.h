#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pix {

// The kinds of control whose caption or text comes from the language file; Other is left alone.
enum class ControlKind { Label, Frame, CommandButton, TextBox, MenuItem, CheckBox, OptionButton, Other };

struct WindowControl {
    std::string name;
    int index = -1;  // position in an indexed group, -1 for a single control
    ControlKind kind = ControlKind::Other;
    std::function<void(const std::string&)> setText;
};

// A window as the language file sees it; the window layer fills in the setters.
struct WindowTexts {
    std::string name;
    std::function<void(const std::string&)> setTitle;
    std::vector<WindowControl> controls;
};

// The key a control is read under: its name, or name + "_" + index in an indexed group.
std::string windowTextKey(const WindowControl& control);

// Retitles the window from its own section and sets every taking-part control, in order;
// a control without a key gets English.ini's text beside the file (languageTexts), and
// the empty text only when that has none either.
void applyWindowTexts(const WindowTexts& window, const std::string& languageFile);

}  // namespace pix
