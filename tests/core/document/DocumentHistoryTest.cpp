/*
 * Tests DocumentHistory, the undo stack of whole-document states. push records a document together
 * with the index of the image being edited, and undo and redo return the neighbouring
 * DocumentState, or nothing at either end. markSaved, noteChange and reset drive
 * changedSinceSaved, and memoryBytes reports what the stored steps cost. The tests check stepping,
 * the saved-point rules over a scripted session, that stored states never share later edits, that
 * image properties travel with their steps, and that small or whole-image edits of noisy pictures
 * stay cheap yet come back exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "document/DocumentHistory.h"
#include "editor/edit/PixelFilters.h"
#include "editor/edit/Transforms.h"

namespace pix {
namespace {

// A document of one image, every pixel of one colour.
IconDocument filled(int w, int h, Color c) {
    // One 32-bit image with kNoColor as its transparent colour.
    IconDocument document;
    document.images.push_back(IconImage::fromImage(Image(w, h, c), kNoColor, 32));
    return document;
}

// Dereferences the optional without checking, so only pass a state that undo or redo actually
// returned.
Image pictureOf(const std::optional<DocumentState>& state) { return state->content.images.at(0).toImage(); }
Image pictureWithAlphaOf(const std::optional<DocumentState>& state) {
    return state->content.images.at(0).toImageWithAlpha();
}

TEST(DocumentHistory, StepsBackAndForthAndKeepsTheBase) {
    DocumentHistory history;
    EXPECT_FALSE(history.canUndo());
    // The first push is the base: it cannot be undone, so with one push undo returns nothing.
    history.push(filled(4, 4, 1), 0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo().has_value());
    history.push(filled(4, 4, 2), 0);
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(pictureOf(history.undo()), Image(4, 4, 1));
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(pictureOf(history.redo()), Image(4, 4, 2));
    EXPECT_FALSE(history.redo().has_value());
    // reset empties both directions.
    history.reset();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

// Each step of a session and whether the document then differs from what was saved.
TEST(DocumentHistory, TheSavedPointFollowsThePictureThroughUndoRedoAndRepeatedSteps) {
    enum Step { PushA, PushB, PushC, PushWide, Undo, Redo, Save, Reset, Stroke };
    const struct {
        Step step;
        bool changed;
        const char* why;
    } session[] = {
        {PushA, true, "a first picture before anything is saved"},
        {Save, false, "opened"},
        {PushB, true, "a drawing"},
        {Undo, false, "undone back to the opened picture"},
        {Redo, true, "redone"},
        {Save, false, "saved with the drawing"},
        {Undo, true, "undone before the saved point"},
        {Redo, false, "redone back to it"},
        {PushB, false, "a step of the same picture (Copy)"},
        {Undo, false, "undoing that step shows the same picture"},
        {Stroke, true, "a stroke under way"},
        {PushC, true, "the stroke recorded"},
        {Undo, false, "the stroke undone"},
        {Undo, true, "before the saved point again"},
        {PushC, true, "a new step from there"},
        {Redo, false, "redo brings back the saved picture above it"},
        {Stroke, true, "a stroke under way"},
        {Undo, true, "its undo shows a picture that was never saved"},
        {Redo, false, "redone to the saved picture"},
        {PushWide, true, "the same colour at another size"},
        {Save, false, "saved at the new size"},
        {Reset, false, "an emptied history of an unchanged document"},
        {PushA, true, "the next document's first picture"},
        {Reset, true, "an emptied history keeps unsaved changes"},
        {PushB, true, "even over the next push"},
        {Save, false, "until the next save"},
    };
    // changedSinceSaved follows the picture shown, size included, so PushB over a saved B stays
    // unchanged while PushWide does not. noteChange sets it until the next step, and reset keeps
    // it as it was. A push made after undoing sits below the undone steps, so Redo still reaches
    // the saved B, and the Undo after that Stroke shows the new C.
    DocumentHistory history;
    for (const auto& s : session) {
        switch (s.step) {
        case PushA: history.push(filled(4, 4, 1), 0); break;
        case PushB: history.push(filled(4, 4, 2), 0); break;
        case PushC: history.push(filled(4, 4, 3), 0); break;
        case PushWide: history.push(filled(8, 4, 2), 0); break;
        case Undo: ASSERT_TRUE(history.undo().has_value()) << s.why; break;
        case Redo: ASSERT_TRUE(history.redo().has_value()) << s.why; break;
        case Save: history.markSaved(); break;
        case Reset: history.reset(); break;
        case Stroke: history.noteChange(); break;
        }
        EXPECT_EQ(history.changedSinceSaved(), s.changed) << s.why;
    }
}

// The document of one image holding `picture`.
IconDocument holding(const Image& picture) {
    IconDocument document;
    document.images.push_back(IconImage::fromImage(picture, kNoColor, 32));
    return document;
}

TEST(DocumentHistory, SharedRowsNeverLeakLaterChangesIntoStoredStates) {
    // The same Image is changed after each push; each stored state must hold its own pixels, so
    // the undos return 9 at (3, 3) and then all 7s, and the redos bring (0, 7) back as 7 and then
    // as 5.
    DocumentHistory history;
    Image image(8, 8, 7);
    history.push(holding(image), 0);
    image.set(3, 3, 9);
    history.push(holding(image), 0);
    image.set(3, 3, 5);
    image.set(0, 7, 5);
    history.push(holding(image), 0);
    EXPECT_EQ(pictureOf(history.undo()).at(3, 3), 9);
    EXPECT_EQ(pictureOf(history.undo()), Image(8, 8, 7));
    EXPECT_EQ(pictureOf(history.redo()).at(0, 7), 7);
    EXPECT_EQ(pictureOf(history.redo()).at(0, 7), 5);
}

// Kind, depth, hotspot, size and storage are each restored by undo and redo.
TEST(DocumentHistory, SizesDepthsStorageAndHotspotsTravelWithTheirSteps) {
    DocumentHistory history;
    IconDocument first = filled(32, 16, 1);
    first.kind = IconKind::Cursor;
    first.images[0].setDepth(4);
    first.images[0].hotspot = {3, 5};
    history.push(first, 0);
    IconDocument second = filled(256, 256, 2);
    second.images[0].setStorage(IconStorage::Png);
    history.push(second, 0);
    const auto back = history.undo();
    const IconImage& image = back->content.images.at(0);
    EXPECT_EQ(back->content.kind, IconKind::Cursor);
    EXPECT_EQ(image.width(), 32);
    EXPECT_EQ(image.height(), 16);
    EXPECT_EQ(image.depth(), 4);
    EXPECT_EQ(image.hotspot, (CursorHotspot{3, 5}));
    EXPECT_EQ(image.toImage(), Image(32, 16, 1));
    const auto forward = history.redo();
    EXPECT_EQ(forward->content.kind, IconKind::Icon);
    EXPECT_EQ(forward->content.images.at(0).storage(), IconStorage::Png);
    EXPECT_EQ(forward->content.images.at(0).toImage(), Image(256, 256, 2));
}

TEST(DocumentHistory, SmallEditsCostAboutTheRowsTheyTouchWhateverTheOtherImages) {
    DocumentHistory history;
    IconDocument document;
    for (int side : {16, 32, 48, 64, 128, 256})
        document.images.push_back(IconImage::fromImage(Image(side, side, 0), kNoColor, 32));
    history.push(document, 0);
    const size_t first = history.memoryBytes();
    for (int i = 0; i < 100; ++i) {
        // images[3] is the 64 x 64 image, and each push names 3 as the edited image; i % 64 walks
        // the diagonal, so each step touches a different row.
        RgbaImage pixels = document.images[3].pixels();
        pixels.at(i % 64, i % 64) = {static_cast<std::uint8_t>(i), 1, 2, 255};
        document.images[3].setPixels(std::move(pixels));
        history.push(document, 3);
    }
    // A hundred copies of the document would take 100 x 350 KiB; shared images and rows keep
    // each step to about a row of the image it touched.
    EXPECT_LT(history.memoryBytes() - first, 100u * (64 * 4 + 64 * 16 + 6 * 16 + 256));
}

// Whole-image steps on a picture of unrelated colours, where no compression alone helps: each
// is kept as what it changed against its neighbour (a constant XOR, a turn or mirror of it,
// rows moved), and undo brings back every earlier picture.
TEST(DocumentHistory, WholeImageStepsOfANoisyPictureCostLittleAndComeBackExactly) {
    // A fixed seed gives the same noise on every run, and the mask keeps the low 24 bits of each
    // value.
    std::mt19937 random(7);
    Image noise(64, 48, 0);
    for (Color& c : noise.pixels) c = static_cast<Color>(random() & 0xffffff);
    const struct {
        const char* name;
        std::function<Image(const Image&)> step;
    } steps[] = {
        {"inverse", [](const Image& p) { Image q = p; invert(q, wholeImage(q), kNoColor); return q; }},
        {"flip across", flippedHorizontally},
        {"flip down", flippedVertically},
        {"turn right", rotatedClockwise},
        {"turn left", rotatedCounterClockwise},
        {"shift left", [](const Image& p) { return wrapShifted(p, -1, 0); }},
        {"shift down", [](const Image& p) { return wrapShifted(p, 0, 1); }},
    };
    for (const auto& s : steps) {
        // Each kind of step gets its own history, and each of its 20 steps applies to the previous
        // picture.
        DocumentHistory history;
        std::vector<Image> pictures = {noise};
        history.push(holding(noise), 0);
        const size_t first = history.memoryBytes();
        for (int i = 0; i < 20; ++i) {
            pictures.push_back(s.step(pictures.back()));
            history.push(holding(pictures.back()), 0);
        }
        // The picture alone is 12 KiB and packs to about as much.
        EXPECT_LT(history.memoryBytes() - first, 20u * 1024) << s.name;
        // Undo walks back from picture 19 to 0 and redo forward from 1 to 20, each compared
        // exactly.
        for (int i = 19; i >= 0; --i)
            ASSERT_EQ(pictureOf(history.undo()), pictures[static_cast<size_t>(i)]) << s.name << ", step " << i;
        for (int i = 1; i <= 20; ++i)
            ASSERT_EQ(pictureOf(history.redo()), pictures[static_cast<size_t>(i)]) << s.name << ", step " << i;
    }
}

// Blur and sharpen move every pixel of a noisy picture a little, which neither an XOR nor
// moved rows capture: each step is kept as what it left over after guessing the picture
// from its neighbour, and still comes back exactly, see-through pixels beside them too.
TEST(DocumentHistory, BlurAndSharpenStepsOfANoisyPictureCostLittleAndComeBackExactly) {
    std::mt19937 random(11);
    Image noise(64, 48, 0);
    for (Color& c : noise.pixels) c = static_cast<Color>(random() & 0xffffff);
    // soft has its left 16 columns (width / 4) see-through.
    Image soft = noise;
    for (int y = 0; y < soft.height; ++y)
        for (int x = 0; x < soft.width / 4; ++x) soft.set(x, y, kNoColor);
    const struct {
        const char* name;
        Image start;
        std::function<Image(const Image&, int)> step;
    } runs[] = {
        {"blur, sharpen in turn", noise,
         [](const Image& p, int i) { return i % 2 ? sharpened(p, wholeImage(p), kNoColor) : blurred(p, wholeImage(p)); }},
        {"blur over and over", noise, [](const Image& p, int) { return blurred(p, wholeImage(p)); }},
        {"beside see-through pixels", soft,
         [](const Image& p, int i) {
             return i % 2 ? sharpenedWithAlpha(p, wholeImage(p), kNoColor) : blurredWithAlpha(p, wholeImage(p), kNoColor);
         }},
    };
    for (const auto& run : runs) {
        DocumentHistory history;
        std::vector<Image> pictures = {run.start};
        history.push(holding(run.start), 0);
        const size_t first = history.memoryBytes();
        for (int i = 0; i < 20; ++i) {
            pictures.push_back(run.step(pictures.back(), i));
            history.push(holding(pictures.back()), 0);
        }
        // The picture alone is 12 KiB; an XOR of a blur with what it blurred packs to most of it.
        EXPECT_LT(history.memoryBytes() - first, 20u * 2048) << run.name;
        for (int i = 19; i >= 0; --i)
            ASSERT_EQ(pictureWithAlphaOf(history.undo()), pictures[static_cast<size_t>(i)]) << run.name << ", step " << i;
        for (int i = 1; i <= 20; ++i)
            ASSERT_EQ(pictureWithAlphaOf(history.redo()), pictures[static_cast<size_t>(i)]) << run.name << ", step " << i;
    }
}

TEST(DocumentHistory, ImageListStepsComeBackWithTheImageThatWasEdited) {
    DocumentHistory history;
    IconDocument document;
    for (Color c : {1, 2, 3}) document.images.push_back(IconImage::fromImage(Image(8, 8, c), kNoColor, 8));
    history.push(document, 0);
    // Undo gives back the index set here, current just before the step was made, while redo gives
    // back the index passed to push.
    history.setCurrent(2);  // the user goes to the third image and deletes it
    document.images.erase(document.images.begin() + 2);
    history.push(document, 1);
    history.setCurrent(0);  // then adds one before the first
    document.images.insert(document.images.begin(), IconImage::fromImage(Image(16, 16, 9), kNoColor, 32));
    history.push(document, 0);

    auto state = history.undo();
    ASSERT_EQ(state->content.images.size(), 2u);
    EXPECT_EQ(state->current, 0) << "the image edited before the addition";
    state = history.undo();
    ASSERT_EQ(state->content.images.size(), 3u);
    EXPECT_EQ(state->current, 2) << "the deleted image is back and shown";
    EXPECT_EQ(state->content.images[2].toImage(), Image(8, 8, 3));
    // The depth of the restored image comes back as 8.
    EXPECT_EQ(state->content.images[2].depth(), 8);
    state = history.redo();
    EXPECT_EQ(state->current, 1);
    state = history.redo();
    EXPECT_EQ(state->current, 0);
    EXPECT_EQ(state->content.images[0].width(), 16);
}

TEST(DocumentHistory, UntouchedImagesKeepTheirFileBytesThroughUndo) {
    auto file = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6});
    IconDocument document = filled(4, 4, 1);
    // The image keeps bytes 3, 4 and 5 of the file (offset 2, length 3) as its stored entry.
    document.images[0].keepStored(StoredEntry(file, 2, 3));
    DocumentHistory history;
    history.push(document, 0);
    // Replacing the pixels drops the stored entry, so undo must restore it while redo again has
    // none.
    document.images[0].setPixels(RgbaImage(4, 4));
    history.push(document, 0);
    const auto back = history.undo();
    ASSERT_TRUE(back->content.images[0].stored().has_value());
    const auto bytes = back->content.images[0].stored()->bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), (std::vector<std::uint8_t>{3, 4, 5}));
    EXPECT_FALSE(history.redo()->content.images[0].stored().has_value());
}

}  // namespace
}  // namespace pix
