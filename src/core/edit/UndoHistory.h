#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/Image.h"

namespace pix {

// Whole-image snapshots with their size. Rows equal to the previous snapshot's are shared,
// so a history of small edits costs little more than the rows each edit touched.
//
// The history also knows whether the document differs from what was last saved or opened:
// every snapshot carries a state number, the same as the snapshot below it when it holds the
// same picture, and the saved point is the state number current at the last save or open.
// Undoing back to the saved point makes the document unchanged again; any other state, or a
// change of the work image not pushed yet, makes it changed.
class UndoHistory {
public:
    struct Snapshot {
        Image picture;
        int width = 0;
        int height = 0;
    };

    void reset();
    void push(const Image& picture, int width, int height);
    // Steps back (or forward) and returns the state that becomes current; nullopt when unavailable.
    std::optional<Snapshot> undo();
    std::optional<Snapshot> redo();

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
    // Bytes held by pixel rows (shared rows counted once) plus bookkeeping.
    size_t memoryBytes() const;

private:
    using Row = std::shared_ptr<const std::vector<Color>>;
    struct Stored {
        std::vector<Row> rows;
        int pictureWidth = 0;
        int width = 0;
        int height = 0;
        std::uint64_t state = 0;
    };

    // The empty history's state; no snapshot has it.
    static constexpr std::uint64_t kEmptyState = 0;
    // A saved point no state reaches: the document stays changed until the next save.
    static constexpr std::uint64_t kUnreachableState = ~std::uint64_t{0};

    std::uint64_t currentState() const { return undoStack_.empty() ? kEmptyState : undoStack_.back().state; }
    Stored store(const Image& picture, int width, int height);
    static Snapshot restore(const Stored& stored);

    std::vector<Stored> undoStack_;
    std::vector<Stored> redoStack_;
    const Stored* lastStored_ = nullptr;
    std::uint64_t lastState_ = kEmptyState;
    std::uint64_t savedState_ = kEmptyState;
    bool unrecordedChange_ = false;
};

}  // namespace pix
