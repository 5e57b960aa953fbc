/*
 * Tests the desktop integration: the launcher entry text, writing and removing the per-user MIME
 * defaults, detecting whether the association is in place, and the editor's Associate command that
 * ties these together. launchArguments parses the Exec line the way a launcher would, so quoting
 * is checked end to end through commandLinePath. AssociationFolders points DesktopFolders at a
 * temporary home, while AssociateCommand sets the XDG variables because the editor reads its
 * folders from the environment. Dialog answers are queued in the fakes before each command, and
 * the fakes record refreshed folders and opened documents.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/FileAssociation.h"
#include "settings/ProgramFolder.h"
#include "cli/CommandLine.h"
#include "support/EditorFixture.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

using testing::TempFolder;

// Returns the file's bytes as a string so whole files can be compared exactly.
std::string contentOf(const std::string& path) {
    const auto bytes = testing::fileContent(path);
    return {bytes.begin(), bytes.end()};
}

// The Exec key read back as a desktop launcher does: string escapes first, then the
// quoting rules, then the field code replaced by the one file.
std::vector<std::string> launchArguments(const std::string& entry, const std::string& file) {
    // The Exec line is found by its leading newline so that TryExec does not match; adding 6 skips
    // the six characters of the newline plus "Exec=".
    const auto start = entry.find("\nExec=") + 6;
    const std::string raw = entry.substr(start, entry.find('\n', start) - start);
    std::string value;
    // The first pass undoes the entry's string escapes: \n, \t, \r and \s become their characters,
    // any other escaped character stands for itself (two backslashes give one), and a trailing
    // lone backslash is kept.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const char next = raw[++i];
        value += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
    }
    std::vector<std::string> arguments;
    std::string current;
    // inArgument records that something has started an argument, so an empty quoted pair still
    // yields an argument while runs of spaces yield nothing.
    bool inArgument = false;
    // The second pass splits on spaces, keeps quoted text together with a backslash protecting the
    // next character, and expands field codes: %f becomes the file, %% a percent sign, and any
    // other code disappears.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            inArgument = true;
            for (++i; i < value.size() && value[i] != '"'; ++i) {
                if (value[i] == '\\' && i + 1 < value.size()) ++i;
                current += value[i];
            }
        } else if (c == ' ') {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else if (c == '%' && i + 1 < value.size()) {
            const char code = value[++i];
            // The file text is appended to the current argument and never parsed again, so spaces,
            // quotes or percent signs in it stay literal.
            current += code == 'f' ? file : code == '%' ? "%" : "";
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(current);
    return arguments;
}

// The whole entry is fixed byte for byte: Exec passes /open and then the file through %f, and
// MimeType lists the icon and cursor types plus common image formats.
TEST(DesktopEntry, NamesTheProgramItsIconAndTheTypesItOpens) {
    EXPECT_EQ(desktopEntryText("/opt/pixalon/bin/pixalon", "/opt/pixalon/share/pixalon/pixalon.png"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Pixalon\n"
              "GenericName=Icon Editor\n"
              "Comment=Paint Windows icons and cursors\n"
              "TryExec=/opt/pixalon/bin/pixalon\n"
              "Exec=/opt/pixalon/bin/pixalon /open %f\n"
              "Icon=/opt/pixalon/share/pixalon/pixalon.png\n"
              "Terminal=false\n"
              "Categories=Graphics;2DGraphics;RasterGraphics;\n"
              "Keywords=icon;cursor;ico;cur;ani;pixel;\n"
              "MimeType=image/vnd.microsoft.icon;image/x-icon;image/x-win-bitmap;application/x-navi-animation;"
              "image/x-xcursor;image/png;image/bmp;image/jpeg;image/gif;image/svg+xml;image/svg+xml-compressed;\n");
}

// Crosses executables containing spaces, quotes, dollar signs, backticks, backslashes, percent
// signs and parentheses with files containing similar characters. Every pair must parse to exactly
// three arguments: the executable, then two that commandLinePath turns back into the file.
TEST(DesktopEntry, EveryPathReachesTheProgramAsOneArgumentAfterOpen) {
    const std::string executables[] = {"/opt/pixalon/bin/pixalon", "/home/ann/My Programs/pixalon",
                                       "/tmp/a\"b$c`d\\e/pixalon", "/tmp/100%/pixalon", "/tmp/it's (new)/pix"};
    const std::string files[] = {"/home/ann/some file.ico", "/tmp/$HOME `x` \"q\".ico", "/tmp/50% off.cur",
                                 "/tmp/back\\slash.ico"};
    for (const auto& executable : executables) {
        const std::string entry = desktopEntryText(executable, "");
        for (const auto& file : files) {
            const std::vector<std::string> argv = launchArguments(entry, file);
            ASSERT_EQ(argv.size(), 3u) << entry;
            EXPECT_EQ(argv[0], executable);
            EXPECT_EQ(commandLinePath({argv[1], argv[2]}), file);
        }
    }
}

// Each test gets a temporary home whose applications folder and mimeapps.list do not exist yet, so
// the code under test must create them.
class AssociationFolders : public ::testing::Test {
protected:
    TempFolder home;
    DesktopFolders folders{home.file("data/applications"), home.file("config/mimeapps.list")};

    void associate() {
        // A failed ASSERT here returns only from this helper, and the calling test carries on.
        ASSERT_TRUE(associateIconFiles(folders, "/usr/bin/pixalon", "/usr/share/pixalon/pixalon.png"));
    }
};

// In an empty home the defaults cover only the five icon and cursor types, not the other image
// types the entry's MimeType names.
TEST_F(AssociationFolders, WritesTheEntryAndTheDefaultsIntoAnEmptyHome) {
    associate();
    EXPECT_EQ(contentOf(folders.applications + "/pixalon.desktop"),
              associationEntryText("/usr/bin/pixalon", "/usr/share/pixalon/pixalon.png"));
    EXPECT_EQ(contentOf(folders.mimeappsList),
              "[Default Applications]\n"
              "image/vnd.microsoft.icon=pixalon.desktop;\n"
              "image/x-icon=pixalon.desktop;\n"
              "image/x-win-bitmap=pixalon.desktop;\n"
              "application/x-navi-animation=pixalon.desktop;\n"
              "image/x-xcursor=pixalon.desktop;\n");
}

// An existing default keeps its program after the new first entry, and the spaces around = are
// kept. Types with no line are added at the end of the Default Applications section, before its
// blank line. Comments and other sections stay untouched.
TEST_F(AssociationFolders, PutsTheProgramFirstKeepingUnrelatedLinesAndGivesTheSameFilesTwice) {
    std::filesystem::create_directories(home.file("config"));
    home.write("config/mimeapps.list",
               "# chosen by hand\n"
               "[Added Associations]\n"
               "image/x-icon=viewer.desktop;\n"
               "\n"
               "[Default Applications]\n"
               "text/plain=editor.desktop;\n"
               "image/x-icon = viewer.desktop;\n"
               "\n"
               "[Removed Associations]\n"
               "image/png=old.desktop;\n");
    associate();
    const std::string expected =
        "# chosen by hand\n"
        "[Added Associations]\n"
        "image/x-icon=viewer.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "text/plain=editor.desktop;\n"
        "image/x-icon = pixalon.desktop;viewer.desktop;\n"
        "image/vnd.microsoft.icon=pixalon.desktop;\n"
        "image/x-win-bitmap=pixalon.desktop;\n"
        "application/x-navi-animation=pixalon.desktop;\n"
        "image/x-xcursor=pixalon.desktop;\n"
        "\n"
        "[Removed Associations]\n"
        "image/png=old.desktop;\n";
    EXPECT_EQ(contentOf(folders.mimeappsList), expected);
    const std::string entry = contentOf(folders.applications + "/pixalon.desktop");
    // Associating again must leave both files byte-identical, so the program is not put in front
    // of itself a second time.
    associate();
    EXPECT_EQ(contentOf(folders.mimeappsList), expected);
    EXPECT_EQ(contentOf(folders.applications + "/pixalon.desktop"), entry);
}

// Each original state, including no file at all, must come back unchanged after associate and then
// remove, and the association must be detected only in between.
TEST_F(AssociationFolders, RemovalGivesBackTheDefaultsAsTheyWere) {
    // The third case has a default with no trailing semicolon and an unrelated image/png default
    // for the program. The fourth names the program only under Added Associations. Neither counts
    // as associated.
    const std::string originals[] = {
        "",
        "[Default Applications]\ntext/plain=editor.desktop;\n",
        "# chosen by hand\n"
        "[Added Associations]\n"
        "image/x-icon=viewer.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "image/x-icon = viewer.desktop;other.desktop\n"
        "image/png=pixalon.desktop;\n"
        "\n"
        "[Removed Associations]\n"
        "image/png=old.desktop;\n",
        "[Added Associations]\nimage/x-icon=pixalon.desktop;\n",
    };
    for (const auto& original : originals) {
        std::filesystem::remove_all(home.file("config"));
        if (!original.empty()) {
            std::filesystem::create_directories(home.file("config"));
            home.write("config/mimeapps.list", original);
        }
        EXPECT_FALSE(iconFilesAssociated(folders));
        associate();
        EXPECT_TRUE(iconFilesAssociated(folders));
        ASSERT_TRUE(removeIconFileAssociation(folders));
        EXPECT_FALSE(std::filesystem::exists(folders.applications + "/pixalon.desktop"));
        // Removal deletes mimeapps.list when there was none before; otherwise it restores the
        // original bytes.
        EXPECT_EQ(std::filesystem::exists(folders.mimeappsList), !original.empty());
        if (!original.empty()) {
            EXPECT_EQ(contentOf(folders.mimeappsList), original);
        }
    }
}

// Only the five associated types lose the program. Spaces around entries are tolerated, a line
// left empty is dropped, and a repeated Default Applications section that ends up empty disappears
// together with one blank line. The image/png line and Removed Associations keep the program.
TEST(MimeappsWithoutDefaults, TakesOnlyTheProgramOutOfTheAssociatedTypes) {
    EXPECT_EQ(mimeappsWithoutDefaults("[Default Applications]\n"
                                      "image/x-icon=a.desktop;pixalon.desktop;b.desktop;\n"
                                      "image/x-win-bitmap= pixalon.desktop ; \n"
                                      "application/x-navi-animation=pixalon.desktop;viewer.desktop;\n"
                                      "image/x-xcursor=pixalon.desktop;\n"
                                      "image/png=pixalon.desktop;\n"
                                      "\n"
                                      "[Default Applications]\n"
                                      "image/vnd.microsoft.icon=pixalon.desktop;\n"
                                      "\n"
                                      "[Removed Associations]\n"
                                      "image/x-icon=pixalon.desktop;\n"),
              "[Default Applications]\n"
              "image/x-icon=a.desktop;b.desktop;\n"
              "application/x-navi-animation=viewer.desktop;\n"
              "image/png=pixalon.desktop;\n"
              "\n"
              "[Removed Associations]\n"
              "image/x-icon=pixalon.desktop;\n");
}

// The association counts as in place only when each associated type's default starts with the
// program and the entry file is the one associateIconFiles wrote. Each of the three departures
// below makes the check false.
TEST_F(AssociationFolders, InPlaceOnlyWithTheMarkedEntryAndTheProgramFirstForEveryType) {
    associate();
    ASSERT_TRUE(iconFilesAssociated(folders));
    const std::string defaults = contentOf(folders.mimeappsList);

    // The user made another program the default for one type.
    home.write("config/mimeapps.list", mimeappsWithDefaults("") + "image/x-icon=viewer.desktop;\n");
    EXPECT_FALSE(iconFilesAssociated(folders));

    // An association from before animated and X cursors were among the types.
    home.write("config/mimeapps.list",
               "[Default Applications]\n"
               "image/vnd.microsoft.icon=pixalon.desktop;\nimage/x-icon=pixalon.desktop;\n"
               "image/x-win-bitmap=pixalon.desktop;\n");
    EXPECT_FALSE(iconFilesAssociated(folders));

    // A copy of the installed entry, as a menu editor makes it, is the user's own.
    home.write("config/mimeapps.list", defaults);
    // The plain desktopEntryText is not accepted in place of the entry associateIconFiles writes,
    // even with correct defaults.
    home.write("data/applications/pixalon.desktop", desktopEntryText("pixalon", "pixalon"));
    EXPECT_FALSE(iconFilesAssociated(folders));
}

// desktop-file-validate, when installed, must accept the installed entry and the one the
// Associate command writes for an awkward path.
TEST(DesktopEntry, TheDesktopsValidatorAcceptsBothEntries) {
    // std::system returns nonzero when the shell cannot find the command, so the test is skipped
    // rather than failed.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    TempFolder folder;
    const DesktopFolders folders{folder.file("applications"), folder.file("mimeapps.list")};
    // The program path contains a space, a dollar sign and a percent sign, and the icon path a
    // space, so the written entry must escape them.
    ASSERT_TRUE(associateIconFiles(folders, "/home/ann/My Programs/$pix%/pixalon", "/home/ann/a b/pixalon.png"));
    const std::string installed = folder.write("installed.desktop", desktopEntryText("pixalon", "pixalon"));
    for (const std::string& entry : {installed, folders.applications + "/pixalon.desktop"}) {
        // The entry path is single-quoted for the shell, and 2>&1 merges stderr so that every
        // warning reaches output.
        const std::string command = "desktop-file-validate '" + entry + "' 2>&1";
        std::FILE* validator = ::popen(command.c_str(), "r");
        ASSERT_NE(validator, nullptr);
        std::string output;
        char buffer[256];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, validator)) output.append(buffer, n);
        EXPECT_EQ(::pclose(validator), 0) << output;
        EXPECT_EQ(output, "") << contentOf(entry);
    }
}

// The editor reads the XDG folders from the environment; each test gets its own.
class AssociateCommand : public testing::EditorFixture {
protected:
    TempFolder home;
    // Overwrite flag 1 replaces any value inherited from the surrounding environment.
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }
};

TEST_F(AssociateCommand, AsksFirstAndNoLeavesEverythingAlone) {
    // Queued answers are taken one per message box, in order. No to the first question must leave
    // the home untouched and refresh nothing.
    fakes.dialogs.answers = {MessageAnswer::No};
    editor.associateWithIconFiles();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    // The question uses message 6 as its text and message 7 as its title, with Yes and No buttons.
    EXPECT_EQ(fakes.dialogs.messages[0].text, editor.message(6));
    EXPECT_EQ(fakes.dialogs.messages[0].title, editor.message(7));
    EXPECT_EQ(fakes.dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_FALSE(std::filesystem::exists(home.file("data")));
    EXPECT_FALSE(std::filesystem::exists(home.file("config")));
    EXPECT_TRUE(fakes.desktop.refreshedFolders.empty());
}

TEST_F(AssociateCommand, YesWritesTheRunningProgramAndRefreshesTheDesktopQuietly) {
    fakes.dialogs.answers = {MessageAnswer::Yes};
    editor.associateWithIconFiles();
    EXPECT_EQ(fakes.dialogs.messages.size(), 1u);  // nothing reported afterwards
    const std::string entry = contentOf(home.file("data/applications/pixalon.desktop"));
    // The Exec line carries /opt/pixalon/bin/pixalon, the path this fixture's editor runs from.
    EXPECT_NE(entry.find("\nExec=/opt/pixalon/bin/pixalon /open %f\n"), std::string::npos) << entry;
    EXPECT_NE(contentOf(home.file("config/mimeapps.list")).find("image/x-icon=pixalon.desktop;"), std::string::npos);
    // Only the applications folder is refreshed, and only once.
    EXPECT_EQ(fakes.desktop.refreshedFolders, std::vector<std::string>{home.file("data/applications")});
}

TEST_F(AssociateCommand, OffersToRemoveTheAssociationItMadeAndOnlyYesRemovesIt) {
    // Once associated, the same command offers removal (message 39) instead. The queued No keeps
    // the entry.
    fakes.dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
    editor.associateWithIconFiles();
    editor.associateWithIconFiles();
    ASSERT_EQ(fakes.dialogs.messages.size(), 2u);
    EXPECT_EQ(fakes.dialogs.messages[1].text, editor.message(39));
    EXPECT_EQ(fakes.dialogs.messages[1].title, editor.message(7));
    EXPECT_EQ(fakes.dialogs.messages[1].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(std::filesystem::exists(home.file("data/applications/pixalon.desktop")));

    fakes.dialogs.answers = {MessageAnswer::Yes};
    editor.associateWithIconFiles();
    EXPECT_EQ(fakes.dialogs.messages.back().text, editor.message(39));
    EXPECT_FALSE(std::filesystem::exists(home.file("data/applications/pixalon.desktop")));
    EXPECT_FALSE(std::filesystem::exists(home.file("config/mimeapps.list")));
    // One refresh followed the association and one the removal; the declined question added none.
    EXPECT_EQ(fakes.desktop.refreshedFolders.size(), 2u);

    // Gone, so the next time asks to associate again.
    fakes.dialogs.answers = {MessageAnswer::No};
    editor.associateWithIconFiles();
    EXPECT_EQ(fakes.dialogs.messages.back().text, editor.message(6));
}

TEST_F(AssociateCommand, UnwritableHomeIsNotReported) {
    // A plain file where the data folder must go makes the write fail, and the failure shows no
    // second message.
    home.write("data", "a file where the folder should be");
    fakes.dialogs.answers = {MessageAnswer::Yes};
    editor.associateWithIconFiles();
    EXPECT_EQ(fakes.dialogs.messages.size(), 1u);
}

// Both the ID-FS-help command and showHelp open help/index.html inside programFolder. Without that
// file, neither opens anything or shows a message.
TEST_F(AssociateCommand, HelpOpensTheGuideAndAMissingGuideSilently) {
    TempFolder program;
    editor.programFolder = program.path().string();
    editor.fsCommand("ID-FS-help", "");
    editor.showHelp();
    EXPECT_TRUE(fakes.desktop.openedDocuments.empty());
    EXPECT_TRUE(fakes.dialogs.messages.empty());

    std::filesystem::create_directories(program.file("help"));
    program.write("help/index.html", "<html></html>");
    editor.fsCommand("ID-FS-help", "");
    editor.showHelp();
    EXPECT_EQ(fakes.desktop.openedDocuments,
              (std::vector<std::string>{program.file("help/index.html"), program.file("help/index.html")}));
}

// programFolderFor keeps the executable's folder when it has a Languages folder. Otherwise it uses
// ../share/pixalon as set up here, and with neither it falls back to the executable's folder.
TEST(ProgramFolder, BesideTheExecutableElseTheInstalledShareFolder) {
    TempFolder root;
    std::filesystem::create_directories(root.file("build/bin/Languages"));
    std::filesystem::create_directories(root.file("usr/bin"));
    std::filesystem::create_directories(root.file("usr/share/pixalon/Languages"));
    std::filesystem::create_directories(root.file("bare/bin"));
    EXPECT_EQ(programFolderFor(root.file("build/bin")), root.file("build/bin"));
    EXPECT_EQ(programFolderFor(root.file("usr/bin")), root.file("usr/share/pixalon"));
    EXPECT_EQ(programFolderFor(root.file("bare/bin")), root.file("bare/bin"));
}

}  // namespace
}  // namespace pix
