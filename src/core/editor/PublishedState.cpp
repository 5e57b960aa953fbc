// What the window shows of the core state, derived afresh before every redraw.
#include "editor/Editor.h"

namespace pix {

void Editor::publishState() {
    // Cut, Copy and Delete need a selection; the marquee also frames a floating paste, which
    // is none.
    const bool selection = selectionCommands.selectionShown();
    model.editEnabled[kEditUndo] = document.history().canUndo();
    model.editEnabled[kEditRedo] = document.history().canRedo();
    for (int option : {kEditCut, kEditCopy, kEditDelete}) model.editEnabled[option] = selection;
    // Cancel Select ends a selection, or hides the frame of a floating paste.
    model.editEnabled[kEditCancelSelect] = selection || state.tools.okToMove;
    for (int option : {kEditPaste, kEditClearClipboard}) model.editEnabled[option] = clipboardHasBitmap_;
    model.activeTool = activeToolCommand(state.tools);
    model.imageCount = document.imageCount();
    model.currentImage = document.currentIndex();
    // The toolbar's selection buttons follow the same states: a transform that ends the
    // selection must not leave Cut looking ready.
    enableSkinButt("_root.cutdim", selection);
    enableSkinButt("_root.copydim", selection);
    enableSkinButt("_root.removedim", selection);
    enableSkinButt("_root.pastedim", clipboardHasBitmap_);
    enableSkinButt("_root.deleteimagedim", imageCommands.canRemove());
}

}  // namespace pix
