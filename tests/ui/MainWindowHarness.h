#pragma once
// What the main window's tests share: a started window with private settings in a
// temporary folder, and the pointer on its canvas cells.
#include <QtTest>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "editor/Editor.h"
#include "settings/IniSettingsStore.h"
#include "ui/CanvasView.h"
#include "ui/MainWindow.h"

namespace pix::ui {

class MainWindowHarness : public QObject {
protected:
    QTemporaryDir folder_;
    std::unique_ptr<IniSettingsStore> settings_;
    std::unique_ptr<MainWindow> window_;

    // The settings file in the test's own folder, as the earlier tests of the run left it.
    void openSettings() {
        QVERIFY(folder_.isValid());
        // Without a language in the settings the desktop's locale picks one: the tests read
        // English texts whatever the machine's language.
        qunsetenv("LC_ALL");
        qputenv("LC_MESSAGES", "C");
        settings_ = std::make_unique<IniSettingsStore>(folder_.filePath("settings.ini").toStdString());
    }

    // Starts the window with those settings on a 1280 x 1024 screen and makes it the
    // active window. False when any step failed.
    [[nodiscard]] bool startWindow(const QString& programFolder = QCoreApplication::applicationDirPath(),
                                   const std::string& commandLine = {}) {
        if (!settings_) return false;
        window_ = std::make_unique<MainWindow>(*settings_, programFolder);
        return window_->start(commandLine, ScreenInfo{1280, 1024, 24}) && activateMainWindow();
    }

    // A dialog just hidden may still hand the activation on after the window reports
    // itself active: the application's active window settles the question.
    [[nodiscard]] bool activateMainWindow() {
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_.get()) &&
               QTest::qWaitFor([this] { return QApplication::activeWindow() == window_.get(); });
    }

    Editor& editor() { return window_->editor(); }
    // The title as the window system shows it: Qt's unsaved-changes mark in place of "[*]".
    QString shownTitle() { return window_->windowHandle()->title(); }

    // Makes `image` the document's only image and shows it, as an opened file would.
    void showImage(IconImage image) {
        IconDocument content;
        content.images.push_back(std::move(image));
        editor().document.replace(std::move(content));
        editor().showCurrentImage();
        editor().refresh();
        QApplication::processEvents();
    }
    CanvasView* canvas() { return &window_->canvasView(); }

    // The canvas point at the centre of image pixel (column, row).
    QPoint cellCentre(int column, int row) {
        const double unitsX = editor().picContainer.pixelWidth() / editor().picContainer.scaleWidth();
        const double unitsY = editor().picContainer.pixelHeight() / editor().picContainer.scaleHeight();
        return canvas()->canvasOrigin() + QPoint(static_cast<int>((column + 0.5) * editor().state.cellWidth * unitsX),
                                                 static_cast<int>((row + 0.5) * editor().state.cellHeight * unitsY));
    }

    void click(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(canvas(), button, Qt::NoModifier, cellCentre(column, row));
    }

    // A move over the canvas with `held` buttons down, as a drag sends it.
    void moveTo(QPoint to, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, to, canvas()->mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &move);
    }

    void drag(QPoint from, QPoint to) {
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
        moveTo(to, Qt::LeftButton);
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, to);
    }
};

}  // namespace pix::ui
