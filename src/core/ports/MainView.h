#pragma once
#include <string>

namespace pix {

// The main window seen from the core. What it shows lives in the editor's
// MainWindowModel and surfaces; these calls only ask it to act.
class MainView {
public:
    virtual ~MainView() = default;
    // Shows the window; start-up does so once the display check passed.
    virtual void showWindow() = 0;
    // Redraw from the editor's model and surfaces.
    virtual void refresh() = 0;
    // Let pending window events run.
    virtual void processEvents() = 0;
    virtual void minimize() = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
    // Start or stop the 500 ms timer that marches the selection border.
    virtual void setMarqueeTimer(bool running) = 0;
    virtual void focusCanvas() = 0;
    // The selection's popup menu at the pointer; its items come back as Editor::popupCommand.
    virtual void showSelectionPopup() = 0;
    // The animated cursor viewer, playing the pointer file at `path`.
    virtual void showAnimatedCursor(const std::string& path) = 0;
};

}  // namespace pix
