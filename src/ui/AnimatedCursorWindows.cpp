/*
 * Creates each animated-cursor window together with its model and QtDialogs on first use and keeps
 * them for later showings. Each show runs its window modally with exec() and afterwards raises and
 * activates the main window again. The models are held by unique_ptr members, and each window
 * keeps a reference to its model.
 */
#include "ui/AnimatedCursorWindows.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "editor/Editor.h"
#include "dialogs/AniCreator.h"
#include "dialogs/AniViewer.h"
#include "dialogs/CursorThemeMaker.h"
#include "ui/AniCreatorWindow.h"
#include "ui/AniViewerWindow.h"
#include "ui/CursorThemeWindow.h"

namespace pix::ui {

AnimatedCursorWindows::AnimatedCursorWindows(Editor& editor, QWidget* mainWindow)
    : editor_(editor), mainWindow_(mainWindow) {}

// The unique_ptr members holding the models are destroyed only after this body has run.
AnimatedCursorWindows::~AnimatedCursorWindows() {
    // The windows go before the models they show.
    delete creatorWindow_;
    delete viewerWindow_;
    delete themeWindow_;
}

void AnimatedCursorWindows::showCreator() {
    if (!creatorWindow_) {
        // The creator is given a message lookup through the editor, a test that a path is a
        // folder, and the home folder as its starting folder.
        creator_ = std::make_unique<AniCreator>(
            creatorDialogs_, editor_.ports.settings, &editor_.ports.decoder,
            [this](int number) { return editor_.message(number); },
            [](const std::string& folder) { return QFileInfo(QString::fromStdString(folder)).isDir(); },
            QDir::homePath().toStdString());
        creatorWindow_ = new AniCreatorWindow(*creator_, editor_.languageFile, mainWindow_);
        // The dialogs are given their parent only once the window exists.
        creatorDialogs_.setParent(creatorWindow_);
        creatorDialogs_.setLanguageFile(editor_.languageFile);
    }
    // prepare() runs on every showing, not only the first.
    creatorWindow_->prepare();
    creatorWindow_->exec();
    backToMainWindow();
}

void AnimatedCursorWindows::showViewer(const std::string& path) {
    if (!viewerWindow_) {
        viewer_ = std::make_unique<AniViewer>(viewerDialogs_, editor_.ports.settings, &editor_.ports.decoder);
        viewerWindow_ = new AniViewerWindow(*viewer_, editor_.languageFile, mainWindow_);
        viewerDialogs_.setParent(viewerWindow_);
        viewerDialogs_.setLanguageFile(editor_.languageFile);
    }
    // With an empty path the viewer opens without trying a file.
    if (!path.empty()) viewerWindow_->tryFile(path);
    viewerWindow_->exec();
    backToMainWindow();
}

void AnimatedCursorWindows::showThemeMaker() {
    if (!themeWindow_) {
        themeMaker_ = std::make_unique<CursorThemeMaker>(themeDialogs_, editor_.ports.settings, editor_.ports.decoder,
                                                         &editor_.ports.encoder,
                                                         (QDir::homePath() + "/.icons").toStdString());
        themeWindow_ = new CursorThemeWindow(*themeMaker_, mainWindow_);
        themeDialogs_.setParent(themeWindow_);
        themeDialogs_.setLanguageFile(editor_.languageFile);
    }
    themeWindow_->exec();
    backToMainWindow();
}

void AnimatedCursorWindows::backToMainWindow() {
    // Brings the main window back to the front once a modal window has closed.
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

}  // namespace pix::ui
