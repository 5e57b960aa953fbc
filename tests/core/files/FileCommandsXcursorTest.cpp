/*
 * Tests opening, editing and saving X cursor files through the editor's file commands. Fixture
 * cursors are built in memory with pointerFrames, pointer and themePointer, written with
 * xcursorFileBytes, and read back after saving with readXcursorFile or readPointerFrames. Each
 * test drives editor.files through the fake dialogs. Queued answers and file results are used up
 * in order, and messages collects every text that would be shown, so an empty list means the
 * command succeeded silently. The tests cover detection by content alone, the viewer offer for
 * animations, refusal of damaged files and saving back with hotspots, nominal sizes, delays and
 * untouched frames intact.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/ico/IconReader.h"
#include "support/AniFixtures.h"
#include "formats/xcursor/XcursorFile.h"

#include "support/ImageQueries.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using XcursorOpen = FileWorkflowFixture;

// A pointer of `frames` frames at 24 and 32 pixels, opaque red in its top-left quarter and
// frame f's number in the blue of its last pixel.
CursorFrames pointerFrames(std::size_t frames) {
    CursorFrames cursor;
    for (std::size_t f = 0; f < frames; ++f) {
        CursorFrame frame;
        // Delays of 50, 100, 150 ms and so on, so a save that loses or reorders frame timing
        // changes a value the tests compare.
        frame.delayMs = 50 + 50 * static_cast<std::uint32_t>(f);
        for (int side : {24, 32}) {
            // Fields in order are nominal size, width, height, hot spot x and y, then pixels. The
            // hot spot is side/4, side/3, which gives (6, 8) at 24 and (8, 10) at 32, the values
            // the open and save tests check.
            CursorImage image{side, side, side, side / 4, side / 3, std::vector<std::uint32_t>(side * side, 0)};
            // Rows and columns below side/2: a 12 by 12 block at 24 pixels, leaving (12, 12) and
            // beyond transparent.
            for (int y = 0; y < side / 2; ++y)
                for (int x = 0; x < side / 2; ++x) image.argb[y * side + x] = 0xFFFF0000u;
            // Frame 0 gets 1, frame 1 gets 2, and so on, so each frame is unique and a swapped or
            // repeated frame fails the equality checks.
            image.argb.back() = 0xFF000000u | static_cast<std::uint32_t>(f + 1);
            frame.images.push_back(std::move(image));
        }
        cursor.frames.push_back(std::move(frame));
    }
    return cursor;
}

Bytes pointer(std::size_t frames) {
    std::string error;
    // value() ends the test with an exception if the writer reports an error, so the fixtures
    // never hand on empty bytes.
    return xcursorFileBytes(pointerFrames(frames), error).value();
}

// A theme's way: nominal sizes 24, 36 and 48 on pictures of 32, 48 and 64 pixels.
Bytes themePointer() {
    // One frame with no images yet; the loop below fills it.
    CursorFrames cursor{{CursorFrame{}}};
    // Every nominal size differs from its picture's side, so a save that writes the side in place
    // of the nominal size is caught.
    for (const auto& [nominal, side] : {std::pair{24, 32}, std::pair{36, 48}, std::pair{48, 64}})
        cursor.frames[0].images.push_back({nominal, side, side, 3, 4, std::vector<std::uint32_t>(side * side, 0xFF00FF00u)});
    std::string error;
    return xcursorFileBytes(cursor, error).value();
}

TEST_F(XcursorOpen, AStillPointerOpensAsACursorOfEverySizeWithItsHotSpots) {
    const std::string path = file("left_ptr");
    writeContent(path, pointer(1));
    editor.files.drop(path);  // no extension: known by its content
    // The streamed text is evaluated only when the assertion fails, so messages[0] is read only
    // when there is a message to show.
    ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;
    EXPECT_EQ(editor.document.kind(), IconKind::Cursor);
    // One document image per size in the file: 24 and 32.
    ASSERT_EQ(editor.document.imageCount(), 2);
    EXPECT_EQ(editor.document.images()[0].width(), 24);
    EXPECT_EQ(editor.document.images()[0].hotspot, (CursorHotspot{6, 8}));
    EXPECT_EQ(editor.document.images()[1].hotspot, (CursorHotspot{8, 10}));
    // (0, 0) lies in the red quarter; (12, 12) is the first pixel past it on the diagonal.
    EXPECT_EQ(t.pixel(0, 0), kRed);
    EXPECT_EQ(t.pixel(12, 12), t.transparent());
    EXPECT_EQ(editor.state.currentPath, path) << "the document keeps the file it came from";
    EXPECT_FALSE(editor.modified());
    // A still pointer never offers the animation viewer.
    EXPECT_TRUE(fakes.view.animatedCursorsShown.empty());
}

TEST_F(XcursorOpen, AnAnimatedPointerOpensItsFirstFrameAndOffersTheViewer) {
    const std::string path = file("wait");
    writeContent(path, pointer(3));
    // The first open declines the viewer and the second accepts it, so the viewer must have been
    // shown exactly once, for the second.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        fakes.dialogs.messages.clear();
        fakes.dialogs.answers.push_back(answer);
        editor.files.openFile(path);
        ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
        EXPECT_NE(fakes.dialogs.messages[0].text.find("3 frames"), std::string::npos);
        // Whatever the answer, the document holds the first frame's two sizes.
        EXPECT_EQ(editor.document.imageCount(), 2);
    }
    EXPECT_EQ(fakes.view.animatedCursorsShown, (std::vector<std::string>{path}));
}

TEST_F(XcursorOpen, ADamagedPointerSaysWhyAndChangesNothing) {
    // Draws a dot so the document has a known state that a failed open must leave untouched.
    t.click(1, 1);
    const Image before = t.image();
    Bytes damaged = pointer(1);
    // Keeping only the first 40 bytes cuts away the image data the header points to.
    damaged.resize(40);
    writeContent(file("broken"), damaged);
    editor.files.openFile(file("broken"));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    // rfind with position 0 tests that the text starts with the prefix.
    EXPECT_EQ(fakes.dialogs.messages[0].text.rfind("Error:", 0), 0u);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.kind(), IconKind::Icon);
}

TEST_F(XcursorOpen, ACursorOfSeveralSizesSavesAsAnXCursorWithEveryHotSpot) {
    writeContent(file("left_ptr"), pointer(1));
    editor.files.openFile(file("left_ptr"));
    // (20, 20) lies outside the red quarter, so the red found there after saving can only be this
    // dot.
    t.click(20, 20);
    // The dialog returns this path with filter 4; the read-back below succeeds only if the file
    // was written as an X cursor.
    fakes.dialogs.files.push_back(FileDialogResult{file("arrow"), 4});
    editor.files.saveAs();
    ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;

    std::string error;
    const auto written = readXcursorFile(contentOf(file("arrow")), error);
    ASSERT_TRUE(written) << error;
    ASSERT_EQ(written->frames.size(), 1u);
    const auto& images = written->frames[0].images;
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].nominalSize, 24);
    EXPECT_EQ(images[0].hotspotX, 6);
    EXPECT_EQ(images[1].hotspotY, 10);
    // The pixel index is y times the side plus x, here 20 * 24 + 20 in the 24-pixel image.
    EXPECT_EQ(images[0].argb[20 * 24 + 20], 0xFFFF0000u) << "the dot drawn before saving";
    EXPECT_EQ(editor.state.currentPath, file("arrow"));
    EXPECT_FALSE(editor.modified());
}

TEST_F(XcursorOpen, AnAnimatedPointerSavesWholeWithTheEditedFrameInPlace) {
    const CursorFrames original = pointerFrames(4);
    // The same four frames run once as an X cursor and once as an ANI file; each must be saved
    // back in its own format.
    for (const bool ani : {false, true}) {
        const std::string path = file(ani ? "busy.ani" : "wait");
        if (ani) {
            std::string error;
            writeContent(path, aniFileOfFrames(original, error).value());
        } else {
            writeContent(path, pointer(4));
        }
        // Declines the viewer the animated file offers when dropped.
        fakes.dialogs.answers.push_back(MessageAnswer::No);
        editor.files.drop(path);
        EXPECT_EQ(editor.state.currentPath, path) << ani;
        EXPECT_EQ(editor.model.title, fileNamePart(path) + " - Pixalon") << ani;
        t.click(20, 20);
        fakes.dialogs.messages.clear();
        // save() writes to the path the document came from, with no file dialog.
        editor.files.save();
        ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;
        EXPECT_FALSE(editor.modified());

        std::string error;
        const auto written = readPointerFrames(contentOf(path), nullptr, error);
        ASSERT_TRUE(written) << error;
        EXPECT_EQ(sniffPointerFormat(contentOf(path)), ani ? PointerFormat::Ani : PointerFormat::Xcursor);
        ASSERT_EQ(written->frames.size(), 4u) << ani;
        // Only the first frame's first image was edited, so the dot appears there alone.
        EXPECT_EQ(written->frames[0].images[0].argb[20 * 24 + 20], 0xFFFF0000u) << "the dot, in the first frame";
        for (std::size_t f = 0; f < 4; ++f) {
            EXPECT_EQ(written->frames[f].delayMs, original.frames[f].delayMs) << f;
            EXPECT_EQ(written->frames[f].images[0].argb.back(), original.frames[f].images[0].argb.back()) << f;
        }
        // Frames 1 to 3 must come back equal as a whole: pictures, hot spots and delays unchanged.
        for (std::size_t f = 1; f < 4; ++f) EXPECT_EQ(written->frames[f], original.frames[f]) << ani << " frame " << f;
    }
}

TEST_F(XcursorOpen, AFileOfOnePictureFromAnAnimationSaysOnlyTheEditedFrameIsWritten) {
    writeContent(file("wait"), pointer(3));
    fakes.dialogs.answers.push_back(MessageAnswer::No);
    editor.files.openFile(file("wait"));
    // Filter 3 saves a .cur and filter 1 an .ico; both hold a single picture, not the animation.
    for (const auto& [name, filter] : {std::pair{"still.cur", 3}, std::pair{"later.ico", 1}}) {
        fakes.dialogs.messages.clear();
        fakes.dialogs.files.push_back(FileDialogResult{file(name), filter});
        editor.files.saveAs();
        // Said once: the document is that still file from then on.
        const bool first = std::string(name) == "still.cur";
        ASSERT_EQ(fakes.dialogs.messages.size(), first ? 1u : 0u) << name;
        if (first) {
            EXPECT_NE(fakes.dialogs.messages[0].text.find("only the edited frame"), std::string::npos);
        }
    }
    EXPECT_TRUE(std::filesystem::exists(file("still.cur")));
}

TEST_F(XcursorOpen, SaveAsAnXCursorKeepsTheNominalSizesAsRead) {
    writeContent(file("theme_ptr"), themePointer());
    editor.files.openFile(file("theme_ptr"));
    // One document image per nominal size: 24, 36 and 48.
    ASSERT_EQ(editor.document.imageCount(), 3);
    t.click(2, 2);
    // Through an undo and a redo too.
    editor.undo();
    editor.redo();
    fakes.dialogs.files.push_back(FileDialogResult{file("copy"), 4});
    editor.files.saveAs();
    std::string error;
    const auto written = readXcursorFile(contentOf(file("copy")), error);
    ASSERT_TRUE(written) << error;
    std::vector<int> nominal;
    for (const CursorImage& image : written->frames[0].images) nominal.push_back(image.nominalSize);
    EXPECT_EQ(nominal, (std::vector<int>{24, 36, 48}));
    // The nominal size 36 keeps its 48-pixel picture; sizes are stored apart from the pixels.
    EXPECT_EQ(written->frames[0].images[1].width, 48);
}

TEST_F(XcursorOpen, NominalSizesComeInAreChangedAsAStepAndGoBackOut) {
    // 24 and 32 pixel images answering 20 and 32.
    Bytes bytes = pointer(1);
    std::string error;
    auto frames = readXcursorFile(bytes, error).value();
    // The first image's nominal size becomes 20 while its picture stays 24 pixels; the second
    // keeps 32, equal to its side.
    frames.frames[0].images[0].nominalSize = 20;
    writeContent(file("left_ptr"), xcursorFileBytes(frames, error).value());
    editor.files.openFile(file("left_ptr"));
    ASSERT_EQ(editor.document.imageCount(), 2);
    EXPECT_EQ(editor.document.images()[0].nominalOrSide(), 20);
    // A nominal size equal to the side is stored as 0, so it keeps following the image if the
    // image is resized.
    EXPECT_EQ(editor.document.images()[1].nominalSize, 0) << "its side: it follows the image";

    editor.imageCommands.select(1);
    // The first call gets no answer, standing for a cancelled dialog, and the second gets 48.
    fakes.dialogs.nominalSizes = {std::nullopt, 48};
    editor.imageCommands.changeNominalSize();  // cancelled
    EXPECT_FALSE(editor.modified());
    editor.imageCommands.changeNominalSize();
    // Both dialogs opened on 32, the image's side, since its stored nominal size is 0.
    EXPECT_EQ(fakes.dialogs.nominalSizeStarts, (std::vector<int>{32, 32}));
    EXPECT_EQ(editor.document.images()[1].nominalOrSide(), 48);
    EXPECT_TRUE(editor.modified());
    editor.undo();
    EXPECT_EQ(editor.document.images()[1].nominalOrSide(), 32);
    editor.redo();
    EXPECT_EQ(editor.document.images()[1].nominalOrSide(), 48);

    fakes.dialogs.files.push_back(FileDialogResult{file("arrow"), 4});
    editor.files.saveAs();
    ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;
    const auto written = readXcursorFile(contentOf(file("arrow")), error);
    ASSERT_TRUE(written) << error;
    const auto& images = written->frames.at(0).images;
    ASSERT_EQ(images.size(), 2u);
    // The nominal size read in as 20 goes back out unchanged beside its 24-pixel width.
    EXPECT_EQ(std::pair(images[0].nominalSize, images[0].width), std::pair(20, 24));
    EXPECT_EQ(std::pair(images[1].nominalSize, images[1].width), std::pair(48, 32));
}

TEST_F(XcursorOpen, SaveAsACursorWithLargeImagesAsPngStoresThemSo) {
    // A Windows cursor with 32, 64 and 128 pixel images.
    writeContent(file("sizes.cur"), test::multiSizeCursor({32, 64, 128}));
    editor.files.openFile(file("sizes.cur"));
    ASSERT_EQ(editor.document.imageCount(), 3);
    const RgbaImage largest = editor.document.images()[2].pixels();
    // Filter 5 saves as a .cur with large images stored as PNG; the path gets the .cur extension
    // added.
    fakes.dialogs.files.push_back(FileDialogResult{file("png"), 5});
    editor.files.saveAs();
    ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;
    EXPECT_EQ(editor.state.currentPath, file("png.cur"));
    std::string error;
    const auto read = readIconDocument(std::make_shared<const Bytes>(contentOf(file("png.cur"))), &fakes.encoder, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->document.images.size(), 3u);
    EXPECT_EQ(read->document.images[0].storage(), IconStorage::Bitmap);
    // The 32-pixel image stays a bitmap while the 64 and 128 pixel images become PNG.
    EXPECT_EQ(read->document.images[1].storage(), IconStorage::Png);
    EXPECT_EQ(read->document.images[2].storage(), IconStorage::Png);
    EXPECT_EQ(read->document.images[2].hotspot, (CursorHotspot{32, 42}));
    // The PNG round trip keeps the largest image's pixels exactly.
    EXPECT_EQ(read->document.images[2].pixels(), largest);
}

}  // namespace
}  // namespace pix::testing
