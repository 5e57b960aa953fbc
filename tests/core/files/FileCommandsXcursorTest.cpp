#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "formats/xcursor/XcursorFile.h"
#include "support/ImageQueries.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using XcursorOpen = FileWorkflowFixture;

// A pointer of `frames` frames at 24 and 32 pixels, opaque red in its top-left quarter.
Bytes pointer(std::size_t frames) {
    CursorFrames cursor;
    for (std::size_t f = 0; f < frames; ++f) {
        CursorFrame frame;
        frame.delayMs = 50;
        for (int side : {24, 32}) {
            CursorImage image{side, side, side, side / 4, side / 3, std::vector<std::uint32_t>(side * side, 0)};
            for (int y = 0; y < side / 2; ++y)
                for (int x = 0; x < side / 2; ++x) image.argb[y * side + x] = 0xFFFF0000u;
            frame.images.push_back(std::move(image));
        }
        cursor.frames.push_back(std::move(frame));
    }
    std::string error;
    return xcursorFileBytes(cursor, error).value();
}

TEST_F(XcursorOpen, AStillPointerOpensAsACursorOfEverySizeWithItsHotSpots) {
    const std::string path = file("left_ptr");
    writeContent(path, pointer(1));
    editor.files.drop(path);  // no extension: known by its content
    ASSERT_TRUE(fakes.dialogs.messages.empty()) << fakes.dialogs.messages[0].text;
    EXPECT_EQ(editor.document.kind(), IconKind::Cursor);
    ASSERT_EQ(editor.document.imageCount(), 2);
    EXPECT_EQ(editor.document.images()[0].width(), 24);
    EXPECT_EQ(editor.document.images()[0].hotspot, (CursorHotspot{6, 8}));
    EXPECT_EQ(editor.document.images()[1].hotspot, (CursorHotspot{8, 10}));
    EXPECT_EQ(t.pixel(0, 0), kRed);
    EXPECT_EQ(t.pixel(12, 12), t.transparent());
    EXPECT_EQ(editor.state.currentPath, path + ".cur");
    EXPECT_FALSE(editor.modified());
    EXPECT_TRUE(fakes.view.animatedCursorsShown.empty());
}

TEST_F(XcursorOpen, AnAnimatedPointerOpensItsFirstFrameAndOffersTheViewer) {
    const std::string path = file("wait");
    writeContent(path, pointer(3));
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        fakes.dialogs.messages.clear();
        fakes.dialogs.answers.push_back(answer);
        editor.files.openFile(path);
        ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
        EXPECT_NE(fakes.dialogs.messages[0].text.find("3 frames"), std::string::npos);
        EXPECT_EQ(editor.document.imageCount(), 2);
    }
    EXPECT_EQ(fakes.view.animatedCursorsShown, (std::vector<std::string>{path}));
}

TEST_F(XcursorOpen, ADamagedPointerSaysWhyAndChangesNothing) {
    t.click(1, 1);
    const Image before = t.image();
    Bytes damaged = pointer(1);
    damaged.resize(40);
    writeContent(file("broken"), damaged);
    editor.files.openFile(file("broken"));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text.rfind("Error:", 0), 0u);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.kind(), IconKind::Icon);
}

TEST_F(XcursorOpen, ACursorOfSeveralSizesSavesAsAnXCursorWithEveryHotSpot) {
    writeContent(file("left_ptr"), pointer(1));
    editor.files.openFile(file("left_ptr"));
    t.click(20, 20);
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
    EXPECT_EQ(images[0].argb[20 * 24 + 20], 0xFFFF0000u) << "the dot drawn before saving";
    EXPECT_EQ(editor.state.currentPath, file("arrow"));
    EXPECT_FALSE(editor.modified());
}

}  // namespace
}  // namespace pix::testing
