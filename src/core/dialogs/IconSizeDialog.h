#pragma once
#include <optional>
#include <string>

namespace pix {

class Editor;
class ToolbarMovie;

// The dialog's face sends these; its variables "_root.iconSize" ("16" ... "64", or "1" for
// a custom size), "_root.widthText" and "_root.hightText" hold the user's choice.
inline constexpr const char* kSizeOkCommand = "ID-FS-okiconSize";
inline constexpr const char* kSizeCancelCommand = "ID-FS-cancelSize";
inline constexpr const char* kSizeAlertCommand = "ID-FS-okAlert";
inline constexpr const char* kCustomSizeChoice = "1";

struct CustomSize {
    int width = 0;
    int height = 0;
};

// A custom size as typed, checked in order: a side below 4 is message 35, above 256
// message 36, a width (rounded, halves to even) that is not a multiple of 4 message 37.
// The height is rounded at once, the width only after the range checks.
struct CustomSizeCheck {
    std::optional<CustomSize> size;
    int message = 0;
};
CustomSizeCheck checkCustomSize(const std::string& widthText, const std::string& heightText);

// The icon size dialog: it reads the choice back from its face when OK arrives, applies
// it to the document as one undoable step, and asks to be hidden. It outlives every
// showing so that the face keeps its state.
class IconSizeDialog {
public:
    explicit IconSizeDialog(Editor& editor) : editor_(editor) {}

    // Called by the window each time it is shown.
    void opened() { hideRequested_ = false; }
    // Sets the face to the document's size as the dialog opens: the preset that matches it,
    // else a custom width and height.
    void showCurrentSize(ToolbarMovie& face) const;
    // Called when the dialog's window is destroyed at exit.
    void windowDestroyed();
    // A command string from the face; other strings are ignored.
    void fsCommand(const std::string& command, const ToolbarMovie& face);
    // The window hides itself once this is set (after an applied OK or a Cancel).
    bool hideRequested() const { return hideRequested_; }

    // Applies the size already checked.
    void doOK(int width, int height);

private:
    void ok(const ToolbarMovie& face);
    void cancel();

    Editor& editor_;
    bool hideRequested_ = false;
};

}  // namespace pix
