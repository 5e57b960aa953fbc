/*
 * Tests the start-up path. It covers the display check that refuses small or low-colour screens,
 * and the helpers that split a file name and pick the path from the command line. It also checks
 * Editor::load opening a bitmap as an icon document named beside it, the order of the window and a
 * file error, and the toolbar variables and commands set up at start. FakePorts records dialogs,
 * toolbar values and view calls so the tests can inspect them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/bmp/BmpWriter.h"
#include "cli/CommandLine.h"
#include "support/EditorFixture.h"
#include "support/TempFolder.h"

namespace pix::testing {
namespace {

TEST(DisplayCheck, RefusesSmallAndLowColourScreens) {
    const struct {
        ScreenInfo screen;
        const char* start;
    } cases[] = {
        {{639, 480, 32}, "Pixalon requires a screen resolution of at least 640 x 480 pixels.\r\n\r\nPlease adjust"},
        {{640, 479, 32}, "Pixalon requires a screen resolution"},
        {{640, 480, 8}, "Pixalon requires at least high color mode.\r\n\r\nPlease adjust your color mode"},
    };
    // rfind(start, 0) == 0 checks that the message begins with the expected text.
    for (const auto& c : cases) {
        const auto problem = displayProblem(c.screen);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->rfind(c.start, 0), 0u) << *problem;
    }
    // The limits are inclusive: exactly 640 × 480 at 16 bits per pixel passes, while one pixel or
    // one colour step less fails.
    EXPECT_FALSE(displayProblem({640, 480, 16}).has_value());
}

TEST(DisplayCheck, ARefusedScreenEndsTheStartWithAnErrorBox) {
    FakePorts fakes;
    Editor editor(fakes.ports(), executableFolder());
    // The 400-pixel height fails the display check, so load returns false, shows a single error
    // box and never shows the view.
    EXPECT_FALSE(editor.load(ScreenInfo{800, 400, 32}, ""));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].title, "Pixalon - Error");
    EXPECT_EQ(fakes.dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(fakes.view.shown);
}

// Only text after the last '/' counts. A bare name with no separator gives "", and so does a path
// ending in a separator.
TEST(FileNamePart, TakesWhatFollowsTheLastSeparator) {
    EXPECT_EQ(fileNamePart("/home/ann/pics/smile.ico"), "smile.ico");
    EXPECT_EQ(fileNamePart("smile.ico"), "");
    EXPECT_EQ(fileNamePart("/home/"), "");
}

// Without "/open" the first argument is the path, kept as given with its case and spaces. "/open"
// in any case takes the next argument, or the rest of a single argument. "/open" with nothing
// after it gives "".
TEST(CommandLine, TakesTheFirstArgumentOrTheOneAfterOpenAsGiven) {
    const struct {
        std::vector<std::string> arguments;
        std::string path;
    } cases[] = {
        {{}, ""},
        {{"/home/Ann/My Icons/Smile.ICO"}, "/home/Ann/My Icons/Smile.ICO"},
        {{"/OPEN", "/home/Ann/A b.ico"}, "/home/Ann/A b.ico"},
        {{"/open", "/tmp/x.cur"}, "/tmp/x.cur"},
        {{"/open"}, ""},
        {{"/Open /home/Ann/My Icons/A.ico"}, "/home/Ann/My Icons/A.ico"},
    };
    for (const auto& c : cases) EXPECT_EQ(commandLinePath(c.arguments), c.path);
}

// A real BMP file is written, but its pixels come from the fake decoder. The current path gets the
// icon extension in the same folder.
TEST(CommandLine, ABitmapOpensAndTheDocumentBecomesAnIconBesideIt) {
    TempFolder folder;
    const std::string bitmap = folder.file("a.bmp");
    const Image blue(16, 8, rgb(0, 0, 255));
    writeContent(bitmap, writeBmpFile(blue));
    FakePorts fakes;
    fakes.decoder.result = blue;
    Editor editor(fakes.ports(), executableFolder());
    ASSERT_TRUE(editor.load(ScreenInfo{1920, 1080, 32}, bitmap));
    EXPECT_EQ(editor.state.currentPath, folder.file("a.ico"));
    EXPECT_EQ(editor.model.title, "a.ico - Pixalon");
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(editor.state.documentHeight, 8);
    EXPECT_EQ(editor.picReal.getPixel(15, 7), rgb(0, 0, 255));
    EXPECT_FALSE(editor.modified());
    // The loaded file is the start state, so it is neither modified nor undoable.
    EXPECT_FALSE(editor.document.history().canUndo()) << "no undo back to the blank image behind the file";
    EXPECT_TRUE(editor.state.tools.pixelDraw);
}

TEST(CommandLine, ARelativePathIsTakenFromTheCurrentFolder) {
    TempFolder folder;
    const Image blue(16, 8, rgb(0, 0, 255));
    writeContent(folder.file("a.bmp"), writeBmpFile(blue));
    FakePorts fakes;
    fakes.decoder.result = blue;
    Editor editor(fakes.ports(), executableFolder());
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const bool loaded = editor.load(ScreenInfo{1920, 1080, 32}, "./sub/../a.bmp");
    // The previous folder is restored before any ASSERT, which would return early and leave the
    // process in the temporary folder.
    std::filesystem::current_path(before);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(editor.state.currentPath, folder.file("a.ico"));
    EXPECT_EQ(editor.model.title, "a.ico - Pixalon");
    EXPECT_EQ(editor.picReal.getPixel(0, 0), rgb(0, 0, 255));
}

TEST(CommandLine, AnErrorAboutTheFileShowsOverTheShownWindow) {
    TempFolder folder;
    FakePorts fakes;
    // With no decoded image, load still returns true and reports the bad file in a dialog.
    fakes.decoder.result = std::nullopt;
    bool windowShownFirst = false;
    // This records whether the view was already shown at the moment the message box opened.
    fakes.dialogs.onMessage = [&] { windowShownFirst = fakes.view.shown; };
    Editor editor(fakes.ports(), executableFolder());
    ASSERT_TRUE(editor.load(ScreenInfo{1920, 1080, 32}, folder.write("damaged.bmp", "BM not really")));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_TRUE(windowShownFirst);
}

using ToolbarCommandsTest = EditorFixture;

TEST_F(ToolbarCommandsTest, VersionTitleBarAndStartUpVariables) {
    // At start, all six edit commands are published as dimmed, and the icon size keys (spelled as
    // the toolbar reads them) carry 32.
    EXPECT_EQ(fakes.toolbar.value("_root.version"), "1.0.0") << "the version --version prints";
    for (const char* dimmed : {"_root.cutdim", "_root.copydim", "_root.pastedim", "_root.removedim",
                               "_root.undodim", "_root.redodim"})
        EXPECT_EQ(fakes.toolbar.value(dimmed), "1") << dimmed;
    EXPECT_EQ(fakes.toolbar.value("_root.iconWidth"), "32");
    EXPECT_EQ(fakes.toolbar.value("_root.iconHight"), "32");
    editor.fsCommand("ID-FS-mini", "");
    EXPECT_EQ(fakes.view.minimizes, 1);
    editor.fsCommand("ID_FS_drag", "");
    EXPECT_EQ(fakes.view.endPrograms, 0);
    // The document is unmodified here, so exit ends the program without asking.
    editor.fsCommand("ID-FS-exit", "");
    EXPECT_EQ(fakes.view.endPrograms, 1);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

TEST_F(ToolbarCommandsTest, ExitAsksFirstAndCancelKeepsRunning) {
    // The click modifies the document, so exit asks first.
    t.click(2, 2);
    fakes.dialogs.answers = {MessageAnswer::Cancel};
    editor.exitCommand();
    EXPECT_EQ(fakes.view.endPrograms, 0);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text, editor.message(4));
    EXPECT_EQ(fakes.dialogs.messages[0].title, editor.message(5));
    EXPECT_EQ(t.pixel(2, 2), rgb(255, 0, 0));
    // Answering No ends the program.
    fakes.dialogs.answers = {MessageAnswer::No};
    editor.exitCommand();
    EXPECT_EQ(fakes.view.endPrograms, 1);
}

}  // namespace
}  // namespace pix::testing
