#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/Ports.h"
#include "editor/EditorState.h"
#include "editor/MainWindowModel.h"
#include "canvas/PictureSurface.h"
#include "canvas/CanvasZoom.h"
#include "canvas/ZoomedCanvas.h"
#include "dialogs/TextDialog.h"
#include "editor/edit/ColorWellCommands.h"
#include "editor/edit/EffectCommands.h"
#include "editor/edit/ImageCommands.h"
#include "editor/edit/SelectionCommands.h"
#include "dialogs/IconSizeDialog.h"
#include "document/Document.h"
#include "files/FileCommands.h"
#include "settings/LanguagePack.h"
#include "editor/tools/Tools.h"
#include "editor/ViewCommands.h"

namespace pix {

// Key codes of the non-letter hot keys.
enum HotKeyCode { kKeyEnter = 13, kKeyEscape = 27, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40 };


struct ScreenInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
};

// The main window's logic: the document, its surfaces, the history and every command.
// The Qt window is a thin view over it; tests drive it through scripted ports.
class Editor {
public:
    Editor(const Ports& ports, std::string programFolder);

    // Start-up and shutdown.
    void initialiseWindow();
    // The load handler from the toolbar on; false when the display check refused the screen
    // (its message has been shown and the program must end). applyWindowTexts runs once the
    // language file is known, as the window takes its captions.
    bool load(const ScreenInfo& screen, const std::string& commandLinePath,
              const std::function<void()>& applyWindowTexts = {});
    // The close check: true when the window may close.
    bool closeRequested();
    void exitCommand();
    void activated();

    // Canvas.
    // The view offers an area in screen pixels; the canvas takes the largest square-celled
    // size that fits (plus one pixel for the closing grid lines).
    void setCanvasArea(int width, int height);
    int canvasAreaWidth() const { return canvasAreaWidth_; }
    int canvasAreaHeight() const { return canvasAreaHeight_; }
    void myPaint();
    // Repaints one canvas cell and its grid lines the way myPaint draws them.
    void paintCanvasCell(int column, int row, Color color);
    Color gridColor() const;
    void resizePix();
    // Applies a new document size: cell sizes, Resize_it, the toolbar's size variables. A
    // change of size ends the selection and frames a floating paste at the new cell size.
    void setDocumentSize(int width, int height);
    void canvasPress(double x, double y, int button, int shift);
    void canvasMove(double x, double y, int button, int shift);
    void canvasRelease(double x, double y, int button, int shift);
    void windowPointerMove();
    // True when a logical point lies on the canvas picture: a cell, not the margin around it
    // nor the closing grid lines.
    bool onCanvasPicture(double x, double y) const;
    // Canvas pixel under a view pixel, in logical units.
    double logicalX(double viewX) const;
    double logicalY(double viewY) const;

    // Commands.
    void fsCommand(const std::string& command, const std::string& argument);
    // Letter hot keys, Esc and Ctrl+arrows; key is the key code (letters upper or lower
    // case), modifiers 0 none, 1 Shift, 2 Ctrl. True when the key was used.
    bool hotKey(int key, int modifiers);
    // The Edit menu opens: its states are mirrored into the toolbar's dim variables.
    void editMenuOpening();
    void editOption(int index);
    void showAbout(bool shown);
    // "Icon Size": the size dialog, modal.
    void iconSizeCommand();
    // Makes this program the desktop's default for icon and cursor files, when the user agrees.
    void associateWithIconFiles();
    // The user guide in the program folder, through the desktop; a missing guide is not reported.
    void showHelp();

    // Undo history.
    // The canvas into the document's current image; when the image's palette gave some pixel
    // another colour, the canvas shows the image again. False when nothing changed.
    bool commitCanvas();
    void undoPush();
    void undoReset();
    void undo();
    void redo();
    void publishUndoAvailability();
    // Shows the document's current image on the canvas, at its own size.
    void showCurrentImage();
    // Unsaved changes: the picture away from the history's saved point, or a paste still
    // floating over it. The close check and every save-changes question read this.
    bool modified() const { return document.modified() || state.tools.okToMove; }

    // Message N of the language file.
    const std::string& message(int number) const { return messages.text(number); }
    void enableSkinButt(const std::string& variable, bool enabled);
    void setTitle(const std::string& title) { model.title = title; }
    // Every change ends here: the state is published into the model (Edit-menu states, the
    // active tool), then the view redraws from it. Nothing the window shows is set elsewhere.
    void refresh();
    void publishState();
    // The system clipboard changed, here or in another program. The view also calls it once
    // the window is on the screen: asking the clipboard can wait on another program, and
    // the start does not.
    void clipboardChanged();
    bool clipboardHasBitmap() const { return clipboardHasBitmap_; }

    Ports ports;
    std::string programFolder;
    std::string languageFile;
    MessageTable messages;

    EditorState state;
    MainWindowModel model;
    Document document;
    PictureSurface picReal;       // the current image at actual size, as the canvas edits it
    ZoomedCanvas picContainer;  // the document as the canvas shows it
    CanvasZoom canvasZoom;      // its cell size and scroll offsets in the view
    Tools tools;
    SelectionCommands selectionCommands;
    ImageCommands imageCommands;
    EffectCommands effects;
    ColorWellCommands wells;
    FileCommands files;
    TextDialog textDialog;  // Form4, kept between uses
    IconSizeDialog iconSizeDialog;
    ViewCommands view;

private:
    void layOutCanvas();

    bool clipboardHasBitmap_ = false;
    // Buttons whose press landed on the canvas picture: their gesture runs until their
    // release. Presses on the margin around the picture start none.
    int canvasButtons_ = 0;
    int canvasAreaWidth_ = 357;
    int canvasAreaHeight_ = 259;
};

// "Pixalon requires ..." when the screen is too small or has too few colours.
std::optional<std::string> displayProblem(const ScreenInfo& screen);
// N4P: the characters after the last path separator, empty when there is none.
std::string fileNamePart(const std::string& path);
// The user guide and the program's own icon, in the program folder.
std::string helpFilePath(const std::string& programFolder);
std::string applicationIconPath(const std::string& programFolder);

}  // namespace pix
