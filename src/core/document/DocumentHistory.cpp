#include "document/DocumentHistory.h"

#include <algorithm>
#include <unordered_set>

namespace pix {

namespace {

bool sameEntry(const std::optional<StoredEntry>& a, const std::optional<StoredEntry>& b) {
    if (!a || !b) return !a && !b;
    return a->sameAs(*b);
}

}  // namespace

void DocumentHistory::reset() {
    // The emptied history stands for the document as it is until the next push: unchanged
    // when it was, otherwise changed until the next save.
    savedState_ = changedSinceSaved() ? kUnreachableState : kEmptyState;
    unrecordedChange_ = false;
    undoStack_.clear();
    redoStack_.clear();
}

DocumentHistory::ImageRef DocumentHistory::storeImage(const IconImage& image, std::size_t index,
                                                      std::size_t count) const {
    // The same image in the step below: at its index, or one away when an image was added
    // or removed before it.
    std::vector<const StoredImage*> candidates;
    if (!undoStack_.empty()) {
        const auto& below = undoStack_.back().images;
        const auto consider = [&](std::size_t at) {
            if (at < below.size()) candidates.push_back(below[at].get());
        };
        consider(index);
        if (below.size() != count) {
            if (index > 0) consider(index - 1);
            consider(index + 1);
        }
    }
    const int width = image.width();
    const int height = image.height();
    const std::vector<Rgba>& pixels = image.pixels().pixels;
    const auto rowOf = [&](int y) {
        const auto begin = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        return std::pair(begin, begin + width);
    };

    const StoredImage* rowSource = nullptr;
    for (const StoredImage* candidate : candidates) {
        if (candidate->width != width || candidate->height != height) continue;
        if (!rowSource) rowSource = candidate;
        const bool sameRows = std::all_of(candidate->rows.begin(), candidate->rows.end(), [&, y = 0](const Row& row) mutable {
            const auto [begin, end] = rowOf(y++);
            return std::equal(begin, end, row->begin(), row->end());
        });
        if (sameRows && candidate->depth == image.depth() && candidate->storage == image.storage() &&
            candidate->hotspot == image.hotspot && sameEntry(candidate->entry, image.stored())) {
            for (const auto& ref : undoStack_.back().images)
                if (ref.get() == candidate) return ref;
        }
    }

    auto stored = std::make_shared<StoredImage>();
    stored->width = width;
    stored->height = height;
    stored->depth = image.depth();
    stored->storage = image.storage();
    stored->hotspot = image.hotspot;
    stored->entry = image.stored();
    stored->rows.reserve(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto [begin, end] = rowOf(y);
        if (rowSource) {
            const Row& previous = rowSource->rows[static_cast<std::size_t>(y)];
            if (std::equal(begin, end, previous->begin(), previous->end())) {
                stored->rows.push_back(previous);
                continue;
            }
        }
        stored->rows.push_back(std::make_shared<const std::vector<Rgba>>(begin, end));
    }
    return stored;
}

DocumentHistory::Stored DocumentHistory::store(const IconDocument& content, int current) const {
    Stored stored;
    stored.kind = content.kind;
    stored.current = current;
    stored.currentBeforeNext = current;
    const std::size_t count = content.images.size();
    stored.images.reserve(count);
    for (std::size_t i = 0; i < count; ++i) stored.images.push_back(storeImage(content.images[i], i, count));
    return stored;
}

DocumentState DocumentHistory::restore(const Stored& stored, int current) {
    DocumentState state;
    state.content.kind = stored.kind;
    state.content.images.reserve(stored.images.size());
    for (const ImageRef& ref : stored.images) {
        RgbaImage pixels(ref->width, ref->height);
        auto out = pixels.pixels.begin();
        for (const Row& row : ref->rows) out = std::copy(row->begin(), row->end(), out);
        IconImage image(std::move(pixels), ref->depth, ref->storage);
        image.hotspot = ref->hotspot;
        if (ref->entry) image.keepStored(*ref->entry);
        state.content.images.push_back(std::move(image));
    }
    const int last = static_cast<int>(state.content.images.size()) - 1;
    state.current = std::clamp(current, 0, std::max(last, 0));
    return state;
}

void DocumentHistory::push(const IconDocument& content, int current) {
    Stored stored = store(content, current);
    const bool same = !undoStack_.empty() && undoStack_.back().kind == stored.kind &&
                      undoStack_.back().images == stored.images;
    stored.state = same ? undoStack_.back().state : ++lastState_;
    undoStack_.push_back(std::move(stored));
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
    redoStack_.push_back(std::move(undoStack_.back()));
    undoStack_.pop_back();
    unrecordedChange_ = false;
    return restore(undoStack_.back(), undoStack_.back().currentBeforeNext);
}

std::optional<DocumentState> DocumentHistory::redo() {
    if (!canRedo()) return std::nullopt;
    undoStack_.push_back(std::move(redoStack_.back()));
    redoStack_.pop_back();
    unrecordedChange_ = false;
    Stored& top = undoStack_.back();
    top.currentBeforeNext = top.current;
    return restore(top, top.current);
}

size_t DocumentHistory::memoryBytes() const {
    std::unordered_set<const void*> seen;
    size_t bytes = 0;
    for (const auto* stack : {&undoStack_, &redoStack_}) {
        for (const Stored& stored : *stack) {
            bytes += sizeof(Stored) + stored.images.size() * sizeof(ImageRef);
            for (const ImageRef& image : stored.images) {
                if (!seen.insert(image.get()).second) continue;
                bytes += sizeof(StoredImage) + image->rows.size() * sizeof(Row);
                for (const Row& row : image->rows)
                    if (seen.insert(row.get()).second) bytes += row->size() * sizeof(Rgba) + 4 * sizeof(void*);
            }
        }
    }
    return bytes;
}

}  // namespace pix
