// Selection, clipboard and paste through the real main window: shortcuts pressed right
// after the change that enables them, the selection's popup, the system clipboard.
#include <QtTest>

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include "MainWindowHarness.h"
#include "ui/CanvasView.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

namespace {
const Color kGrey = rgb(197, 197, 197);
}

class ClipboardTest : public MainWindowHarness {
    Q_OBJECT

private:
    using MainWindowHarness::drag;
    void drag(int fromColumn, int fromRow, int toColumn, int toRow) {
        drag(cellCentre(fromColumn, fromRow), cellCentre(toColumn, toRow));
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_.get(), k, modifiers);
    }

    void paint(int column, int row, Color c) {
        editor().picReal.setPixel(column, row, c);
        editor().myPaint();
        editor().undoPush();
        editor().refresh();
    }

private slots:
    void init() {
        QGuiApplication::clipboard()->clear();
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void copyAndPasteWorkByShortcutTheMomentTheyCan() {
        paint(3, 2, rgb(255, 0, 0));
        key(Qt::Key_I);
        drag(2, 2, 4, 3);
        key(Qt::Key_C, Qt::ControlModifier);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat("image/png"));
        QImage copied;
        QVERIFY(copied.loadFromData(data->data("image/png"), "PNG"));
        QCOMPARE(copied.size(), QSize(3, 2));
        QCOMPARE(copied.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(copied.pixel(0, 0), qRgb(197, 197, 197));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(3, 2));

        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);
        drag(0, 0, 10, 12);
        QCOMPARE(editor().picReal.getPixel(11, 12), rgb(255, 0, 0));
        QCOMPARE(editor().picReal.getPixel(3, 2), rgb(255, 0, 0));
        QVERIFY(!editor().state.tools.okToMove);
        QVERIFY(editor().modified());
    }

    void aPictureOnTheClipboardAtStartLightsPasteOnceTheWindowShows() {
        window_.reset();
        QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
        QVERIFY(startWindow());
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        auto* paste = window_->findChild<QToolButton*>("ID-FS-Paste");
        QTRY_VERIFY(paste->isEnabled());
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);
    }

    void selectAllDeleteAndClearClipboardFromTheKeyboard() {
        paint(0, 0, rgb(0, 0, 255));
        paint(31, 31, rgb(0, 0, 255));
        key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor().state.selection.xdelHi, 31);
        key(Qt::Key_Delete);
        QCOMPARE(editor().picReal.getPixel(0, 0), kGrey);
        QCOMPARE(editor().picReal.getPixel(31, 31), kGrey);

        QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
        key(Qt::Key_Delete, Qt::ShiftModifier);
        const QMimeData* left = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!left || !left->hasImage());
        QCOMPARE(window_->toolbar().getVariable("_root.pastedim"), std::string("1"));
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!editor().state.tools.okToMove);
    }

    void aPictureFromAnotherProgramPastesAndDragsUnderTheHand() {
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(qRgb(0, 128, 0));
        picture.setPixel(1, 1, qRgba(0, 0, 0, 0));
        paint(1, 1, rgb(0, 0, 255));
        QGuiApplication::clipboard()->setImage(picture);
        QCOMPARE(window_->toolbar().getVariable("_root.pastedim"), std::string("0"));
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);

        // The paste floats at the top-left; its see-through pixel shows the blue one beneath.
        QImage shown = canvas()->grab().toImage();
        QCOMPARE(shown.pixel(cellCentre(0, 0)), qRgb(0, 128, 0));
        QCOMPARE(shown.pixel(cellCentre(1, 1)), qRgb(0, 0, 255));
        QCOMPARE(shown.pixel(cellCentre(2, 0)), qRgb(197, 197, 197));
        QCOMPARE(editor().picReal.getPixel(0, 0), kGrey);

        moveTo(cellCentre(1, 1), Qt::NoButton);
        QCOMPARE(canvas()->cursor().shape(), Qt::OpenHandCursor);

        // Alt+Backspace hides the frame only: the paste is still armed.
        key(Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!editor().model.marquee.visible);
        QVERIFY(editor().state.tools.okToMove);

        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 0));
        moveTo(cellCentre(5, 6), Qt::LeftButton);
        shown = canvas()->grab().toImage();
        QCOMPARE(shown.pixel(cellCentre(0, 0)), qRgb(197, 197, 197));
        QCOMPARE(shown.pixel(cellCentre(5, 6)), qRgb(0, 128, 0));
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(5, 6));
        QCOMPARE(editor().picReal.getPixel(5, 6), rgb(0, 128, 0));
        // The see-through pixel stays see-through.
        QCOMPARE(editor().picReal.getPixel(6, 7), kGrey);
    }

    // The canvas repaints only what changed; what reaches the screen must still be what a
    // repaint of the whole canvas shows, through strokes, a paste dragged about and undo.
    void theScreenShowsWhatAFullRepaintShows() {
        const auto screenMatchesFullRepaint = [this] {
            QApplication::processEvents();
            const QPoint at = canvas()->mapTo(window_.get(), QPoint(0, 0));
            const QImage screen = window_->screen()
                                      ->grabWindow(window_->winId(), at.x(), at.y(), canvas()->width(), canvas()->height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            const QImage full = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return !screen.isNull() && screen == full;
        };
        QVERIFY(screenMatchesFullRepaint());
        drag(2, 2, 9, 4);
        QVERIFY(screenMatchesFullRepaint());

        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(qRgb(0, 128, 0));
        picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
        QGuiApplication::clipboard()->setImage(picture);
        key(Qt::Key_V, Qt::ControlModifier);
        key(Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(screenMatchesFullRepaint());
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 1));
        for (const QPoint& cell : {QPoint(3, 2), QPoint(8, 3), QPoint(30, 30), QPoint(4, 5)}) {
            moveTo(cellCentre(cell.x(), cell.y()), Qt::LeftButton);
            QVERIFY2(screenMatchesFullRepaint(), qPrintable(QString("paste dragged to %1,%2").arg(cell.x()).arg(cell.y())));
        }
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(4, 5));
        QVERIFY(screenMatchesFullRepaint());
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(screenMatchesFullRepaint());
    }

    void aRightPressOnTheSelectionOffersItsCommands() {
        paint(5, 5, rgb(255, 0, 0));
        key(Qt::Key_I);
        drag(4, 4, 6, 6);
        QTest::mousePress(canvas(), Qt::RightButton, Qt::NoModifier, cellCentre(5, 5));
        auto* popup = window_->findChild<QMenu*>("mnuPopUp");
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        auto* cut = popup->findChild<QAction*>("mnuPopCut");
        QVERIFY(cut);
        QCOMPARE(cut->text(), QString("Cu&t"));
        cut->trigger();
        popup->close();
        QCOMPARE(editor().picReal.getPixel(5, 5), kGrey);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(3, 3));
        QCOMPARE(QGuiApplication::clipboard()->image().pixel(1, 1), qRgb(255, 0, 0));
    }
};

QTEST_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
