/*
 * Covers the Extract command, which builds a new document from another file. A program gives its
 * icon group, an icon or cursor opens as itself, and any other file gives the icon for its file
 * type or an empty image. The fixture writes a program with a blue 16 x 16 8-bit image and a red
 * 32 x 32 24-bit one, and queues file dialog answers. The result is named after the source with an
 * .ico extension, starts unmodified and enters the recent list under the source path. Later cases
 * check failures, the path rule and how Save treats an existing icon beside the program.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "formats/ico/IconWriter.h"
#include "io/PathParts.h"
#include "support/ImageQueries.h"
#include "support/PeFixture.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

class FileExtract : public FileWorkflowFixture {
protected:
    // A program whose icon is red but for a transparent pixel at (2, 3).
    std::string writeProgram(const std::string& name) {
        Image art(32, 32, kRed);
        // The one transparent pixel lets the test see that the 24-bit image's mask survives.
        art.set(2, 3, t.transparent());
        const std::string path = file(name);
        testing::writeContent(path, programWithIcons({{iconImage(1, Image(16, 16, kBlue), 8, t.transparent()),
                                                       iconImage(2, art, 24, t.transparent())}})
                                        .bytes);
        return path;
    }

    // Queues a chosen path, with filter index 1, for the next open dialog.
    void chooseToExtract(const std::string& path) { fakes.dialogs.files.push_back(FileDialogResult{path, 1}); }
};

TEST_F(FileExtract, ProgramBecomesADocumentOfItsWholeIconGroupNamedAfterIt) {
    editor.files.openFile(writeIcon("small.ico", 16));
    ASSERT_EQ(editor.state.cellWidth, 20);
    t.click(5, 5);
    // Answers No to the save-changes question raised by the click, so the extraction goes ahead.
    fakes.dialogs.answers.push_back(MessageAnswer::No);
    const std::string program = writeProgram("program.exe");
    chooseToExtract(program);

    editor.files.extract();

    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = fakes.dialogs.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, "Pixalon");
    EXPECT_EQ(request.filter, "All Files (*.*)|*.*");
    EXPECT_EQ(request.fileName, "");
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);  // only the save-changes question
    // Every image of the group, the first on the canvas.
    ASSERT_EQ(editor.document.imageCount(), 2);
    EXPECT_EQ(editor.document.currentIndex(), 0);
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(editor.state.documentHeight, 16);
    // The cell width stays 20 because the first image is 16 x 16, like the icon before it.
    EXPECT_EQ(editor.state.cellWidth, 20);
    EXPECT_EQ(t.image(), Image(16, 16, kBlue));
    EXPECT_EQ(editor.document.images()[0].depth(), 8);
    const IconImage& second = editor.document.images()[1];
    EXPECT_EQ(second.width(), 32);
    EXPECT_EQ(second.depth(), 24);
    const Image secondPicture = editor.document.pictureOf(1, t.transparent());
    EXPECT_EQ(countColor(secondPicture, kRed), 32 * 32 - 1);
    EXPECT_EQ(secondPicture.at(2, 3), t.transparent());
    EXPECT_EQ(editor.state.currentPath, file("program.ico"));
    EXPECT_EQ(editor.model.title, "program.ico - Pixalon");
    // The recent list gets the program's path, not the .ico name.
    EXPECT_EQ(recentPaths()[0], program);
    EXPECT_FALSE(editor.modified());
    EXPECT_TRUE(editor.state.tools.pixelDraw);
    EXPECT_FALSE(editor.document.history().canUndo());
    EXPECT_EQ(fakes.toolbar.value("_root.iconWidth"), "16");

    // The next Extract starts where this one was chosen.
    editor.files.extract();
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 2u);
    // The dialog remembers the chosen folder, with a trailing slash, and the filter index.
    EXPECT_EQ(fakes.dialogs.fileRequests[1].initialFolder, folder.path().string() + "/");
    EXPECT_EQ(fakes.dialogs.fileRequests[1].filterIndex, 1);
}

TEST_F(FileExtract, CancellingKeepsTheImageAndItsUnsavedChanges) {
    t.click(4, 4);
    const Image before = t.image();
    const std::string title = editor.model.title;

    fakes.dialogs.answers.push_back(MessageAnswer::No);
    editor.files.extract();  // the dialog is cancelled
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.model.title, title);
    EXPECT_FALSE(editor.document.history().canUndo());
    // The close check must still ask about the dot.
    EXPECT_TRUE(editor.modified());

    // Cancel on the save-changes question stops before any file dialog, so the request count stays
    // at one.
    fakes.dialogs.answers.push_back(MessageAnswer::Cancel);
    editor.files.extract();
    EXPECT_EQ(fakes.dialogs.fileRequests.size(), 1u);  // a cancelled question shows no dialog
}

TEST_F(FileExtract, OtherFilesGiveTheirTypesIconOrTheEmptyNamedDocument) {
    const std::string notes = folder.write("notes.txt", "shopping list\n");
    Image typeIcon(32, 32, kBlue);
    typeIcon.set(0, 0, kNoColor);
    // The type icon has one pixel without colour, which must become the transparent colour.
    fakes.fileTypeIcons.icon = typeIcon;
    editor.files.extractFile(notes);
    ASSERT_EQ(fakes.fileTypeIcons.requests.size(), 1u);
    // The type icon is asked for at side 32, for the file's own path.
    EXPECT_EQ(fakes.fileTypeIcons.requests[0], std::pair(notes, 32));
    EXPECT_EQ(countColor(t.image(), kBlue), 32 * 32 - 1);
    EXPECT_EQ(t.pixel(0, 0), t.transparent());

    t.click(9, 9);
    // With no type icon, the document is an empty, fully transparent 32 x 32 image and no error
    // message is shown.
    fakes.fileTypeIcons.icon.reset();
    editor.files.extractFile(notes);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    EXPECT_EQ(countColor(t.image(), t.transparent()), 32 * 32);
    EXPECT_EQ(editor.model.title, "notes.ico - Pixalon");
    EXPECT_EQ(recentPaths()[0], notes);
    EXPECT_FALSE(editor.modified());
}

TEST_F(FileExtract, IconsAndCursorsOpenAsTheirOwnPicture) {
    fakes.fileTypeIcons.icon = Image(32, 32, kBlue);
    const std::string cursor = file("pointer.CUR");
    Image art(16, 16, t.transparent());
    art.set(4, 5, kRed);
    std::string error;
    testing::writeContent(cursor, cursorBytes(writeIconFile(art, 8, t.transparent()), {1, 1}, error).value());
    // Each pass makes an unsaved change, answers No to saving it and extracts. Icons and cursors
    // open directly without asking for a type icon.
    for (const std::string& path : {writeIcon("small.ico", 24), cursor}) {
        t.click(9, 9);
        fakes.dialogs.answers.push_back(MessageAnswer::No);
        fakes.dialogs.messages.clear();
        chooseToExtract(path);
        editor.files.extract();
        EXPECT_TRUE(fakes.fileTypeIcons.requests.empty()) << path;
        EXPECT_EQ(fakes.dialogs.messages.size(), 1u) << "only the question about unsaved changes: " << path;
        EXPECT_FALSE(editor.modified()) << path;
        EXPECT_EQ(recentPaths()[0], path);
    }
    EXPECT_EQ(editor.state.documentWidth, 16);
    EXPECT_EQ(t.image(), art);
    // The title shows the cursor's extension in lower case.
    EXPECT_EQ(editor.model.title, "pointer.cur - Pixalon");
}

TEST_F(FileExtract, ProgramFilesAreKnownByContentAndDamagedOnesShowTheTypeIcon) {
    fakes.fileTypeIcons.icon = Image(32, 32, kBlue);
    // A program is recognised by its contents even under a .txt name.
    editor.files.extractFile(writeProgram("viewer.txt"));
    EXPECT_EQ(editor.document.imageCount(), 2);
    EXPECT_EQ(t.image(), Image(16, 16, kBlue));
    EXPECT_TRUE(fakes.fileTypeIcons.requests.empty());
    fakes.fileTypeIcons.icon = Image(32, 32, kGreen);

    Bytes damaged = contentOf(writeProgram("broken.exe"));
    // Cut to half its size, the program no longer reads, so the green type icon is used without
    // any message.
    damaged.resize(damaged.size() / 2);
    testing::writeContent(file("broken.exe"), damaged);
    editor.files.extractFile(file("broken.exe"));
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    EXPECT_EQ(editor.document.imageCount(), 1);
    EXPECT_EQ(countColor(t.image(), kGreen), 32 * 32);
}

TEST_F(FileExtract, UnreadableFileSaysWhyAndChangesNothing) {
    t.click(1, 1);
    const Image before = t.image();
    const std::string title = editor.model.title;
    const auto recent = recentPaths();
    // A missing file and a folder each give one message starting with "Error:". The list is
    // cleared on each pass, so messages[0] afterwards belongs to the folder.
    for (const std::string& path : {file("missing.exe"), folder.path().string()}) {
        fakes.dialogs.messages.clear();
        editor.files.extractFile(path);
        ASSERT_EQ(fakes.dialogs.messages.size(), 1u) << path;
        EXPECT_EQ(lastMessage().text.rfind("Error:", 0), 0u) << lastMessage().text;
    }
    EXPECT_EQ(fakes.dialogs.messages[0].text, "Error:Is a directory");
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.model.title, title);
    EXPECT_EQ(recentPaths(), recent);
    EXPECT_TRUE(editor.modified());
}

TEST_F(FileExtract, DocumentPathReplacesTheExtensionOrAddsOne) {
    const struct {
        const char* source;
        const char* icon;
    } cases[] = {
        {"notepad", "notepad.ico"},
        {"setup.exe", "setup.ico"},
        {"/opt/tools.d/notepad", "/opt/tools.d/notepad.ico"},
        {"/opt/archive.tar.gz", "/opt/archive.tar.ico"},
        {"/home/me/.profile", "/home/me/.profile.ico"},
        {"/a/b/shell32.DLL", "/a/b/shell32.ico"},
    };
    // Only the last extension of the file name is replaced. Dots in folder names are not
    // extensions, and a name that starts with a dot gets .ico added.
    for (const auto& c : cases) EXPECT_EQ(iconPathBeside(c.source), c.icon) << c.source;

    editor.files.extractFile(writeProgram("notepad"));
    EXPECT_EQ(editor.state.currentPath, file("notepad.ico"));
    EXPECT_EQ(editor.model.title, "notepad.ico - Pixalon");
}

TEST_F(FileExtract, SaveRightAfterNeverReplacesAnExistingIconUnasked) {
    const std::string program = writeProgram("setup.exe");
    const std::string target = file("setup.ico");

    // Nothing there yet: Save writes the icon beside the program.
    editor.files.extractFile(program);
    editor.files.save();
    EXPECT_TRUE(fakes.dialogs.fileRequests.empty());
    ASSERT_TRUE(std::filesystem::exists(target));
    // Once written by us, a later Save just saves.
    t.click(0, 0);
    editor.files.save();
    EXPECT_TRUE(fakes.dialogs.fileRequests.empty());

    // Someone else's setup.ico: Save asks through Save As, and a cancel keeps that file.
    testing::writeContent(target, Bytes{'k', 'e', 'e', 'p'});
    // A setup.ico not written by this document makes Save open Save As on setup.ico. With no
    // answer queued, the dialog is cancelled and the file keeps its bytes.
    editor.files.extractFile(program);
    editor.files.save();
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(fakes.dialogs.fileRequests[0].save);
    EXPECT_EQ(fakes.dialogs.fileRequests[0].fileName, "setup.ico");
    EXPECT_EQ(contentOf(target), (Bytes{'k', 'e', 'e', 'p'}));

    // Replacing it through Save As is the user's choice; Save then writes there directly.
    chooseSaveAs(target, 1);
    editor.files.save();
    EXPECT_NE(contentOf(target), (Bytes{'k', 'e', 'e', 'p'}));
    editor.files.save();
    EXPECT_EQ(fakes.dialogs.fileRequests.size(), 2u);
}

}  // namespace
}  // namespace pix::testing
