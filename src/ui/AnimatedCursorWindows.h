#pragma once
#include <memory>
#include <string>

#include "ui/QtDialogs.h"

class QWidget;

namespace pix {
class AniCreator;
class AniViewer;
class Editor;
}  // namespace pix

namespace pix::ui {

class AniCreatorWindow;
class AniViewerWindow;

// The two animated-cursor windows of the main window, made at first use and kept (hidden)
// afterwards, so that they remember their state. Each is modal over the main window.
class AnimatedCursorWindows {
public:
    AnimatedCursorWindows(Editor& editor, QWidget* mainWindow);
    ~AnimatedCursorWindows();

    // "&Create" of "&Animated Cursur".
    void showCreator();
    // "&View" of "&Animated Cursur".
    void showViewer();

private:
    void backToMainWindow();

    Editor& editor_;
    QWidget* mainWindow_;
    QtDialogs creatorDialogs_;
    QtDialogs viewerDialogs_;
    std::unique_ptr<AniCreator> creator_;
    std::unique_ptr<AniViewer> viewer_;
    AniCreatorWindow* creatorWindow_ = nullptr;
    AniViewerWindow* viewerWindow_ = nullptr;
};

}  // namespace pix::ui
