// The filters and transforms as commands: the region, the history and the refresh.
#include "editor/edit/EffectCommands.h"

#include "editor/Editor.h"
#include "editor/edit/PixelFilters.h"
#include "editor/edit/Transforms.h"
#include "ports/MainView.h"

namespace pix {

void EffectCommands::applyFilter(Filter filter) {
    Editor& e = editor_;
    EditorState& state = e.state;
    PictureSurface& picReal = e.picReal;
    const Image& before = picReal.committed();
    // A floating paste is no selection: without one the filter takes the whole image.
    const FilterRegion region = state.selection ? FilterRegion{state.selection->xDelLo, state.selection->xdelHi,
                                                               state.selection->yDelLo, state.selection->ydelHi}
                                                : wholeImage(before);
    // An image with alpha is filtered on premultiplied colour, its see-through pixels kept.
    const bool withAlpha = e.document.currentKeepsAlpha();
    const Color transparent = state.transparentColor;
    switch (filter) {
    case Filter::Blur:
        picReal.setPicture(withAlpha ? blurredWithAlpha(before, region, transparent) : blurred(before, region));
        break;
    case Filter::Sharpen:
        picReal.setPicture(withAlpha ? sharpenedWithAlpha(before, region, transparent)
                                     : sharpened(before, region, transparent));
        break;
    case Filter::Grey:
        picReal.setPicture(greyed(before, region, withAlpha ? std::optional(transparent) : std::nullopt));
        break;
    case Filter::Inverse: {
        Image inverted = before;
        invert(inverted, region, state.transparentColor);
        picReal.setPicture(inverted);
        break;
    }
    }
    e.undoPush();
    e.myPaint();
    // The selection stays, so a further filter, Copy or Cut acts on the same pixels.
    e.refresh();
    e.ports.view.focusCanvas();
}

void EffectCommands::applyTransform(Transform transform) {
    Editor& e = editor_;
    EditorState& state = e.state;
    PictureSurface& picReal = e.picReal;
    e.selectionCommands.hideSelection();
    picReal.commit();
    const Image& before = picReal.committed();
    Image after;
    switch (transform) {
    case Transform::FlipHorizontal: after = flippedHorizontally(before); break;
    case Transform::FlipVertical: after = flippedVertically(before); break;
    case Transform::RotateCounterClockwise: after = rotatedCounterClockwise(before); break;
    case Transform::RotateClockwise: after = rotatedClockwise(before); break;
    case Transform::ShiftUp: after = wrapShifted(before, 0, -1); break;
    case Transform::ShiftDown: after = wrapShifted(before, 0, 1); break;
    case Transform::ShiftLeft: after = wrapShifted(before, -1, 0); break;
    case Transform::ShiftRight: after = wrapShifted(before, 1, 0); break;
    }
    // A picture that is not square turns with its size.
    if (after.width != state.documentWidth || after.height != state.documentHeight) {
        e.setDocumentSize(after.width, after.height);
        e.resizePix();
    }
    picReal.setPicture(after);
    e.undoPush();
    e.myPaint();
    e.refresh();
}

}  // namespace pix
