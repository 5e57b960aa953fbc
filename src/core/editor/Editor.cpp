/*
 * Builds the Editor and runs its start-up and shutdown. The constructor hands this Editor to each
 * command group, and load sets the language, a blank 32 x 32 document, the transparent colour and
 * the recent files before it checks the display. Only when the check passes does the window show,
 * the canvas paint and a command-line file open; the history then gets its first entry and its
 * saved point. closeRequested guards exitCommand, and refresh ends every change by publishing the
 * state and redrawing the view.
 */
#include "editor/Editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "io/PathParts.h"
#include "ports/Clipboard.h"
#include "ports/Dialogs.h"
#include "ports/MainView.h"
#include "ports/SettingsStore.h"
#include "ports/ToolbarMovie.h"
#include "settings/ProgramVersion.h"

namespace pix {

namespace {
constexpr const char* kProgramName = "Pixalon";
}

Editor::Editor(const Ports& p, std::string folder)
    : ports(p), programFolder(std::move(folder)), picReal(32, 32),
      tools(*this), selectionCommands(*this), imageCommands(*this), effects(*this), wells(*this), files(*this), textDialog(p.dialogs), iconSizeDialog(*this), view(*this) {}

void Editor::initialiseWindow() {
    state.saveAccepted = false;
    state.flgHide = false;
    ports.toolbar.setVariable("_root.version", versionNumber());
}

bool Editor::load(const ScreenInfo& screen, const std::string& commandLinePath,
                  const std::function<void()>& applyWindowTexts) {
    state.saveBitDepth = 8;

    // The desktop's language until the user names one in the settings.
    const std::string language = ports.settings.readSetting("ComDiaSettings", "Lang", desktopLanguage());
    // applyWindowTexts can already read languageFile, but the messages are loaded only after it
    // returns.
    languageFile = languageFilePath(programFolder, language);
    if (applyWindowTexts) applyWindowTexts();
    messages = loadMessages(languageFile);

    state.flgUndo = false;
    state.flgRedo = false;
    for (const char* name : {"_root.cutdim", "_root.copydim", "_root.pastedim", "_root.removedim"})
        enableSkinButt(name, false);

    state.documentWidth = 32;
    state.documentHeight = 32;
    state.cellWidth = 10;
    // cellSizeFor(32) is nearestEven(320 / 32) = 10, so the start cell is square at 10 x 10.
    state.cellHeight = cellSizeFor(32);
    picReal.resize(32, 32);
    picReal.setScale(32, 32);
    ports.toolbar.setVariable("_root.iconWidth", "32");
    ports.toolbar.setVariable("_root.iconHight", "32");

    state.brushRadius = 0;
    model.brushIndex = 0;

    state.transparentColor = kStartTransparentColor;
    ports.toolbar.setVariable("_root.transRGB", "(197,197,197)");

    files.loadRecentFiles();

    // On a refused screen the error is shown and load returns false before the window is ever
    // shown or painted.
    if (const auto problem = displayProblem(screen)) {
        ports.dialogs.message(*problem, std::string(kProgramName) + " - Error", MessageButtons::Ok,
                              MessageIcon::Error);
        return false;
    }

    model.transparentWell = state.transparentColor;
    picReal.backColor = state.transparentColor;
    picContainer.backColor = state.transparentColor;
    // Both surfaces take the transparent colour as background before clearPicture, so the blank
    // image is cleared against it.
    picReal.clearPicture();

    ports.view.showWindow();
    myPaint();
    refresh();

    if (!commandLinePath.empty()) {
        // The title, Save As and the recent list all need the folder, whatever the shell's.
        // A file that cannot be opened leaves the blank document and its title as they were.
        files.openFromCommandLine(absolutePath(commandLinePath));
    }
    // The history starts at what the window shows: the opened file, else the blank image.
    if (document.history().undoDepth() == 0) undoPush();

    // The saved point is marked after the first history entry, so the start picture does not count
    // as modified.
    tools.selectPencil();
    document.history().markSaved();
    return true;
}

bool Editor::closeRequested() {
    if (!modified()) return true;
    // Yes closes only if saveAs set saveAccepted, and a cancelled save keeps the window open. No
    // deletes the scratch icon, ignoring any error. Cancel keeps the window open.
    switch (ports.dialogs.message(message(4), message(5), MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case MessageAnswer::Yes:
        state.saveAccepted = false;
        files.saveAs();
        return state.saveAccepted;
    case MessageAnswer::No: {
        std::error_code ignored;
        std::filesystem::remove(files.scratchIconPath(), ignored);
        return true;
    }
    default:
        return false;
    }
}

void Editor::exitCommand() {
    if (closeRequested()) ports.view.endProgram();
}

void Editor::activated() {
    if (!state.flgHide) return;
    ports.toolbar.setVariable("_root.hideall", "0");
    state.flgHide = false;
}

void Editor::refresh() {
    publishState();
    ports.view.refresh();
}

void Editor::clipboardChanged() {
    clipboardHasBitmap_ = ports.clipboard.hasBitmap();
    enableSkinButt("_root.pastedim", clipboardHasBitmap_);
    refresh();
}

void Editor::enableSkinButt(const std::string& variable, bool enabled) {
    // "0" shows the button enabled, "1" dimmed.
    ports.toolbar.setVariable(variable, enabled ? "0" : "1");
}

std::optional<std::string> displayProblem(const ScreenInfo& screen) {
    const std::string lineBreaks = "\r\n\r\n";
    // Example: 800 x 600 at 8 bits passes the size test but fails the colour test.
    if (screen.width < 640 || screen.height < 480)
        return std::string(kProgramName) + " requires a screen resolution of at least 640 x 480 pixels." +
               lineBreaks + "Please adjust your screen resolution and try again.";
    if (screen.bitsPerPixel <= 8)
        return std::string(kProgramName) + " requires at least high color mode." + lineBreaks +
               "Please adjust your color mode and try again.";
    return std::nullopt;
}

std::string fileNamePart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "/a/b.ico" gives "b.ico"; a path without a slash, even "b.ico", gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

}  // namespace pix
