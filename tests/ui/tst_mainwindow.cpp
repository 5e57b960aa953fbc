// The main window driven through real Qt events, headless.
#include <QtTest>

#include <QTemporaryDir>
#include <QToolButton>

#include "shell/IniSettingsStore.h"
#include "ui/CanvasView.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<IniSettingsStore> settings_;
    std::unique_ptr<MainWindow> window_;

    // Widget point at the centre of image pixel (column, row).
    QPoint cellCentre(int column, int row) {
        Editor& editor = window_->editor();
        const double unitsX = editor.picContainer.pixelWidth() / editor.picContainer.scaleWidth();
        const double unitsY = editor.picContainer.pixelHeight() / editor.picContainer.scaleHeight();
        const QPoint origin = window_->canvasView().canvasOrigin();
        return origin + QPoint(static_cast<int>((column + 0.5) * editor.state.cellWidth * unitsX),
                               static_cast<int>((row + 0.5) * editor.state.cellHeight * unitsY));
    }

    void click(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&window_->canvasView(), button, Qt::NoModifier, cellCentre(column, row));
    }

    void drag(QPoint from, QPoint to) {
        CanvasView* canvas = &window_->canvasView();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        settings_ = std::make_unique<IniSettingsStore>(folder_.filePath("settings.ini").toStdString());
        window_ = std::make_unique<MainWindow>(*settings_, QCoreApplication::applicationDirPath());
        QVERIFY(window_->start({}, ScreenInfo{1280, 1024, 24}));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() { window_.reset(); }

    void startsWithTransparent32By32AndPencil() {
        Editor& editor = window_->editor();
        QCOMPARE(editor.state.documentWidth, 32);
        QCOMPARE(editor.state.documentHeight, 32);
        const Image picture = editor.picReal.snapshot();
        for (Color c : picture.pixels) QCOMPARE(c, rgb(197, 197, 197));
        QCOMPARE(editor.model.activeTool, std::string("ID-FS-Pencil"));
        QCOMPARE(window_->windowTitle(), QString("Pixalon"));
        QCOMPARE(window_->toolbar().getVariable("_root.iconWidth"), std::string("32"));
        QCOMPARE(window_->toolbar().getVariable("_root.undodim"), std::string("1"));
        QVERIFY(!editor.state.modified);
    }

    void clicksPaintTheCellUnderThePointerInTheButtonsColour() {
        click(3, 5);
        click(10, 2, Qt::RightButton);
        Editor& editor = window_->editor();
        QCOMPARE(editor.picReal.getPixel(3, 5), rgb(255, 0, 0));
        QCOMPARE(editor.picReal.getPixel(10, 2), rgb(255, 255, 0));
        QCOMPARE(editor.picReal.getPixel(4, 5), rgb(197, 197, 197));
        QVERIFY(editor.state.modified);
        QCOMPARE(window_->toolbar().getVariable("_root.undodim"), std::string("0"));
    }

    void hotKeysChooseToolsAndUndoReturnsTheBlankImage() {
        QTest::keyClick(window_.get(), Qt::Key_R);
        QCOMPARE(window_->editor().model.activeTool, std::string("ID-FS-Rectangle"));
        drag(cellCentre(2, 2), cellCentre(6, 5));
        Editor& editor = window_->editor();
        QCOMPARE(editor.picReal.getPixel(2, 2), rgb(255, 0, 0));
        QCOMPARE(editor.picReal.getPixel(6, 5), rgb(255, 0, 0));
        QCOMPARE(editor.picReal.getPixel(4, 3), rgb(197, 197, 197));
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.picReal.getPixel(2, 2), rgb(197, 197, 197));
        QTest::keyClick(window_.get(), Qt::Key_P, Qt::ShiftModifier);
        QCOMPARE(editor.model.activeTool, std::string("ID-FS-PickColor"));
    }

    void toolbarCommandsReachTheEditor() {
        auto* eraser = window_->findChild<QToolButton*>("ID-FS-Eraser");
        QVERIFY(eraser);
        QTest::mouseClick(eraser, Qt::LeftButton);
        QVERIFY(window_->editor().state.tools.eraseIt);
        auto* about = window_->findChild<QToolButton*>("ID-FS-About");
        QVERIFY(about);
        QTest::mouseClick(about, Qt::LeftButton);
        QVERIFY(!window_->canvasView().isVisible());
        QVERIFY(window_->toolbar().aboutPanel()->isVisible());
        emit window_->toolbar().fsCommand("ID-FS-okAbout", "");
        QVERIFY(window_->canvasView().isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
