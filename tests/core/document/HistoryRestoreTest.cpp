// A long random session through the editor: every undo and redo must bring the document back
// exactly as it was at that step, whatever the steps stored against their neighbours.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "editor/Editor.h"
#include "dialogs/IconSizeDialog.h"
#include "support/EditorFixture.h"

namespace pix::testing {
namespace {

// The per-image state that undo and redo must restore; the defaulted equality compares all four
// fields memberwise.
struct ImageSnapshot {
    RgbaImage pixels;
    int depth = 0;
    IconStorage storage = IconStorage::Bitmap;
    CursorHotspot hotspot;
    bool operator==(const ImageSnapshot&) const = default;
};

// What the history must give back, and which image is shown after an undo (the one edited
// when the next step began) or a redo (the one edited when the step was made).
struct Level {
    IconKind kind = IconKind::Icon;
    std::vector<ImageSnapshot> images;
    // Fixed when the level is snapshotted; currentBeforeNext starts equal to it and is moved by a
    // selection or by the start of the next step, and it is the index an undo back to this level
    // expects.
    int currentAfter = 0;
    int currentBeforeNext = 0;
};

class HistoryRestoreTest : public EditorFixture {
protected:
    // A fixed seed makes every run the same session, but any added or removed draw shifts every
    // later choice.
    std::mt19937 random{2126};
    // Mirrors the editor's undo stack, with its back being the level the document is at now; the
    // first entry is the opened cursor, and the undo loops never pop it because they require more
    // than one entry.
    std::vector<Level> undoLevels;
    // Levels that were undone, with the next redo at the back; a new step does not clear it here,
    // because the depth checks after each round compare its size with the history's.
    std::vector<Level> redoLevels;
    FakeToolbar sizeFace;

    // Gives a value in 0..count-1, so pick(12) gives 0..11; count must be above zero.
    int pick(int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }

    Level snapshot() const {
        Level level;
        level.kind = editor.document.kind();
        for (const IconImage& image : editor.document.images())
            level.images.push_back({image.pixels(), image.depth(), image.storage(), image.hotspot});
        // Both indices start at the image shown now; only the caller moves currentBeforeNext.
        level.currentAfter = level.currentBeforeNext = editor.document.currentIndex();
        return level;
    }

    // A cursor of three images of different sizes and depths, with pixels of every opacity.
    void openCursor() {
        IconDocument cursor;
        cursor.kind = IconKind::Cursor;
        const struct {
            int side, depth;
            CursorHotspot hotspot;
        } images[] = {{32, 32, {3, 4}}, {16, 4, {1, 2}}, {48, 8, {40, 7}}};
        for (const auto& wanted : images) {
            RgbaImage pixels(wanted.side, wanted.side);
            for (Rgba& p : pixels.pixels)
                p = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                     static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(pick(4) == 0 ? 0 : random())};
            IconImage image(std::move(pixels), wanted.depth);
            image.hotspot = wanted.hotspot;
            cursor.images.push_back(std::move(image));
        }
        // The history is emptied before the new content goes in, and the push after it records the
        // cursor as the base, which is why undoLevels starts with exactly one level.
        editor.undoReset();
        editor.document.replace(std::move(cursor));
        editor.showCurrentImage();
        editor.undoPush();
        undoLevels = {snapshot()};
    }

    void resize(const char* preset) {
        sizeFace.variables["_root.iconSize"] = preset;
        // The handler presses OK with the preset already placed in sizeFace, so the dialog that
        // the toolbar command opens resizes without user input.
        fakes.dialogs.onIconSizeDialog = [&](IconSizeDialog& dialog) { dialog.fsCommand(kSizeOkCommand, sizeFace); };
        editor.fsCommand("ID-FS-iconSizeBtn", "");
    }

    // One command of the session; the history's depth tells whether it made a step.
    void change() {
        ImageCommands& images = editor.imageCommands;
        const IconImage& current = editor.document.currentImage();
        // Cases 0–2 draw a stroke, 3 right-clicks, 4 filters, 5–6 transform, 7 adds, 8 duplicates,
        // 9 removes, 10 changes depth and 11 resizes; some of these may leave the history
        // unchanged.
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            editor.model.leftColor = static_cast<Color>(random() & 0xffffff);
            t.drag(pick(current.width()), pick(current.height()), pick(current.width()), pick(current.height()));
            break;
        case 3: t.click(pick(current.width()), pick(current.height()), kRightButton); break;
        case 4: editor.effects.applyFilter(static_cast<Filter>(pick(4))); break;
        case 5:
        case 6: editor.effects.applyTransform(static_cast<Transform>(pick(8))); break;
        case 7: {
            const int sides[] = {16, 24, 32, 48, 64, 256};
            const int depths[] = {1, 4, 8, 24, 32};
            const int side = sides[pick(6)];
            // The fake dialog is queued a side from the list, kept square when pick(2) is nonzero
            // or else given half of it but at least 16; for example side 48 gives 48 by 24, while
            // side 16 stays 16 by 16.
            fakes.dialogs.newImages.push_back(ImageFormat{side, pick(2) ? side : std::max(16, side / 2), depths[pick(5)]});
            images.newImage();
            break;
        }
        case 8: images.duplicate(); break;
        case 9:
            if (images.canRemove()) images.remove();
            break;
        case 10:
            // Queues the depth the fake depth dialog returns for the next changeDepth.
            fakes.dialogs.imageDepths.push_back(std::array{1, 4, 8, 24, 32}[static_cast<std::size_t>(pick(5))]);
            images.changeDepth();
            break;
        case 11: {
            const char* presets[] = {"16", "24", "32", "48", "64"};
            resize(presets[pick(5)]);
            break;
        }
        }
    }

    // Compares field by field so that a failure names the field and the image; the image count is
    // asserted first because indexing past the shorter list would be invalid.
    void expectAt(const Level& level, int current, const std::string& where) {
        const Level now = snapshot();
        EXPECT_EQ(now.kind, level.kind) << where;
        ASSERT_EQ(now.images.size(), level.images.size()) << where;
        for (std::size_t i = 0; i < level.images.size(); ++i) {
            const ImageSnapshot& a = now.images[i];
            const ImageSnapshot& b = level.images[i];
            EXPECT_EQ(a.pixels.width, b.pixels.width) << where << ", image " << i;
            EXPECT_EQ(a.pixels.height, b.pixels.height) << where << ", image " << i;
            EXPECT_TRUE(a.pixels == b.pixels) << where << ", pixels of image " << i;
            EXPECT_EQ(a.depth, b.depth) << where << ", image " << i;
            EXPECT_EQ(a.storage, b.storage) << where << ", image " << i;
            EXPECT_EQ(a.hotspot, b.hotspot) << where << ", image " << i;
        }
        EXPECT_EQ(editor.document.currentIndex(), current) << where;
        // The canvas must also show the restored image, drawn with the tool's transparent colour.
        EXPECT_TRUE(t.image() == editor.document.picture(t.transparent())) << where << ": the canvas shows it";
    }

    void undo(const std::string& where) {
        editor.undo();
        redoLevels.push_back(std::move(undoLevels.back()));
        undoLevels.pop_back();
        // After an undo the editor shows the image that was current when the undone step began.
        expectAt(undoLevels.back(), undoLevels.back().currentBeforeNext, where + ", undo");
    }

    void redo(const std::string& where) {
        editor.redo();
        undoLevels.push_back(std::move(redoLevels.back()));
        redoLevels.pop_back();
        // After a redo the shown image is the step's own, so the level expects it again until a
        // later selection or step moves it.
        undoLevels.back().currentBeforeNext = undoLevels.back().currentAfter;
        expectAt(undoLevels.back(), undoLevels.back().currentAfter, where + ", redo");
    }
};

TEST_F(HistoryRestoreTest, EveryUndoAndRedoOfALongRandomSessionRestoresTheDocumentExactly) {
    openCursor();
    DocumentHistory& history = editor.document.history();
    // The session stops at the first failure so that later rounds don't pile errors onto a broken
    // history.
    for (int round = 0; round < 600 && !HasFailure(); ++round) {
        const std::string where = "round " + std::to_string(round);
        const int roll = pick(10);
        // The roll splits the rounds: six in ten run a command, one selects an image, two undo and
        // one redoes.
        if (roll < 6) {
            const std::size_t depth = history.undoDepth();
            const int before = editor.document.currentIndex();
            change();
            // One command may add at most one step.
            ASSERT_LE(history.undoDepth(), depth + 1) << where;
            if (history.undoDepth() == depth + 1) {
                // The image edited when this step began is where its undo comes back to.
                undoLevels.back().currentBeforeNext = before;
                undoLevels.push_back(snapshot());
            }
        } else if (roll == 6) {
            // Selecting adds no step, as the depth checks below confirm, but it changes which
            // image the next step begins on.
            const int index = pick(editor.document.imageCount());
            editor.imageCommands.select(index);
            undoLevels.back().currentBeforeNext = editor.document.currentIndex();
        } else if (roll < 9) {
            // Undoes one to six steps, stopping at the base level.
            for (int n = 1 + pick(6); n > 0 && undoLevels.size() > 1; --n) undo(where);
        } else {
            for (int n = 1 + pick(6); n > 0 && !redoLevels.empty(); --n) redo(where);
        }
        // The history's undo depth counts the base level too, since undoLevels holds one entry
        // right after openCursor.
        ASSERT_EQ(history.undoDepth(), undoLevels.size()) << where;
        ASSERT_EQ(history.redoDepth(), redoLevels.size()) << where;
    }
    // All the way down and back up.
    while (undoLevels.size() > 1 && !HasFailure()) undo("to the first step");
    while (!redoLevels.empty() && !HasFailure()) redo("back to the last step");
}

}  // namespace
}  // namespace pix::testing
