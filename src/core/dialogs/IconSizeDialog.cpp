/*
 * Checks and applies an icon size chosen on a toolbar-movie face. showCurrentSize writes the
 * document size into the face's variables, and fsCommand routes the face's OK and cancel commands.
 * OK reads the face's choice, applies a preset at once, and applies a custom size only after
 * checkCustomSize passes it. doOK resizes, repaints, pushes an undo step and asks to be hidden.
 * opened clears hideRequested_, and doOK and cancel set it.
 */
#include "dialogs/IconSizeDialog.h"

#include "editor/Editor.h"
#include "canvas/NumberRules.h"
#include "io/FileMessages.h"
#include "ports/Dialogs.h"
#include "ports/ToolbarMovie.h"

namespace pix {

namespace {
constexpr int kSmallestSide = 4;
constexpr int kLargestSide = 256;
constexpr int kWidthMultiple = 4;
constexpr const char* kPresets[] = {"16", "24", "32", "48", "64"};
}  // namespace

CustomSizeCheck checkCustomSize(const std::string& widthText, const std::string& heightText) {
    // The width stays unrounded for the range checks, so width "3.6" fails as below 4, while
    // height "3.6" rounds to 4 and passes.
    const double width = numericValue(widthText);
    const int height = nearestEven(numericValue(heightText));
    if (width < kSmallestSide || height < kSmallestSide) return {std::nullopt, 35};
    if (width > kLargestSide || height > kLargestSide) return {std::nullopt, 36};
    const int roundedWidth = nearestEven(width);
    // Example: width "30" gives 30 % 4 = 2, so message 37; "32" passes.
    if (roundedWidth % kWidthMultiple != 0) return {std::nullopt, 37};
    return {CustomSize{roundedWidth, height}, 0};
}

void IconSizeDialog::showCurrentSize(ToolbarMovie& face) const {
    const std::string width = std::to_string(editor_.state.documentWidth);
    const std::string height = std::to_string(editor_.state.documentHeight);
    std::string choice = kCustomSizeChoice;
    for (const char* preset : kPresets)
        if (width == preset && height == preset) choice = preset;
    face.setVariable("_root.widthText", width);
    face.setVariable("_root.hightText", height);
    face.setVariable("_root.iconSize", choice);
}

void IconSizeDialog::fsCommand(const std::string& command, const ToolbarMovie& face) {
    // kSizeAlertCommand also falls through here and does nothing.
    if (command == kSizeOkCommand) ok(face);
    else if (command == kSizeCancelCommand) cancel();
}

void IconSizeDialog::ok(const ToolbarMovie& face) {
    const std::string choice = face.getVariable("_root.iconSize");
    for (const char* preset : kPresets) {
        if (choice == preset) {
            // Presets are square, so the same parsed side is used for both width and height.
            const int side = static_cast<int>(numericValue(preset));
            doOK(side, side);
            return;
        }
    }
    // A choice that is neither a preset nor custom does nothing and leaves the dialog shown.
    if (choice != kCustomSizeChoice) return;
    const CustomSizeCheck check = checkCustomSize(face.getVariable("_root.widthText"),
                                                  face.getVariable("_root.hightText"));
    if (!check.size) {
        // The text is looked up by the message number from the check, and the dialog stays shown.
        editor_.ports.dialogs.message(editor_.message(check.message), kMessageTitle, MessageButtons::Ok,
                                      MessageIcon::None);
        return;
    }
    doOK(check.size->width, check.size->height);
}

void IconSizeDialog::doOK(int width, int height) {
    // The resize and repaint come before undoPush, so one step is pushed for each applied OK.
    editor_.setDocumentSize(width, height);
    editor_.myPaint();
    editor_.undoPush();
    editor_.state.flgHide = true;
    editor_.refresh();
    hideRequested_ = true;
}

void IconSizeDialog::windowDestroyed() { editor_.ports.toolbar.setVariable("_root.hideall", "true"); }

void IconSizeDialog::cancel() {
    // Cancel leaves the document size untouched and sets the face's "_root.hideall" to "2", where
    // windowDestroyed sets it to "true".
    editor_.ports.toolbar.setVariable("_root.hideall", "2");
    editor_.state.flgHide = true;
    hideRequested_ = true;
}

}  // namespace pix
