// What the window shows of the core state, derived afresh before every redraw.
#include "Editor.h"

namespace pix {

void Editor::publishState() {
    const bool selection = model.marquee.visible;
    model.editEnabled[kEditUndo] = history.canUndo();
    model.editEnabled[kEditRedo] = history.canRedo();
    for (int option : {kEditCut, kEditCopy, kEditDelete, kEditCancelSelect}) model.editEnabled[option] = selection;
    for (int option : {kEditPaste, kEditClearClipboard}) model.editEnabled[option] = clipboardHasBitmap_;
    model.activeTool = activeToolCommand(state.tools);
}

}  // namespace pix
