/*
 * Implements the Image menu commands on the editor's document. Each change first settles the
 * canvas through commitCanvas, so pending pixel edits reach the current image as an undo step of
 * their own before the image list is touched. It then edits the document and calls show, which
 * drops the selection, shows the current image and publishes undo availability. Finally it pushes
 * one undo step. Selecting another image settles and shows but pushes no step of its own.
 */
#include "editor/edit/ImageCommands.h"

#include "editor/Editor.h"
#include "formats/ico/DepthChange.h"
#include "document/Resample.h"
#include "ports/Dialogs.h"

namespace pix {

void ImageCommands::settle() {
    // An undo step is pushed only when commitCanvas reports that the canvas had changes to commit.
    if (editor_.commitCanvas()) editor_.undoPush();
}

void ImageCommands::show() {
    // The selection and a floating paste belong to the image they were made on.
    editor_.selectionCommands.documentSizeChanged();
    editor_.showCurrentImage();
    editor_.publishUndoAvailability();
    editor_.refresh();
}

void ImageCommands::select(int index) {
    Document& document = editor_.document;
    // Out-of-range indices and the current index return before settle, so next on the last image
    // or previous on the first commits nothing.
    if (index < 0 || index >= document.imageCount() || index == document.currentIndex()) return;
    settle();
    document.setCurrent(index);
    show();
}

void ImageCommands::next() { select(editor_.document.currentIndex() + 1); }

void ImageCommands::previous() { select(editor_.document.currentIndex() - 1); }

void ImageCommands::add(IconImage image) {
    Document& document = editor_.document;
    // The new image is inserted just after the current one.
    document.insertImage(document.currentIndex() + 1, std::move(image));
    show();
    // The undo step is pushed after show, so it records the document with the added image in
    // place.
    editor_.undoPush();
    editor_.refresh();
}

void ImageCommands::newImage() {
    settle();
    const IconImage& current = editor_.document.currentImage();
    const auto format = editor_.ports.dialogs.chooseNewImage({current.width(), current.height(), current.depth()});
    // A cancelled dialog, or a size or depth that IconImage rejects, adds nothing; settle has
    // already run, so canvas edits stay committed.
    if (!format || !IconImage::validSize(format->width, format->height) || !IconImage::validDepth(format->depth))
        return;
    // The current image's pixels are resampled to the chosen size and held at 32 bits here;
    // withDepth then brings them to the chosen depth.
    IconImage image(resampled(current.pixels(), format->width, format->height), 32);
    // Scales a hotspot coordinate to the new side, held below it: x 16 of width 32 into 48 gives
    // 16*48/32 = 24; a spot at 32 into 16 gives 16 and is held to 15.
    const auto place = [](int spot, int from, int side) { return std::min(spot * side / from, side - 1); };
    image.hotspot = {place(current.hotspot.x, current.width(), format->width),
                     place(current.hotspot.y, current.height(), format->height)};
    IconImage atDepth = withDepth(image, format->depth);
    // Storage is set to the default for the chosen size and depth.
    atDepth.setStorage(IconImage::defaultStorage(format->width, format->height, format->depth));
    add(std::move(atDepth));
}

void ImageCommands::duplicate() {
    settle();
    // The copy is taken after settle, so it carries the canvas's latest pixels.
    add(editor_.document.currentImage());
}

bool ImageCommands::canRemove() const { return editor_.document.imageCount() > 1; }

void ImageCommands::remove() {
    if (!canRemove()) return;
    settle();
    Document& document = editor_.document;
    document.removeImage(document.currentIndex());
    show();
    editor_.undoPush();
    editor_.refresh();
}

void ImageCommands::moveUp() { moveBy(-1); }
void ImageCommands::moveDown() { moveBy(1); }

void ImageCommands::moveBy(int places) {
    Document& document = editor_.document;
    const int from = document.currentIndex();
    const int to = from + places;
    // Moving past either end returns before settle and changes nothing.
    if (to < 0 || to >= document.imageCount()) return;
    settle();
    // A copy is taken before removeImage drops the original, and is then reinserted at the target
    // index.
    IconImage image = document.currentImage();
    document.removeImage(from);
    document.insertImage(to, std::move(image));
    show();
    editor_.undoPush();
    editor_.refresh();
}

void ImageCommands::changeDepth() {
    settle();
    Document& document = editor_.document;
    const int current = document.currentImage().depth();
    const auto depth = editor_.ports.dialogs.chooseImageDepth(current);
    // A cancel, the same depth or an invalid one returns before the depths-chosen flag is set.
    if (!depth || *depth == current || !IconImage::validDepth(*depth)) return;
    document.replaceImage(document.currentIndex(), withDepth(document.currentImage(), *depth));
    // The image's depth is the user's own from now on.
    document.setDepthsChosen(true);
    show();
    editor_.undoPush();
    editor_.refresh();
}

void ImageCommands::changeNominalSize() {
    settle();
    Document& document = editor_.document;
    IconImage image = document.currentImage();
    const auto size = editor_.ports.dialogs.chooseNominalSize(image.nominalOrSide());
    // Sizes outside 1..kMaxSide, or equal to what the image already answers, are ignored.
    if (!size || *size < 1 || *size > IconImage::kMaxSide || *size == image.nominalOrSide()) return;
    // A size equal to the image's larger side is stored as 0; a 32x32 image with nominal 24 set
    // back to 32 stores 0, and set to 20 stores 20.
    image.nominalSize = *size == std::max(image.width(), image.height()) ? 0 : *size;
    document.replaceImage(document.currentIndex(), std::move(image));
    show();
    editor_.undoPush();
    editor_.refresh();
}

}  // namespace pix
