// The main window's side of the undo history: what a push takes and what undo restores.
#include "Editor.h"

namespace pix {

void Editor::undoPush() {
    // The work surface is committed first, so committed() holds every change drawn so far when it
    // is recorded.
    picReal.commit();
    history.push(picReal.committed(), state.documentWidth, state.documentHeight);
    publishUndoAvailability();
}

void Editor::undoReset() {
    history.reset();
    publishUndoAvailability();
}

namespace {

void restoreSnapshot(Editor& editor, const UndoHistory::Snapshot& snapshot) {
    EditorState& state = editor.state;
    // The size is changed and the surface rescaled only when the snapshot's size differs from the
    // document's. Only then is the stored picture put back.
    if (snapshot.width != state.documentWidth || snapshot.height != state.documentHeight) {
        editor.setDocumentSize(snapshot.width, snapshot.height);
        editor.resizePix();
    }
    editor.picReal.setPicture(snapshot.picture);
    editor.myPaint();
}

}  // namespace

void Editor::undo() {
    if (const auto snapshot = history.undo()) {
        restoreSnapshot(*this, *snapshot);
        publishUndoAvailability();
        refresh();
    }
}

void Editor::redo() {
    if (const auto snapshot = history.redo()) {
        restoreSnapshot(*this, *snapshot);
        publishUndoAvailability();
        refresh();
    }
}

// The model flags, the dim skin buttons and the state flags all follow canUndo and canRedo. Every
// path that changes the history ends here, so they stay in step.
void Editor::publishUndoAvailability() {
    const bool canUndo = history.canUndo();
    const bool canRedo = history.canRedo();
    model.undoButtonVisible = canUndo;
    enableSkinButt("_root.undodim", canUndo);
    model.redoButtonVisible = canRedo;
    enableSkinButt("_root.redodim", canRedo);
    state.flgRedo = canRedo;
    state.flgUndo = canUndo;
}

}  // namespace pix
