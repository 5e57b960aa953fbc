/*
 * Tests Save and Save As end to end against fake dialogs and a temporary folder. The tests check
 * which dialogs each format brings up and which bit depth and hotspot reach the written bytes.
 * They also check how the final file name and extension are chosen, and what stays unchanged when
 * a dialog is cancelled or a write fails. Icon and cursor files are inspected at fixed offsets in
 * their headers, so the sizes and offsets below follow the ICO layout. Tests that need failing
 * writes run under UnprivilegedScope so that file and folder permissions take effect.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "editor/Editor.h"
#include "io/Bytes.h"
#include "dialogs/HotspotEditor.h"
#include "formats/ico/IconPalette.h"
#include "support/FileWorkflowFixture.h"

namespace pix::testing {
namespace {

using FileSave = FileWorkflowFixture;

// The 6-byte header and one 16-byte directory entry put the image's info header at 22. Its bit
// count sits 14 bytes into that header, at 36.
int bitCountOf(const Bytes& icon) { return static_cast<int>(readU16(icon, 36)); }

// Clicks the image at (x, y) and presses OK.
std::function<void(HotspotEditor&)> clickAt(int x, int y) {
    // The handler moves the pointer to the chosen pixel, releases there and presses OK, so the
    // hotspot becomes (x, y).
    return [x, y](HotspotEditor& hotspots) {
        hotspots.pointerMoved(x, y);
        hotspots.released();
        EXPECT_TRUE(hotspots.ok());
    };
}

TEST_F(FileSave, SaveOnUntitledRunsSaveAsWithAnEmptyName) {
    editor.files.newDocument();
    editor.files.save();
    // Save on an untitled document runs Save As instead.
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = fakes.dialogs.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Pixalon");
    // Filter indexes used with chooseSaveAs start at 1 in this order: 1 icon, 2 bitmap, 3 cursor,
    // 6 icns.
    EXPECT_EQ(request.filter, "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp|Cursors (*.cur)|*.cur|"
                              "X Cursors for Linux desktops (*)|*|"
                              "Cursors, images of 64 pixels and more as PNG (*.cur)|*.cur|macOS Icons (*.icns)|*.icns|"
                              "Animated Cursors (*.ani)|*.ani");
    EXPECT_EQ(request.fileName, "");
    EXPECT_TRUE(request.confirmOverwrite);
}

TEST_F(FileSave, FourBitSaveAsThenSaveWritesFourBitsAndShowsTableColours) {
    t.click(2, 2);
    editor.picReal.setPixel(3, 3, rgb(200, 30, 20));
    const std::string path = file("four.ico");
    chooseSaveAs(path, 1);
    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) {
        dialog.select(4);
        dialog.ok();
    };
    editor.files.saveAs();

    // For a 32 x 32 icon at 4 bits, the size is 22 header bytes, a 40-byte info header, 16 colours
    // of 4 bytes each (64), 32 rows of 16 bytes (512) and a 128-byte mask: 766 in all.
    EXPECT_EQ(contentOf(path).size(), 766u);
    EXPECT_EQ(bitCountOf(contentOf(path)), 4);
    EXPECT_EQ(editor.state.saveBitDepth, 4);
    EXPECT_TRUE(editor.state.saveAccepted);
    EXPECT_EQ(editor.state.currentPath, path);
    EXPECT_EQ(editor.model.title, "four.ico");
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(recentPaths()[0], path);
    // Save As remembers the folder, with a trailing slash, and the filter index in the settings.
    EXPECT_EQ(fakes.settings.readSetting("ComDiaSettings", "cdSaveAsDirSetting", ""), folder.path().string() + "/");
    EXPECT_EQ(fakes.settings.readSetting("ComDiaSettings", "cdSaveAsIndexSetting", ""), "1");
    const auto& table = iconPalette(4);
    for (const Color c : t.image().pixels)
        EXPECT_TRUE(c == t.transparent() || std::find(table.begin(), table.end(), c) != table.end()) << c;
    // Saving at 4 bits replaces the drawn colours in the document with table colours, so rgb(200,
    // 30, 20) becomes pure red.
    EXPECT_EQ(t.pixel(3, 3), rgb(255, 0, 0));

    // The file is removed so that the check proves Save writes it again.
    std::filesystem::remove(path);
    t.click(4, 4);
    editor.files.save();
    EXPECT_EQ(bitCountOf(contentOf(path)), 4);
    EXPECT_FALSE(editor.modified());
    // The second save asks neither for the depth nor for a name.
    EXPECT_EQ(fakes.dialogs.saveDepthDialogs, 1);
    EXPECT_EQ(fakes.dialogs.fileRequests.size(), 1u);
}

TEST_F(FileSave, DepthDialogKeepsItsChoiceAfterOkAndForgetsItAfterCancel) {
    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) {
        // The first dialog shows the default depth of 8.
        EXPECT_EQ(dialog.depth(), 8);
        dialog.select(1);
        dialog.ok();
    };
    chooseSaveAs(file("one.ico"), 1);
    editor.files.saveAs();

    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) {
        // The depth chosen with OK is offered again next time.
        EXPECT_EQ(dialog.depth(), 1);
        dialog.select(24);
        dialog.cancel();
    };
    chooseSaveAs(file("two.ico"), 1);
    editor.files.saveAs();

    // After a cancel the dialog is back at 8. This handler neither presses OK nor cancels, and the
    // save still goes ahead at the shown depth.
    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) { EXPECT_EQ(dialog.depth(), 8); };
    chooseSaveAs(file("three.ico"), 1);
    editor.files.saveAs();
    EXPECT_EQ(fakes.dialogs.saveDepthDialogs, 3);
    EXPECT_EQ(bitCountOf(contentOf(file("three.ico"))), 8);
}

TEST_F(FileSave, CancelledDepthDialogChangesNothing) {
    const std::string path = writeIcon("keep.ico", 32);
    // A picture opens as a new document, whose depth Save As asks for.
    fakes.decoder.result = Image(32, 32, kBlue);
    testing::writeContent(file("keep.png"), Bytes(64, 1));
    editor.files.openFile(file("keep.png"));
    t.click(5, 5);
    const Bytes old = contentOf(path);
    // saveAccepted is set beforehand so the check can show that the cancel clears it.
    editor.state.saveAccepted = true;
    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) { dialog.cancel(); };
    chooseSaveAs(path, 1);
    editor.files.saveAs();

    // The existing keep.ico is not overwritten, and the document keeps its path, title and
    // modified state.
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(editor.state.currentPath, file("keep.ico"));
    EXPECT_EQ(editor.model.title, "keep.ico - Pixalon");
    EXPECT_FALSE(editor.state.saveAccepted);
    EXPECT_TRUE(editor.modified());
    // The dialog's cancelled flag is reset after the save stops.
    EXPECT_FALSE(editor.files.saveDepthDialog().dialogCancelled);
    EXPECT_FALSE(editor.model.busy);
}

TEST_F(FileSave, TrueColourIconOf32By32Has3262Bytes) {
    t.click(1, 1);
    // The handler selects 24 bits without pressing OK, and the save uses 24 bits.
    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) { dialog.select(24); };
    chooseSaveAs(file("true.ico"), 1);
    editor.files.saveAs();
    const Bytes icon = contentOf(file("true.ico"));
    // At 24 bits the size is 22 + 40 + 32 x 32 x 3 (3072) + 128 mask bytes = 3262, with no colour
    // table.
    EXPECT_EQ(icon.size(), 3262u);
    EXPECT_EQ(bitCountOf(icon), 24);
    EXPECT_EQ(t.pixel(1, 1), kRed);
}

TEST_F(FileSave, BlackAndWhiteCursorCarriesTheHotspotAndDepthOne) {
    t.click(2, 2);
    const std::string path = file("pointer.cur");
    chooseSaveAs(path, 3);
    // Answering No to the cursor's question saves it in black and white, at 1 bit.
    fakes.dialogs.answers = {MessageAnswer::No};
    fakes.dialogs.onHotspotEditor = clickAt(3, 5);
    editor.files.saveAs();

    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text, editor.message(18));
    EXPECT_EQ(fakes.dialogs.messages[0].title, editor.message(19));
    const Bytes cursor = contentOf(path);
    // A 1-bit cursor needs 22 header bytes, a 40-byte info header, a 2-colour table (8), 32 rows
    // of 4 bytes (128) and a 128-byte mask.
    ASSERT_EQ(cursor.size(), 22u + 40 + 8 + 128 + 128);
    // The header's type field at offset 2 is 2 for a cursor. In a cursor entry, offsets 10 and 12
    // hold the hotspot x and y.
    EXPECT_EQ(readU16(cursor, 2), 2u);
    EXPECT_EQ(readU16(cursor, 10), 3u);
    EXPECT_EQ(readU16(cursor, 12), 5u);
    EXPECT_EQ(editor.state.saveBitDepth, 1);
    EXPECT_EQ(editor.state.currentPath, path);
    EXPECT_EQ(editor.model.title, "pointer.cur");
    EXPECT_EQ(t.pixel(2, 2), kBlack);  // red turns black at 1 bit
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(recentPaths()[0], path);

    // An icon opened afterwards keeps its own depth.
    editor.files.openFile(writeIcon("later.ico", 32));
    editor.files.save();
    // The cursor's 1-bit depth does not carry over to another icon.
    EXPECT_EQ(bitCountOf(contentOf(file("later.ico"))), 8);
}

TEST_F(FileSave, ColourCursorSavedAgainAsksForTheHotspotAgain) {
    const std::string path = file("colour.cur");
    chooseSaveAs(path, 3);
    // Answering Yes keeps colour, and the cursor is saved at 24 bits.
    fakes.dialogs.answers = {MessageAnswer::Yes};
    fakes.dialogs.onHotspotEditor = clickAt(1, 1);
    editor.files.saveAs();
    EXPECT_EQ(editor.state.saveBitDepth, 24);

    t.click(0, 0);
    fakes.dialogs.onHotspotEditor = clickAt(7, 9);
    editor.files.save();
    const Bytes cursor = contentOf(path);
    // Save on a cursor asks for the hotspot again, and the new click reaches the file.
    EXPECT_EQ(fakes.dialogs.hotspotEditors, 2);
    EXPECT_EQ(readU16(cursor, 10), 7u);
    EXPECT_EQ(readU16(cursor, 12), 9u);
    // A 24-bit cursor has the same size as the 24-bit icon above.
    EXPECT_EQ(cursor.size(), 3262u);
    EXPECT_FALSE(editor.modified());
}

TEST_F(FileSave, CancelledHotspotEditorStopsTheSaveButKeepsTheClickedCursor) {
    const std::string before = editor.state.currentPath;
    const std::string path = file("half.cur");
    t.click(2, 2);
    chooseSaveAs(path, 3);
    fakes.dialogs.onHotspotEditor = [](HotspotEditor& hotspots) {
        hotspots.pointerMoved(4, 4);
        hotspots.released();
        hotspots.cancel();
    };
    editor.files.saveAs();
    // The file is still found on disk, but the editor neither takes its path nor clears the
    // modified flag.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(editor.state.currentPath, before);
    EXPECT_TRUE(editor.modified());
    // The stopped save adds nothing to the recent files.
    EXPECT_EQ(recentPaths()[0], "");

    // Closing without OK or Cancel counts as a cancel too.
    fakes.dialogs.onHotspotEditor = nullptr;
    chooseSaveAs(file("never.cur"), 3);
    editor.files.saveAs();
    EXPECT_EQ(editor.state.currentPath, before);
    EXPECT_TRUE(editor.modified());
}

TEST_F(FileSave, BitmapsSaveAt24BitsWithoutQuestions) {
    t.click(1, 1);
    chooseSaveAs(file("plain.bmp"), 2);
    editor.files.saveAs();
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    // A bitmap's bit count is at offset 28, which is 14 file-header bytes plus 14 into the info
    // header.
    EXPECT_EQ(readU16(contentOf(file("plain.bmp")), 28), 24u);
    EXPECT_EQ(editor.model.title, "plain.bmp");
    // A bitmap save leaves saveAccepted false.
    EXPECT_FALSE(editor.state.saveAccepted);

    std::filesystem::remove(file("plain.bmp"));
    t.click(2, 2);
    editor.files.save();
    // Save rewrites the bitmap without asking for a name again.
    EXPECT_TRUE(std::filesystem::exists(file("plain.bmp")));
    EXPECT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    EXPECT_FALSE(editor.modified());
}

TEST_F(FileSave, SaveOfAPathOfAnotherKindAsksForANameInsteadOfDoingNothing) {
    fakes.decoder.result = Image(16, 16, kBlue);
    testing::writeContent(file("photo.png"), Bytes(64, 1));
    editor.files.openFile(file("photo.png"));
    // The current path is forced to the picture's own .png path, which Save cannot write.
    editor.state.currentPath = file("photo.png");
    t.click(1, 1);
    editor.files.save();
    EXPECT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(editor.modified());
}

TEST_F(FileSave, ReadOnlyFolderShowsTheErrorAndKeepsDocumentAndOldFile) {
    // The temporary folder is opened up first so that the locked subfolder can be created inside
    // it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    std::filesystem::create_directory(folder.path() / "locked");
    const std::string path = writeIcon("locked/old.ico", 32);
    editor.files.openFile(path);
    t.click(6, 6);
    const Image drawn = t.image();
    const Bytes old = contentOf(path);
    ::chmod(file("locked").c_str(), 0555);

    {
        // Without root rights the folder's permissions take effect on both saves.
        UnprivilegedScope unprivileged;
        editor.files.save();
        fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) { dialog.select(4); };
        chooseSaveAs(path, 1);
        editor.files.saveAs();
    }
    ASSERT_EQ(fakes.dialogs.messages.size(), 2u);
    for (const ShownMessage& shown : fakes.dialogs.messages) {
        // Both failures show the system error text after "Error # 75 - ".
        EXPECT_EQ(shown.text, "Error # 75 - Permission denied");
        EXPECT_EQ(shown.title, "Pixalon");
    }
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(t.image(), drawn);
    EXPECT_TRUE(editor.modified());
    // Index 0 holds old.ico from the open, and the failed saves add no second entry.
    EXPECT_EQ(recentPaths()[1], "");
    EXPECT_FALSE(editor.model.busy);
}

TEST_F(FileSave, CloseCheckEndsOnlyWhenTheIconSaveAsReallyWroteTheFile) {
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    std::filesystem::create_directory(folder.path() / "locked");
    ::chmod(file("locked").c_str(), 0555);
    t.click(6, 6);
    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) { dialog.ok(); };

    // Yes answers the save-changes question that closing brings up.
    fakes.dialogs.answers = {MessageAnswer::Yes};
    chooseSaveAs(file("locked/lost.ico"), 1);
    {
        UnprivilegedScope unprivileged;
        // The program must not close if the Save As write fails.
        EXPECT_FALSE(editor.closeRequested()) << "a failed write must not end the program";
    }
    EXPECT_FALSE(editor.state.saveAccepted);
    EXPECT_EQ(lastMessage().text, "Error # 75 - Permission denied");
    // The drawn pixel stays red, so the document is not reduced to the chosen depth.
    EXPECT_EQ(t.pixel(6, 6), kRed);
    EXPECT_TRUE(editor.modified());

    fakes.dialogs.answers = {MessageAnswer::Yes};
    chooseSaveAs(file("kept.ico"), 1);
    // Once the write succeeds, the close goes ahead.
    EXPECT_TRUE(editor.closeRequested());
    EXPECT_TRUE(std::filesystem::exists(file("kept.ico")));
}


TEST_F(FileSave, SavingThroughALinkWritesTheFileItPointsTo) {
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    std::filesystem::create_directory(folder.path() / "real");
    const std::string shared = writeIcon("real/shared.ico", 32);
    const std::string readOnly = writeIcon("real/readonly.ico", 32);
    ::chmod(shared.c_str(), 0640);
    ::chmod(readOnly.c_str(), 0444);
    // The shared link uses a relative target, resolved from the link's own folder. The gone link
    // points into a folder that does not exist.
    std::filesystem::create_symlink("real/shared.ico", file("shared.ico"));
    std::filesystem::create_symlink(readOnly, file("readonly.ico"));
    std::filesystem::create_symlink("absent/gone.ico", file("gone.ico"));
    t.click(6, 6);
    fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) { dialog.select(4); };

    const struct {
        const char* link;
        std::string target;
        const char* error;  // empty: written
    } cases[] = {
        {"shared.ico", shared, ""},
        {"readonly.ico", readOnly, "Error # 75 - Permission denied"},
        {"gone.ico", file("absent/gone.ico"), "Error # 75 - No such file or directory"},
    };
    for (const auto& c : cases) {
        fakes.dialogs.messages.clear();
        const Bytes before = std::filesystem::exists(c.target) ? contentOf(c.target) : Bytes{};
        chooseSaveAs(file(c.link), 1);
        {
            // Root writes read-only files; the shared file is root's own.
            std::optional<UnprivilegedScope> unprivileged;
            if (c.target == readOnly) unprivileged.emplace();
            editor.files.saveAs();
        }
        // The link itself is never replaced by a regular file.
        EXPECT_TRUE(std::filesystem::is_symlink(file(c.link))) << c.link;
        if (*c.error) {
            ASSERT_EQ(fakes.dialogs.messages.size(), 1u) << c.link;
            EXPECT_EQ(lastMessage().text, c.error);
            // A failed save leaves the target's bytes as they were, or leaves it missing.
            EXPECT_EQ(std::filesystem::exists(c.target) ? contentOf(c.target) : Bytes{}, before) << c.link;
            continue;
        }
        EXPECT_TRUE(fakes.dialogs.messages.empty()) << lastMessage().text;
        EXPECT_EQ(bitCountOf(contentOf(c.target)), 4) << c.link;
        struct stat info {};
        ASSERT_EQ(::stat(c.target.c_str(), &info), 0);
        // The target keeps its 0640 mode, so the save writes through to the existing file rather
        // than creating a new one.
        EXPECT_EQ(info.st_mode & 0777, 0640u) << c.link;
        EXPECT_EQ(editor.state.currentPath, file(c.link));
    }
    // Exactly the two original files remain in the real folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "real"), {}), 2);
}

TEST_F(FileSave, ANameTypedWithoutAnExtensionGetsTheChosenFiltersOne) {
    // The dot in this folder name must not count as the file's extension.
    std::filesystem::create_directory(folder.path() / "v1.2");
    fakes.dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    fakes.dialogs.onHotspotEditor = clickAt(1, 1);
    const struct {
        const char* typed;
        int filter;
        const char* written;
    } cases[] = {
        {"noext", 1, "noext.ico"},
        {"plain", 2, "plain.bmp"},
        {"arrow", 3, "arrow.cur"},
        {"v1.2/name", 1, "v1.2/name.ico"},
        {"named.ico", 1, "named.ico"},
    };
    for (const auto& c : cases) {
        t.click(2, 2);
        chooseSaveAs(file(c.typed), c.filter);
        editor.files.saveAs();
        EXPECT_TRUE(std::filesystem::exists(file(c.written))) << c.typed;
        EXPECT_EQ(editor.state.currentPath, file(c.written));
        EXPECT_EQ(recentPaths()[0], file(c.written));
        EXPECT_FALSE(editor.modified()) << c.typed;
    }
    // Nothing is written under the name as typed.
    EXPECT_FALSE(std::filesystem::exists(file("noext")));
    EXPECT_FALSE(std::filesystem::exists(file("plain")));

    // Save then knows the kind and asks nothing.
    t.click(3, 3);
    editor.files.save();
    // Save added no file request beyond the one each Save As made.
    EXPECT_EQ(fakes.dialogs.fileRequests.size(), std::size(cases));
    EXPECT_FALSE(editor.modified());
}

// What a saved file is by its first bytes: "BM" a bitmap, else the icon header's type field.
std::string storedKind(const Bytes& bytes) {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return "bitmap";
    if (bytes.size() < 6) return "nothing";
    // The type field sits at offset 2 of the 6-byte icon header.
    switch (readU16(bytes, 2)) {
    case 1: return "icon";
    case 2: return "cursor";
    default: return "unknown";
    }
}

TEST_F(FileSave, ATypedKnownExtensionDecidesTheFormatWhateverTheFilter) {
    const struct {
        const char* typed;
        int filter;
        const char* written;
        const char* kind;
    } cases[] = {
        {"x.cur", 1, "x.cur", "cursor"},  {"y.ico", 3, "y.ico", "icon"},     {"z.bmp", 1, "z.bmp", "bitmap"},
        {"W.BMP", 3, "W.BMP", "bitmap"},  {"v.Ico", 2, "v.Ico", "icon"},     {"C.Cur", 2, "C.Cur", "cursor"},
        {"photo.png", 1, "photo.png.ico", "icon"}, {"arrow.v2", 3, "arrow.v2.cur", "cursor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fakes.dialogs.answers = {MessageAnswer::Yes};
        fakes.dialogs.onHotspotEditor = clickAt(3, 5);
        fakes.dialogs.onSaveDepthDialog = [](SaveDepthDialog& dialog) { dialog.ok(); };
        const int depthDialogsBefore = fakes.dialogs.saveDepthDialogs;
        const int hotspotEditorsBefore = fakes.dialogs.hotspotEditors;
        const std::size_t messagesBefore = fakes.dialogs.messages.size();
        t.click(2, 2);
        chooseSaveAs(file(c.typed), c.filter);
        editor.files.saveAs();

        const std::string kind = c.kind;
        ASSERT_TRUE(std::filesystem::exists(file(c.written)));
        const Bytes stored = contentOf(file(c.written));
        EXPECT_EQ(storedKind(stored), kind);
        EXPECT_EQ(editor.state.currentPath, file(c.written));
        EXPECT_FALSE(editor.modified());
        // Each format asks its own questions: the depth for an icon, colour and hotspot for a cursor.
        EXPECT_EQ(fakes.dialogs.saveDepthDialogs - depthDialogsBefore, kind == "icon" ? 1 : 0);
        EXPECT_EQ(fakes.dialogs.hotspotEditors - hotspotEditorsBefore, kind == "cursor" ? 1 : 0);
        // Only a cursor brings a message, which is the colour question.
        EXPECT_EQ(fakes.dialogs.messages.size() - messagesBefore, kind == "cursor" ? 1u : 0u);
        if (kind == "cursor") {
            EXPECT_EQ(readU16(stored, 10), 3u);
            EXPECT_EQ(readU16(stored, 12), 5u);
        }
    }
    // The typed photo.png itself is never written.
    EXPECT_FALSE(std::filesystem::exists(file("photo.png")));
}

TEST_F(FileSave, TheDialogIsToldWhichFileASaveAsWillWrite) {
    editor.files.saveAs();
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    const auto& targetPath = fakes.dialogs.fileRequests[0].targetPath;
    // The dialog gets the same naming rule as a function of the typed path and filter index.
    ASSERT_TRUE(targetPath);
    EXPECT_EQ(targetPath("/d/x.cur", 1), "/d/x.cur");
    EXPECT_EQ(targetPath("/d/x", 2), "/d/x.bmp");
    EXPECT_EQ(targetPath("/d/x.png", 3), "/d/x.png.cur");
}

TEST_F(FileSave, TheBusyPointerIsLiftedWhileTheDepthDialogAndHotspotEditorAreOpen) {
    bool busyMeanwhile = false;
    // Each time events are processed, the handler records whether the busy pointer was ever shown.
    fakes.view.onProcessEvents = [&] { busyMeanwhile = busyMeanwhile || editor.model.busy; };
    std::vector<bool> busyInDialogs;
    fakes.dialogs.onSaveDepthDialog = [&](SaveDepthDialog& dialog) {
        busyInDialogs.push_back(editor.model.busy);
        dialog.ok();
    };
    fakes.dialogs.onHotspotEditor = [&](HotspotEditor& hotspots) {
        busyInDialogs.push_back(editor.model.busy);
        clickAt(0, 0)(hotspots);
    };
    chooseSaveAs(file("depth.ico"), 1);
    editor.files.saveAs();
    chooseSaveAs(file("pointer.cur"), 3);
    editor.files.saveAs();

    EXPECT_TRUE(busyMeanwhile) << "the pointer is busy while the files are written";
    // The busy pointer is off while each of the two dialogs is open and off again when both saves
    // end.
    EXPECT_EQ(busyInDialogs, (std::vector<bool>{false, false}));
    EXPECT_FALSE(editor.model.busy);
    EXPECT_TRUE(std::filesystem::exists(file("pointer.cur")));
}

}  // namespace
}  // namespace pix::testing
