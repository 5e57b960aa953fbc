/*
 * Stores each pushed picture as a list of shared rows, reusing any row equal to the same row of
 * the last stored snapshot, and rebuilds whole images on undo and redo. The top of undoStack_ is
 * always the current state. Undo moves that top entry to redoStack_, and redo moves it back.
 * lastStored_ points at the undo stack's top and is set again after every change to that stack.
 * State numbers come from lastState_, which only grows, so a picture that differs from the one
 * below it always gets a number no other snapshot has.
 */
#include "edit/UndoHistory.h"

#include <algorithm>
#include <unordered_set>

namespace pix {

void UndoHistory::reset() {
    // The emptied history stands for the document as it is until the next push: unchanged
    // when it was, otherwise changed until the next save.
    savedState_ = changedSinceSaved() ? kUnreachableState : kEmptyState;
    unrecordedChange_ = false;
    undoStack_.clear();
    redoStack_.clear();
    lastStored_ = nullptr;
}

UndoHistory::Stored UndoHistory::store(const Image& picture, int width, int height) {
    Stored stored;
    stored.pictureWidth = picture.width;
    stored.width = width;
    stored.height = height;
    stored.rows.reserve(static_cast<size_t>(picture.height));
    // Rows are shared only between pictures of the same width, matched row index by row index.
    const bool canShare = lastStored_ && lastStored_->pictureWidth == picture.width;
    // The picture counts as the same only when the document size and row count also match. Any row
    // that cannot be shared clears the flag.
    bool samePicture = canShare && lastStored_->width == width && lastStored_->height == height &&
                       lastStored_->rows.size() == static_cast<size_t>(picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto begin = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        const auto end = begin + picture.width;
        if (canShare && y < static_cast<int>(lastStored_->rows.size())) {
            const Row& previous = lastStored_->rows[static_cast<size_t>(y)];
            if (std::equal(begin, end, previous->begin(), previous->end())) {
                stored.rows.push_back(previous);
                continue;
            }
        }
        samePicture = false;
        stored.rows.push_back(std::make_shared<const std::vector<Color>>(begin, end));
    }
    // An unchanged picture keeps the state number below it, so pushing it does not mark the
    // document changed. For example, a first push gets 1, pushing the same picture again keeps 1,
    // and an edit gets 2.
    stored.state = samePicture ? lastStored_->state : ++lastState_;
    return stored;
}

UndoHistory::Snapshot UndoHistory::restore(const Stored& stored) {
    Snapshot snapshot;
    snapshot.width = stored.width;
    snapshot.height = stored.height;
    // The height comes from the number of stored rows, and the width from the stored picture
    // width.
    snapshot.picture = Image(stored.pictureWidth, static_cast<int>(stored.rows.size()));
    auto out = snapshot.picture.pixels.begin();
    for (const Row& row : stored.rows) out = std::copy(row->begin(), row->end(), out);
    return snapshot;
}

void UndoHistory::push(const Image& picture, int width, int height) {
    undoStack_.push_back(store(picture, width, height));
    // lastStored_ is set after push_back because growing the vector may move its elements.
    lastStored_ = &undoStack_.back();
    unrecordedChange_ = false;
}

void UndoHistory::markSaved() {
    savedState_ = currentState();
    unrecordedChange_ = false;
}

std::optional<UndoHistory::Snapshot> UndoHistory::undo() {
    if (!canUndo()) return std::nullopt;
    redoStack_.push_back(std::move(undoStack_.back()));
    undoStack_.pop_back();
    // canUndo requires at least two entries, so one is still left after the pop.
    lastStored_ = &undoStack_.back();
    unrecordedChange_ = false;
    return restore(undoStack_.back());
}

std::optional<UndoHistory::Snapshot> UndoHistory::redo() {
    if (!canRedo()) return std::nullopt;
    undoStack_.push_back(std::move(redoStack_.back()));
    redoStack_.pop_back();
    lastStored_ = &undoStack_.back();
    unrecordedChange_ = false;
    return restore(undoStack_.back());
}

size_t UndoHistory::memoryBytes() const {
    std::unordered_set<const void*> seen;
    size_t bytes = 0;
    for (const auto* stack : {&undoStack_, &redoStack_}) {
        for (const Stored& stored : *stack) {
            // Every stored snapshot counts its struct and its array of row pointers, even when all
            // its rows are shared.
            bytes += sizeof(Stored) + stored.rows.size() * sizeof(Row);
            for (const Row& row : stored.rows) {
                // A row's pixels are counted only the first time its address is seen. Each
                // distinct row also adds a fixed allowance of four pointer sizes.
                if (seen.insert(row.get()).second) bytes += row->size() * sizeof(Color) + 2 * sizeof(void*) * 2;
            }
        }
    }
    return bytes;
}

}  // namespace pix
