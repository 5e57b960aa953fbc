#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "document/DocumentDelta.h"
#include "document/IconDocument.h"

namespace pix {

// A document as one step of the history holds it: its images and which one is edited.
struct DocumentState {
    IconDocument content;
    int current = 0;
};

// The steps of a document. The newest state is kept whole; every other step is kept as
// what differs from its neighbour towards the newest (each image XORed with the image it
// came from, turned or mirrored when that matches better, and compressed), so a step costs
// about what it changed and undo or redo unpacks one step.
//
// The history also knows whether the document differs from what was last saved or opened:
// every step carries a state number, the same as the step below it when it holds the same
// images, and the saved point is the state number current at the last save or open.
// Undoing back to the saved point makes the document unchanged again; any other state, or a
// change of the work image not pushed yet, makes it changed.
class DocumentHistory {
public:
    void reset();
    void push(const IconDocument& content, int current);
    // Steps back (or forward) and returns the state that becomes current; nullopt when
    // unavailable. Its `current` is the image edited just before the undone step, or just
    // after the redone one, so undo and redo show the image they change.
    std::optional<DocumentState> undo();
    std::optional<DocumentState> redo();
    // Another image is being edited: undoing the next step comes back to it.
    void setCurrent(int current);

    // The current state is what the file holds (a save, an open, a new document).
    void markSaved();
    // The work image changed and the change is not pushed yet (a stroke under way, the parts
    // of a figure drawn before it failed). The next push, undo or redo takes it over.
    void noteChange() { unrecordedChange_ = true; }
    bool changedSinceSaved() const { return unrecordedChange_ || currentState() != savedState_; }

    bool canUndo() const { return undoStack_.size() > 1; }
    bool canRedo() const { return !redoStack_.empty(); }
    size_t undoDepth() const { return undoStack_.size(); }
    size_t redoDepth() const { return redoStack_.size(); }
    // Bytes held by the newest state and every step (zstd's working memory not included).
    size_t memoryBytes() const;

private:
    struct Step {
        // On the undo stack below the newest, this state as it differs from the one above it;
        // on the redo stack, as it differs from the one below it. Empty for the newest.
        DocumentDelta delta;
        // The image edited when the step was made, and the one edited when the next began.
        int current = 0;
        int currentBeforeNext = 0;
        std::uint64_t state = 0;
    };

    // The empty history's state; no step has it.
    static constexpr std::uint64_t kEmptyState = 0;
    // A saved point no state reaches: the document stays changed until the next save.
    static constexpr std::uint64_t kUnreachableState = ~std::uint64_t{0};

    std::uint64_t currentState() const { return undoStack_.empty() ? kEmptyState : undoStack_.back().state; }
    DocumentState newestState(int current) const;

    // The state at the top of the undo stack, whole.
    IconDocument newest_;
    std::vector<Step> undoStack_;
    std::vector<Step> redoStack_;
    DeltaCodec codec_;
    std::uint64_t lastState_ = kEmptyState;
    std::uint64_t savedState_ = kEmptyState;
    bool unrecordedChange_ = false;
};

}  // namespace pix
