// The two dialog windows of the save workflows.
#include "ui/HotspotEditorWindow.h"
#include "ui/QtDialogs.h"
#include "ui/SaveDepthDialogWindow.h"

namespace pix::ui {

void QtDialogs::showSaveDepthDialog(SaveDepthDialog& dialog) {
    SaveDepthDialogWindow window(dialog, languageFile_, parent_);
    window.exec();
}

void QtDialogs::showHotspotEditor(HotspotEditor& editor) {
    HotspotEditorWindow window(editor, languageFile_, parent_);
    window.exec();
}

}  // namespace pix::ui
