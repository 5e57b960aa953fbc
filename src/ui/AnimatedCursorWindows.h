#pragma once
#include <memory>
#include <string>

#include "ui/QtDialogs.h"

class QWidget;

namespace pix {
class AniCreator;
class AniViewer;
class CursorThemeMaker;
class Editor;
}  // namespace pix

namespace pix::ui {

class AniCreatorWindow;
class AniViewerWindow;
class CursorThemeWindow;

// The animated-cursor windows of the main window (and the cursor theme's), made at first use and kept (hidden)
// afterwards, so that they remember their state. Each is modal over the main window.
class AnimatedCursorWindows {
public:
    AnimatedCursorWindows(Editor& editor, QWidget* mainWindow);
    ~AnimatedCursorWindows();

    // "&Create" of "&Animated Cursor".
    void showCreator();
    // "&View" of "&Animated Cursor".
    // With a path, the viewer plays that file at once.
    void showViewer(const std::string& path = {});
    // "Cursor &Theme..." of "&Animated Cursor".
    void showThemeMaker();

private:
    void backToMainWindow();

    Editor& editor_;
    QWidget* mainWindow_;
    QtDialogs creatorDialogs_;
    QtDialogs viewerDialogs_;
    QtDialogs themeDialogs_;
    std::unique_ptr<AniCreator> creator_;
    std::unique_ptr<AniViewer> viewer_;
    std::unique_ptr<CursorThemeMaker> themeMaker_;
    AniCreatorWindow* creatorWindow_ = nullptr;
    AniViewerWindow* viewerWindow_ = nullptr;
    CursorThemeWindow* themeWindow_ = nullptr;
};

}  // namespace pix::ui
