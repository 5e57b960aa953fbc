/*
 * Drives the animated cursor creator through fake dialogs and settings, in a temporary folder that
 * holds a frames folder with two cursors and an empty other folder. A test picks a folder, adds
 * file names as steps, sets the interval and per-step durations, then calls create. create checks
 * the input, asks for a save path, writes an ANI or an X cursor depending on the chosen filter,
 * and starts a trial of the result. The checks cover the written bytes, the save request, folders
 * remembered in settings, message texts and icons, reordering and selection of steps, the preview,
 * and restoring drive and folder on load.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/AniFixtures.h"
#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "dialogs/AniCreator.h"
#include "formats/xcursor/XcursorFile.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

using testing::FakeDialogs;
using testing::FakeSettings;

class AniCreatorTest : public ::testing::Test {
protected:
    // Writes a.cur and b.cur into frames; other stays empty unless a test fills it.
    AniCreatorTest() {
        std::filesystem::create_directory(folder.path() / "frames");
        std::filesystem::create_directory(folder.path() / "other");
        framesFolder = folder.file("frames");
        for (const auto& [name, bytes] : {std::pair{"a.cur", a}, std::pair{"b.cur", b}})
            testing::writeContent(framesFolder + "/" + name, bytes);
    }

    // Messages come back as "message N", so tests match them by number. A path counts as a folder
    // only if it exists as a directory, and the temporary folder serves as the home folder.
    AniCreator creator() {
        return AniCreator(dialogs, settings, nullptr, [](int n) { return "message " + std::to_string(n); },
                          [](const std::string& path) { return std::filesystem::is_directory(path); },
                          folder.path().string());
    }

    // Queues the save dialog's answer with filter index 1, the ANI filter.
    void chooseSavePath(const std::string& path) { dialogs.files.push_back(FileDialogResult{path, 1}); }

    testing::TempFolder folder;
    FakeDialogs dialogs;
    FakeSettings settings;
    std::string framesFolder;
    // a is a 32-pixel white cursor with hot spot (1, 2); b is a 16-pixel blue one with hot spot
    // (5, 6).
    const Bytes a = test::cursorFrame(kWhite, 1, 2);
    const Bytes b = test::cursorFrame(rgb(0, 0, 255), 5, 6, 16, 8);
};

TEST_F(AniCreatorTest, CreateWritesTheFramesInOrderRemembersTheFolderAndStartsTheTrial) {
    AniCreator window = creator();
    window.load();
    window.folderChanged(framesFolder);
    window.addAll({"a.cur", "b.cur"});
    // Steps are a, b, a.
    window.add(std::string("a.cur"));
    window.interval = "25";
    // The remembered folder becomes the save dialog's starting folder.
    settings.values[{"ComDiaSettings", "cdAniDirSetting"}] = "/saved/before/";
    const std::string out = folder.file("My Ani.ani");
    chooseSavePath(out);

    window.create();

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.fileName, "My Ani");
    EXPECT_EQ(request.filter, "Animated Cursors (*.ani)|*.ani|X Cursors (*)|*");
    EXPECT_EQ(request.initialFolder, "/saved/before/");
    EXPECT_TRUE(request.confirmOverwrite);
    // 25 ms is 1.5 sixtieths, kept as 2; the file a.cur is one frame shown twice.
    EXPECT_EQ(testing::fileContent(out), timedAniFileBytes({a, b}, {{0, 2}, {1, 2}, {0, 2}}));
    // The saved file's folder, with a trailing slash, replaces the remembered one.
    EXPECT_EQ((settings.values[{"ComDiaSettings", "cdAniDirSetting"}]), folder.path().string() + "/");
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_TRUE(window.trial().running);
    ASSERT_TRUE(window.trial().cursor);
    // a appears twice but is stored once, giving 2 frames for 3 steps.
    EXPECT_EQ(window.trial().cursor->frames.size(), 2u);
    EXPECT_EQ(window.trial().cursor->steps.size(), 3u);
    EXPECT_EQ(window.trial().cursor->frames[1].hotspot.x, 5);

    // A click on the window ends the trial.
    window.windowClicked();
    EXPECT_FALSE(window.trial().running);
}

// a.cur (32), b.cur (16) and multi.cur (16 and 32): moved, repeated and timed steps.
TEST_F(AniCreatorTest, StepsKeepTheirOrderRepeatsAndDurationsInAnAniAndAnXcursor) {
    testing::writeContent(framesFolder + "/multi.cur", test::multiSizeCursor({16, 32}));
    AniCreator window = creator();
    window.folderChanged(framesFolder);
    window.addAll({"a.cur", "b.cur", "multi.cur"});
    window.interval = "50";
    window.selectFrame(0);
    window.setSelectedDuration("100");
    window.selectFrame(2);
    // multi moves up to 1, and the selection follows it.
    window.moveSelected(-1);
    // The copy goes in right after and is selected, so 250 is set on the copy.
    window.repeatSelected();
    window.setSelectedDuration("250");
    window.selectFrame(3);
    window.moveSelected(1);  // the last stays last
    const std::vector<AniCreatorStep> expected{
        {"a.cur", "100"}, {"multi.cur", ""}, {"multi.cur", "250"}, {"b.cur", ""}};
    ASSERT_EQ(window.steps(), expected);
    // A step with no duration of its own shows the interval, marked as such.
    EXPECT_EQ(window.stepText(1), "multi.cur   50 ms (interval)");

    const std::string ani = folder.file("timed.ani");
    chooseSavePath(ani);
    window.create();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    std::string error;
    const auto read = readAnimatedCursor(testing::fileContent(ani), nullptr, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->hasSequenceChunk);
    EXPECT_TRUE(read->hasRateChunk);
    ASSERT_EQ(read->frames.size(), 3u);
    EXPECT_EQ(read->frames[1].data, test::multiSizeCursor({16, 32})) << "every size of a frame is kept";
    // Jiffies are ms × 60 / 1000: 100 → 6, 50 → 3, 250 → 15. Both multi steps share frame 1, and b
    // is frame 2.
    const std::vector<std::pair<std::size_t, std::uint32_t>> steps{{0, 6}, {1, 3}, {1, 15}, {2, 3}};
    ASSERT_EQ(read->steps.size(), steps.size());
    ASSERT_TRUE(window.trial().cursor);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(std::pair(read->steps[i].frame, read->steps[i].jiffies), steps[i]) << "step " << i;
        EXPECT_EQ(window.trial().cursor->steps[i].frame, steps[i].first) << "trial step " << i;
        EXPECT_EQ(window.trial().cursor->steps[i].jiffies, steps[i].second) << "trial step " << i;
    }

    const std::string xcursor = folder.file("timed");
    // Filter index 2 picks the X cursor format.
    dialogs.files.push_back(FileDialogResult{xcursor, 2});
    window.create();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    const auto frames = readXcursorFile(testing::fileContent(xcursor), error);
    ASSERT_TRUE(frames) << error;
    // The X cursor has one frame per step, each with its own delay in ms, so the repeated multi
    // gives 4 frames rather than 3.
    const std::uint32_t delays[] = {100, 50, 250, 50};
    ASSERT_EQ(frames->frames.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const CursorFrame& frame = frames->frames[i];
        EXPECT_EQ(frame.delayMs, delays[i]) << "frame " << i;
        // Every frame is written at each size any frame has, here 16 and 32.
        ASSERT_EQ(frame.images.size(), 2u) << "frame " << i << " at every size";
        EXPECT_EQ(frame.images[0].nominalSize, 16);
        EXPECT_EQ(frame.images[1].nominalSize, 32);
    }
    EXPECT_EQ(std::pair(frames->frames[1].images[0].hotspotX, frames->frames[1].images[0].hotspotY), std::pair(4, 5));
    EXPECT_EQ(frames->frames[1].images[0].argb[16 + 1], 0x80FF0000u);
    // b.cur is 16 pixels: at 32 it is scaled, hot spot included.
    EXPECT_EQ(std::pair(frames->frames[3].images[1].hotspotX, frames->frames[3].images[1].hotspotY), std::pair(10, 12));
    EXPECT_EQ(frames->frames[3].images[1].argb[0], 0xFF0000FFu);
    ASSERT_TRUE(window.trial().running);
    ASSERT_TRUE(window.trial().cursor);
    EXPECT_EQ(window.trial().cursor->steps.size(), 4u);
    EXPECT_EQ(window.trial().cursor->steps[2].jiffies, 15u);
}

TEST_F(AniCreatorTest, AStepsDurationBelowOneMillisecondIsNamedAndSelectedBeforeTheSaveDialog) {
    AniCreator window = creator();
    window.folderChanged(framesFolder);
    window.addAll({"a.cur", "b.cur"});
    // With no durations set, the note shows the interval rounded to sixtieths.
    EXPECT_NE(window.timingNote().find("1/60 s (17 ms)"), std::string::npos) << window.timingNote();
    window.selectFrame(1);
    window.setSelectedDuration("1000");
    EXPECT_NE(window.timingNote().find("60/60 s (1000 ms)"), std::string::npos) << window.timingNote();
    // 0.4 ms cannot be kept, so the step's text shows "? ms".
    window.setSelectedDuration("0.4");
    EXPECT_EQ(window.stepText(1), "b.cur   ? ms");
    window.selectFrame(0);

    window.create();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Frames are numbered from 1 in messages.
    EXPECT_EQ(dialogs.messages[0].text, "Frame 2 (b.cur): its duration must be at least 1 ms.");
    // The bad step is selected for the user, and no save dialog is opened.
    EXPECT_EQ(window.selectedFrame(), 1);
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

TEST_F(AniCreatorTest, OrderButtonsMoveAndRepeatOnlyTheSelectedStep) {
    const struct {
        int selected;
        int offset;  // 0: repeat
        const char* order;
        int selectedAfter;
    } cases[] = {
        {0, -1, "abc", 0}, {0, 1, "bac", 1}, {2, -1, "acb", 1}, {2, 1, "abc", 2},
        {1, 0, "abbc", 2}, {-1, 1, "abc", -1}, {-1, 0, "abc", -1},
    };
    for (const auto& c : cases) {
        AniCreator window = creator();
        // Step names need not exist as files for ordering.
        window.addAll({"a", "b", "c"});
        window.selectFrame(c.selected);
        if (c.offset == 0) window.repeatSelected();
        else window.moveSelected(c.offset);
        std::string order;
        for (const AniCreatorStep& step : window.steps()) order += step.name;
        EXPECT_EQ(order, c.order) << c.selected << " by " << c.offset;
        EXPECT_EQ(window.selectedFrame(), c.selectedAfter) << c.selected << " by " << c.offset;
    }
}

TEST_F(AniCreatorTest, BadIntervalOrNoFramesStopsBeforeTheSaveDialog) {
    const struct {
        const char* interval;
        bool frames;
        const char* message;
        MessageIcon icon;
    } cases[] = {
        {"0.5", true, "message 30", MessageIcon::Error},
        {"ten", true, "message 30", MessageIcon::Error},
        {"0.5", false, "message 30", MessageIcon::Error},  // the interval is checked first
        {"10", false, "message 31", MessageIcon::Warning},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        AniCreator window = creator();
        window.folderChanged(framesFolder);
        if (c.frames) window.add(std::string("a.cur"));
        window.interval = c.interval;

        window.create();

        ASSERT_EQ(dialogs.messages.size(), 1u) << c.interval;
        EXPECT_EQ(dialogs.messages[0].text, c.message) << c.interval;
        // The message title keeps its surrounding spaces.
        EXPECT_EQ(dialogs.messages[0].title, " Pixalon ");
        EXPECT_EQ(dialogs.messages[0].icon, c.icon) << c.interval;
        EXPECT_TRUE(dialogs.fileRequests.empty());
        EXPECT_FALSE(window.trial().running);
    }
}

TEST_F(AniCreatorTest, FramesAreReadFromTheFolderShownAtCreation) {
    // other/a.cur holds b's bytes, so the output shows which folder was read.
    testing::writeContent(folder.file("other/a.cur"), b);
    AniCreator window = creator();
    window.folderChanged(framesFolder);
    window.add(std::string("a.cur"));
    window.folderChanged(folder.file("other"));
    const std::string out = folder.file("x.ani");
    chooseSavePath(out);

    window.create();

    // a.cur was added while frames was shown, but it is read from other, the folder shown when
    // create runs.
    EXPECT_EQ(testing::fileContent(out), aniFileBytes({b}, 1));
}

// The window holds its frames to the same check as --make-ani.
TEST_F(AniCreatorTest, FailedWriteShowsTheReasonKeepsTheOldFileAndRunsNoTrial) {
    // Only a PNG signature, which the cursor check rejects.
    testing::writeContent(framesFolder + "/picture.cur", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    const std::string keep = folder.write("keep.ani", "old");
    const struct {
        const char* frame;
        std::string output;
        const char* reason;
    } cases[] = {
        {"vanished.cur", keep, "vanished.cur: No such file"},
        {"picture.cur", keep, "picture.cur: not a cursor file"},
        {"b.cur", framesFolder + "/b.cur", "would replace its own frame"},
    };
    for (const auto& c : cases) {
        // Fresh dialogs each time, so each case has exactly one message.
        dialogs = FakeDialogs();
        AniCreator window = creator();
        window.folderChanged(framesFolder);
        window.addAll({"a.cur", c.frame});
        chooseSavePath(c.output);

        window.create();

        ASSERT_EQ(dialogs.messages.size(), 1u) << c.frame;
        EXPECT_NE(dialogs.messages[0].text.find(c.reason), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(window.trial().running);
    }
    // The old file is kept after every failure.
    EXPECT_EQ(testing::fileContent(keep), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(testing::fileContent(framesFolder + "/b.cur"), b);
}

TEST_F(AniCreatorTest, CancelledSaveDialogWritesNothing) {
    AniCreator window = creator();
    window.folderChanged(framesFolder);
    window.add(std::string("a.cur"));

    // No answer is queued, so the save dialog is treated as cancelled.
    window.create();

    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());
    // A cancelled save leaves the remembered folder unset.
    EXPECT_FALSE(settings.values.contains({"ComDiaSettings", "cdAniDirSetting"}));
    EXPECT_FALSE(window.trial().running);
}

TEST_F(AniCreatorTest, RemovingAFrameSelectsItsNeighbour) {
    const struct {
        int frames;
        int removed;
        int selectedAfter;
    } cases[] = {
        {3, 2, 1}, {3, 1, 0}, {3, 0, 1}, {2, 0, 0}, {1, 0, -1},
    };
    for (const auto& c : cases) {
        AniCreator window = creator();
        for (int i = 0; i < c.frames; ++i) window.add("f" + std::to_string(i));
        window.selectFrame(c.removed);

        window.removeSelected();

        EXPECT_EQ(static_cast<int>(window.steps().size()), c.frames - 1);
        EXPECT_EQ(window.selectedFrame(), c.selectedAfter) << c.frames << " frames, removed " << c.removed;
    }
}

TEST_F(AniCreatorTest, ListButtonsWithoutSelection) {
    AniCreator window = creator();
    // nullopt stands for no file chosen in the list, which gives a warning.
    window.add(std::nullopt);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "You must select a file to add !");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(window.steps().empty());

    window.addAll({"a.cur", "b.cur"});
    window.removeSelected();  // nothing selected: nothing happens
    EXPECT_EQ(window.steps().size(), 2u);
    window.removeAll();
    EXPECT_TRUE(window.steps().empty());
}

TEST_F(AniCreatorTest, PreviewShowsTheClickedFileAndKeepsItWhenAFileCannotBeRead) {
    AniCreator window = creator();
    window.folderChanged(framesFolder);
    // Four bytes that cannot be read as a cursor.
    testing::writeContent(framesFolder + "/broken.cur", {0, 0, 2, 0});
    window.addAll({"a.cur", "b.cur", "broken.cur"});

    window.fileClicked("b.cur");
    ASSERT_TRUE(window.preview());
    EXPECT_EQ(window.preview()->at(0, 0), rgb(0, 0, 255));
    // Clicking a step selects it and previews its frame.
    window.frameClicked(0);
    EXPECT_EQ(window.preview()->at(0, 0), kWhite);
    EXPECT_EQ(window.selectedFrame(), 0);
    window.frameClicked(2);
    // broken.cur cannot be read, so the white preview of a.cur stays.
    EXPECT_EQ(window.preview()->at(0, 0), kWhite);
}

TEST_F(AniCreatorTest, DriveAndFolderAreRememberedAndRestoredWhenTheyStillExist) {
    AniCreator first = creator();
    first.load();
    EXPECT_EQ(first.folder(), folder.path().string());  // nothing remembered: the home folder
    first.driveChanged("/");
    first.folderChanged(framesFolder);
    // Releasing the folder list stores the folder and drive.
    first.folderListReleased();
    EXPECT_EQ((settings.values[{"ComDiaSettings", "drDirSetting"}]), framesFolder);
    EXPECT_EQ((settings.values[{"ComDiaSettings", "drvDriveSetting"}]), "/");

    AniCreator second = creator();
    second.add(std::string("left over"));
    // load clears steps added before it and restores the remembered folder.
    second.load();
    EXPECT_TRUE(second.steps().empty());
    EXPECT_EQ(second.folder(), framesFolder);

    // Remembered places that no longer exist fall back to "/" for both drive and folder.
    settings.values[{"ComDiaSettings", "drvDriveSetting"}] = "/no/such/drive";
    settings.values[{"ComDiaSettings", "drDirSetting"}] = "/no/such/folder";
    AniCreator third = creator();
    third.load();
    EXPECT_EQ(third.drive(), "/");
    EXPECT_EQ(third.folder(), "/");
}

}  // namespace
}  // namespace pix
