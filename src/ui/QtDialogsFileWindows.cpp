// The dialog windows of the save workflows and the text tool.
#include "ui/HotspotEditorWindow.h"
#include "ui/QtDialogs.h"
#include "ui/SaveDepthDialogWindow.h"
#include "ui/TextDialogWindow.h"

namespace pix::ui {

void QtDialogs::showSaveDepthDialog(SaveDepthDialog& dialog) {
    SaveDepthDialogWindow window(dialog, languageFile_, parent_);
    window.exec();
}

void QtDialogs::showHotspotEditor(HotspotEditor& editor) {
    HotspotEditorWindow window(editor, languageFile_, parent_);
    window.exec();
}

void QtDialogs::showTextDialog(TextDialog& dialog) {
    if (!textWindow_) textWindow_ = new TextDialogWindow(languageFile_, parent_);
    textWindow_->run(dialog);
}

}  // namespace pix::ui
