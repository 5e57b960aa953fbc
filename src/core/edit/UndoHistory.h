#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "canvas/Image.h"

namespace pix {

// Whole-image snapshots with their size. Rows equal to the previous snapshot's are shared,
// so a history of small edits costs little more than the rows each edit touched.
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
    };

    Stored store(const Image& picture, int width, int height) const;
    static Snapshot restore(const Stored& stored);

    std::vector<Stored> undoStack_;
    std::vector<Stored> redoStack_;
    const Stored* lastStored_ = nullptr;
};

}  // namespace pix
