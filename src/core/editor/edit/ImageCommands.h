#pragma once

namespace pix {

class Editor;
class IconImage;

// The Image menu: which image of the document the canvas edits (the strip, Page Up and
// Page Down) and the commands that add, remove or change whole images. Each change is one
// undo step; moving between images is none.
class ImageCommands {
public:
    explicit ImageCommands(Editor& editor) : editor_(editor) {}

    void select(int index);
    void next();
    void previous();
    // New Image: asks a size and depth, then adds the current image resampled to them after it.
    void newImage();
    void duplicate();
    // Never the last image.
    void remove();
    // The current image one place earlier or later in the file's order; one undo step.
    void moveUp();
    void moveDown();
    bool canRemove() const;
    // Image Depth: asks a depth for the current image.
    void changeDepth();
    // Nominal Size: asks the size the current image answers in an X cursor (its side when it
    // is given back).
    void changeNominalSize();

private:
    // The canvas's pixels go into the document first, as a step of their own when they changed.
    void settle();
    void moveBy(int places);
    void add(IconImage image);
    void show();

    Editor& editor_;
};

}  // namespace pix
