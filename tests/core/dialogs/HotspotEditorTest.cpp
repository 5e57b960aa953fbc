/*
 * Tests HotspotEditor, which loads an icon, shows its picture, writes a cursor file to the target
 * path on each release, and offers a test area for drawing with that cursor. The fixture writes a
 * 16 x 16, 4-bit icon with one red pixel as the scratch file, and loaded() builds an editor over
 * it and fake dialogs and asserts that load succeeds. pointerMoved sets the txtX and txtY readouts
 * and released writes the cursor from them, so the tests always move before they release. ok()
 * refuses with the message text given to the constructor until a hot spot has been written.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "editor/EditorState.h"
#include "dialogs/HotspotEditor.h"
#include "formats/ico/IconWriter.h"
#include "support/FakePorts.h"

namespace pix {
namespace {

using testing::FakeDialogs;


class HotspotEditorTest : public ::testing::Test {
protected:
    HotspotEditorTest() {
        Image image(16, 16, kStartTransparentColor);
        image.set(0, 0, kRed);
        // Depth 4 here; the alpha test rewrites the scratch file at 32 bits before loading.
        scratchBytes = writeIconFile(image, 4, kStartTransparentColor);
        testing::writeContent(scratch, scratchBytes);
    }

    // Each call builds a fresh editor from whatever the scratch file holds at that moment.
    HotspotEditor loaded() {
        HotspotEditor hotspots(dialogs, target, scratch, "Click first");
        std::string error;
        EXPECT_TRUE(hotspots.load(error)) << error;
        return hotspots;
    }

    testing::TempFolder folder;
    std::string scratch = folder.file("temp.ico");
    std::string target = folder.file("arrow.cur");
    Bytes scratchBytes;
    FakeDialogs dialogs;
};

// The refusal uses the text passed to the constructor, the title Pixalon and only an OK button,
// and no cursor file is written.
TEST_F(HotspotEditorTest, OkBeforeAClickShowsMessage29AndStaysOpen) {
    HotspotEditor hotspots = loaded();
    EXPECT_FALSE(hotspots.ok());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Click first");
    EXPECT_EQ(dialogs.messages[0].title, "Pixalon");
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(hotspots.accepted());
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(HotspotEditorTest, EveryClickRewritesTheCursorAndTheLastWins) {
    // The target starts as 5000 junk bytes, so the exact size check below shows that the file was
    // replaced, not appended to.
    testing::writeContent(target, Bytes(5000, 0xEE));
    HotspotEditor hotspots = loaded();
    EXPECT_EQ(hotspots.picture().width, 16);
    EXPECT_EQ(hotspots.picture().at(0, 0), kRed);
    // Pixels in the transparent colour read back as kNoColor.
    EXPECT_EQ(hotspots.picture().at(1, 0), kNoColor);

    // The first click at (2, 2) is written, then replaced by the second at (10, 12).
    hotspots.pointerMoved(2, 2);
    hotspots.released();
    hotspots.pointerMoved(10, 12);
    EXPECT_EQ(hotspots.txtX, "10");
    EXPECT_EQ(hotspots.txtY, "12");
    hotspots.released();

    const Bytes cursor = testing::fileContent(target);
    // The cursor is the one-image icon with a changed header: 6 bytes of header plus a 16-byte
    // entry make 22, followed by the image size stored at offset 14. Type 2 at offset 2 marks a
    // cursor, and offsets 10 and 12, which hold planes and bit count in an icon, hold the hot
    // spot.
    ASSERT_EQ(cursor.size(), 22u + readU32(scratchBytes, 14));
    EXPECT_EQ(readU16(cursor, 2), 2u);
    EXPECT_EQ(readU16(cursor, 10), 10u);
    EXPECT_EQ(readU16(cursor, 12), 12u);
    // Everything after the 22-byte header is copied unchanged from the icon.
    EXPECT_TRUE(std::equal(cursor.begin() + 22, cursor.end(), scratchBytes.begin() + 22));

    // The test area's pointer is the cursor just written, hot spot included.
    ASSERT_TRUE(hotspots.cursor());
    EXPECT_EQ(hotspots.cursor()->hotspot.x, 10);
    EXPECT_EQ(hotspots.cursor()->hotspot.y, 12);
    EXPECT_EQ(hotspots.cursor()->picture, hotspots.picture());

    // After a successful click, ok() closes without a message and the dialog counts as accepted.
    EXPECT_TRUE(hotspots.ok());
    EXPECT_TRUE(hotspots.accepted());
    EXPECT_FALSE(hotspots.hotspotSet);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A 32-bit cursor shows and tries with its alpha; below 32 bits there is a mask.
TEST_F(HotspotEditorTest, A32BitCursorKeepsItsAlphaInThePictureAndThePointer) {
    // A 4-bit icon keeps no alpha.
    EXPECT_FALSE(loaded().keepsAlpha());
    Image image(16, 16, kStartTransparentColor);
    image.set(2, 3, rgba(255, 0, 0, 128));
    image.set(4, 4, kBlue);
    testing::writeContent(scratch, writeIconFile(image, 32, kStartTransparentColor));
    HotspotEditor hotspots = loaded();
    EXPECT_TRUE(hotspots.keepsAlpha());
    EXPECT_EQ(hotspots.picture().at(2, 3), rgba(255, 0, 0, 128));
    EXPECT_EQ(hotspots.picture().at(4, 4), kBlue);
    // At 32 bits the half-transparent red keeps its alpha, while the untouched transparent pixel
    // still reads as kNoColor.
    EXPECT_EQ(hotspots.picture().at(0, 0), kNoColor);

    hotspots.pointerMoved(2, 3);
    hotspots.released();
    ASSERT_TRUE(hotspots.cursor());
    EXPECT_EQ(hotspots.cursor()->picture, hotspots.picture());
}

// Leaving the picture clears the readouts; the following release writes hot spot (0, 0), because
// empty text counts as zero.
TEST_F(HotspotEditorTest, PointerAwayFromTheImageEmptiesTheReadoutsWhichCountAsZero) {
    HotspotEditor hotspots = loaded();
    hotspots.pointerMoved(5, 6);
    hotspots.pointerLeft();
    EXPECT_EQ(hotspots.txtX, "");
    EXPECT_EQ(hotspots.txtY, "");
    hotspots.released();
    const Bytes cursor = testing::fileContent(target);
    EXPECT_EQ(readU16(cursor, 10), 0u);
    EXPECT_EQ(readU16(cursor, 12), 0u);
}

// On a 16-pixel picture, coordinates are clamped to 0..15: x of 16 or 40 gives 15, and y of -2 or
// x of -5 gives 0.
TEST_F(HotspotEditorTest, HotspotsLieOnAPixelOfTheCursor) {
    HotspotEditor hotspots = loaded();
    // The closing grid line on the right and bottom, and drags that end past an edge.
    const struct { int x, y, hotspotX, hotspotY; } cases[] = {
        {16, 16, 15, 15}, {16, 3, 15, 3}, {40, -2, 15, 0}, {-5, 20, 0, 15},
    };
    for (const auto& c : cases) {
        hotspots.pointerMoved(c.x, c.y);
        hotspots.released();
        const Bytes cursor = testing::fileContent(target);
        EXPECT_EQ(readU16(cursor, 10), static_cast<std::uint32_t>(c.hotspotX)) << c.x << "," << c.y;
        EXPECT_EQ(readU16(cursor, 12), static_cast<std::uint32_t>(c.hotspotY)) << c.x << "," << c.y;
        EXPECT_EQ(hotspots.txtX, std::to_string(c.hotspotX));
    }
}

// Only moves between testPress and testRelease are recorded, so (1, 1) and (40, 40) are dropped
// and two points remain.
TEST_F(HotspotEditorTest, TestAreaDrawsOnlyWhileAButtonIsHeld) {
    HotspotEditor hotspots = loaded();
    hotspots.testMove(1, 1);
    hotspots.testPress();
    hotspots.testMove(20, 30);
    hotspots.testMove(21, 31);
    hotspots.testRelease();
    hotspots.testMove(40, 40);
    ASSERT_EQ(hotspots.testPoints().size(), 2u);
    EXPECT_EQ(hotspots.testPoints()[0].x, 20);
    EXPECT_EQ(hotspots.testPoints()[1].y, 31);
}

// A missing scratch file makes load fail with the system's error text.
TEST_F(HotspotEditorTest, FailuresAreReported) {
    HotspotEditor missing(dialogs, target, folder.file("none.ico"), "Click first");
    std::string error;
    EXPECT_FALSE(missing.load(error));
    EXPECT_EQ(error, "No such file or directory");

    // A click whose cursor cannot be written says so and does not count as set.
    HotspotEditor unwritable(dialogs, folder.file("absent/arrow.cur"), scratch, "Click first");
    ASSERT_TRUE(unwritable.load(error));
    unwritable.pointerMoved(1, 1);
    unwritable.released();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The failed write shows "Error # 75 - " followed by the system text, hotspotSet stays false,
    // and ok() then refuses.
    EXPECT_EQ(dialogs.messages[0].text, "Error # 75 - No such file or directory");
    EXPECT_FALSE(unwritable.hotspotSet);
    EXPECT_FALSE(unwritable.ok());
}

}  // namespace
}  // namespace pix
