/*
 * Holds the top state whole in newest_ and each other step as a delta towards its neighbour nearer
 * the top; push, undo and redo read or write those deltas against newest_ before replacing it.
 * State numbers only grow, since reset leaves lastState_ alone.
 */
#include "document/DocumentHistory.h"

#include <algorithm>

namespace pix {

void DocumentHistory::reset() {
    // The emptied history stands for the document as it is until the next push: unchanged
    // when it was, otherwise changed until the next save.
    savedState_ = changedSinceSaved() ? kUnreachableState : kEmptyState;
    unrecordedChange_ = false;
    undoStack_.clear();
    redoStack_.clear();
    newest_ = {};
}

DocumentState DocumentHistory::newestState(int current) const {
    DocumentState state{newest_, 0};
    const int last = static_cast<int>(newest_.images.size()) - 1;
    // No images gives last -1 and index 0; of three images, a current of 5 becomes 2.
    state.current = std::clamp(current, 0, std::max(last, 0));
    return state;
}

void DocumentHistory::push(const IconDocument& content, int current) {
    Step step;
    step.current = current;
    step.currentBeforeNext = current;
    if (undoStack_.empty()) {
        step.state = ++lastState_;
    } else {
        DocumentDelta below = codec_.delta(content, newest_);
        // Content equal to the top keeps the top's state number, so pushing an unchanged document
        // does not mark it changed.
        step.state = below.sameAsNeighbour ? undoStack_.back().state : ++lastState_;
        if (!redoStack_.empty()) {
            // The step a redo brings back is kept against the newest state: write it against
            // the new one.
            const IconDocument next = codec_.apply(newest_, redoStack_.back().delta);
            // Runs before newest_ changes, as the redo delta unpacks only against the old top;
            // push keeps the redo stack.
            redoStack_.back().delta = codec_.delta(content, next);
        }
        undoStack_.back().delta = std::move(below);
    }
    newest_ = content;
    undoStack_.push_back(std::move(step));
    unrecordedChange_ = false;
}

void DocumentHistory::setCurrent(int current) {
    if (!undoStack_.empty()) undoStack_.back().currentBeforeNext = current;
}

void DocumentHistory::markSaved() {
    savedState_ = currentState();
    unrecordedChange_ = false;
}

std::optional<DocumentState> DocumentHistory::undo() {
    if (!canUndo()) return std::nullopt;
    Step undone = std::move(undoStack_.back());
    undoStack_.pop_back();
    Step& below = undoStack_.back();
    IconDocument older = codec_.apply(newest_, below.delta);
    // below.delta described older against the undone state; reversed turns it into the undone
    // state against older, the form a redo step keeps.
    undone.delta = codec_.reversed(std::move(below.delta), newest_, older);
    below.delta = {};
    redoStack_.push_back(std::move(undone));
    newest_ = std::move(older);
    unrecordedChange_ = false;
    return newestState(below.currentBeforeNext);
}

std::optional<DocumentState> DocumentHistory::redo() {
    if (!canRedo()) return std::nullopt;
    Step redone = std::move(redoStack_.back());
    redoStack_.pop_back();
    IconDocument newer = codec_.apply(newest_, redone.delta);
    undoStack_.back().delta = codec_.reversed(std::move(redone.delta), newest_, newer);
    redone.delta = {};
    // Back on top, undoing this step returns to its own image until setCurrent says otherwise.
    redone.currentBeforeNext = redone.current;
    undoStack_.push_back(std::move(redone));
    newest_ = std::move(newer);
    unrecordedChange_ = false;
    return newestState(undoStack_.back().current);
}

size_t DocumentHistory::memoryBytes() const {
    size_t bytes = newest_.images.capacity() * sizeof(IconImage);
    for (const IconImage& image : newest_.images) bytes += image.pixels().pixels.capacity() * sizeof(Rgba);
    for (const auto* stack : {&undoStack_, &redoStack_}) {
        bytes += stack->capacity() * sizeof(Step);
        // Each Step's own size above already counts its delta struct, so that size is taken off
        // what the delta reports.
        for (const Step& step : *stack) bytes += step.delta.memoryBytes() - sizeof(DocumentDelta);
    }
    return bytes;
}

}  // namespace pix
