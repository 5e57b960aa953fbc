/*
 * Runs the large-picture import dialog through the dialogs port, seeded with the document size,
 * the transparent colour and label5's text. It returns the dialog's result only when the user
 * accepts, and nullopt otherwise.
 */
#include "editor/Editor.h"
#include "dialogs/LargePictureImport.h"
#include "ports/Dialogs.h"

namespace pix {

std::optional<Image> runLargePictureImport(Editor& editor, Image picture, int documentWidth, int documentHeight,
                                           ImportMode mode, bool keepsAlpha) {
    LargePictureImport import(editor.ports.dialogs, editor.messages, std::move(picture), documentWidth,
                              documentHeight, editor.state.transparentColor, mode, editor.model.label5, keepsAlpha);
    editor.ports.dialogs.showLargePictureImport(import);
    if (!import.accepted()) return std::nullopt;
    return import.result();
}

}  // namespace pix
