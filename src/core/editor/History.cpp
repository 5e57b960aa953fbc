// The main window's side of the undo history: what a push takes and what undo restores.
#include "editor/Editor.h"

namespace pix {

// The canvas is committed first so the document takes its latest pixels. When the document's
// palette recoloured some pixel, the canvas reloads the picture and repaints. The result is only
// whether anything changed.
bool Editor::commitCanvas() {
    picReal.commit();
    const Document::Commit commit = document.commitPicture(picReal.committed(), state.transparentColor);
    if (commit.recoloured) {
        picReal.setPicture(document.picture(state.transparentColor));
        myPaint();
    }
    return commit.changed;
}

// Commits first so the recorded entry holds what the canvas shows, then updates the undo and redo
// buttons.
void Editor::undoPush() {
    commitCanvas();
    document.record();
    publishUndoAvailability();
}

void Editor::undoReset() {
    document.history().reset();
    publishUndoAvailability();
}

void Editor::showCurrentImage() {
    const IconImage& image = document.currentImage();
    // A size change is applied before the picture is set, so the surfaces already have the image's
    // size when it arrives.
    if (image.width() != state.documentWidth || image.height() != state.documentHeight) {
        setDocumentSize(image.width(), image.height());
        resizePix();
    }
    picReal.backColor = state.transparentColor;
    picReal.setPicture(document.picture(state.transparentColor));
    myPaint();
}

namespace {

// The document as an undo or redo left it, on the canvas.
void showRestored(Editor& editor, std::optional<DocumentState> restored) {
    // An undo or redo with nothing left returns no state and changes nothing.
    if (!restored) return;
    editor.document.restore(std::move(*restored));
    editor.showCurrentImage();
    editor.publishUndoAvailability();
    editor.refresh();
}

}  // namespace

void Editor::undo() { showRestored(*this, document.history().undo()); }

void Editor::redo() { showRestored(*this, document.history().redo()); }

void Editor::publishUndoAvailability() {
    const bool canUndo = document.history().canUndo();
    const bool canRedo = document.history().canRedo();
    model.undoButtonVisible = canUndo;
    enableSkinButt("_root.undodim", canUndo);
    model.redoButtonVisible = canRedo;
    enableSkinButt("_root.redodim", canRedo);
    // Copied into state so that editOption's undo and redo guards match the buttons.
    state.flgRedo = canRedo;
    state.flgUndo = canUndo;
}

}  // namespace pix
