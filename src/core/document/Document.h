#pragma once
#include <cstdint>
#include <vector>

#include "canvas/Image.h"
#include "document/DocumentHistory.h"
#include "document/IconDocument.h"

namespace pix {

// The document being edited: an icon or cursor of one or more images, which of them the
// canvas edits, and the history of the whole. The editor works on the current image as a
// picture of its own kind (the transparent colour standing for see-through pixels) and
// hands it back here at the end of every step.
class Document {
public:
    static constexpr int kNewImageSide = 32;

    Document();

    IconKind kind() const { return content_.kind; }
    void setKind(IconKind kind) { content_.kind = kind; }
    const IconDocument& content() const { return content_; }
    const std::vector<IconImage>& images() const { return content_.images; }
    int imageCount() const { return static_cast<int>(content_.images.size()); }
    int currentIndex() const { return current_; }
    const IconImage& currentImage() const { return content_.images[static_cast<std::size_t>(current_)]; }
    bool currentKeepsAlpha() const { return currentImage().keepsAlpha(); }

    // Depths that are the user's own (the document came from an icon or cursor file, or was
    // saved): false for a new document or a picture, whose depth Save As asks for.
    bool depthsChosen() const { return depthsChosen_; }
    void setDepthsChosen(bool chosen) { depthsChosen_ = chosen; }

    // Replaces every image (new, open, extract): the first is current. The history is left
    // to the caller, which records the replacement and sets the saved point.
    void replace(IconDocument content, int current = 0);
    // The image edited on the canvas; nothing else changes.
    void setCurrent(int index);

    // The current image as the editor's picture: see-through pixels in `transparent`, and at
    // 32 bits every other pixel with its alpha.
    Image picture(Color transparent) const { return pictureOf(current_, transparent); }
    Image pictureOf(int index, Color transparent) const;
    // The editor's picture back into the current image. Only pixels that differ from
    // picture(transparent) change, so an untouched pixel keeps its exact colour and opacity;
    // in an image with its own palette a changed pixel takes its colour's entry, a free
    // entry or the nearest one. A picture of another size replaces the image at the new size.
    struct Commit {
        bool changed = false;
        // Some pixel holds another colour than the picture gave it: the picture is out of date.
        bool recoloured = false;
        explicit operator bool() const { return changed; }
    };
    Commit commitPicture(const Image& picture, Color transparent);

    // Image list changes, each one step for the caller to record.
    void insertImage(int index, IconImage image);  // becomes current
    void removeImage(int index);                   // never the last one
    void replaceImage(int index, IconImage image);

    DocumentHistory& history() { return history_; }
    const DocumentHistory& history() const { return history_; }
    // Records the document as it stands as one step.
    void record() { history_.push(content_, current_); }
    // The document as the history holds it after an undo or redo.
    void restore(DocumentState state);
    bool modified() const { return history_.changedSinceSaved(); }
    // Changes with every change of any image or of the list, so views redraw only then.
    std::uint64_t revision() const { return revision_; }

private:
    IconDocument content_;
    int current_ = 0;
    bool depthsChosen_ = false;
    std::uint64_t revision_ = 0;
    DocumentHistory history_;
};

// An image as the editor's picture: see-through pixels in `transparent`, at 32 bits the
// others with their alpha.
Image editorPicture(const IconImage& image, Color transparent);

// A blank image of the editor's kind (every pixel see-through) at `depth`.
IconImage blankImage(int width, int height, int depth);

}  // namespace pix
