/*
 * Handles a pasted picture that is larger than the document. The user is shown the picture's size
 * against the document's, and the paste is refused: fitLargePaste always returns nullopt, so its
 * caller abandons the paste.
 */
#include "edit/LargePaste.h"

#include "Editor.h"
#include "ports/Dialogs.h"

namespace pix {

std::optional<Image> fitLargePaste(Editor& editor, const Image& picture) {
    const EditorState& s = editor.state;
    editor.ports.dialogs.message(editor.message(39) + " (" + std::to_string(picture.width) + " x " +
                                     std::to_string(picture.height) + " > " + std::to_string(s.documentWidth) +
                                     " x " + std::to_string(s.documentHeight) + ")",
                                 "Pixalon", MessageButtons::Ok, MessageIcon::Information);
    return std::nullopt;
}

}  // namespace pix
