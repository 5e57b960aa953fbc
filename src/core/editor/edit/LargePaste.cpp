/*
 * Fits an oversized clipboard picture by running the large-picture import in Paste mode against
 * the current document size and the current image's alpha setting.
 */
#include "editor/edit/LargePaste.h"

#include "editor/Editor.h"
#include "dialogs/LargePictureImport.h"

namespace pix {

std::optional<Image> fitLargePaste(Editor& editor, const Image& picture) {
    return runLargePictureImport(editor, picture, editor.state.documentWidth, editor.state.documentHeight,
                                 ImportMode::Paste, editor.document.currentKeepsAlpha());
}

}  // namespace pix
