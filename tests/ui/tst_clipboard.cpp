// Selection, clipboard and paste through the real main window: shortcuts pressed right
// after the change that enables them, the selection's popup, the system clipboard.
#include <QtTest>

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "ui/CanvasView.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

namespace {
// The colour getPixel reports for a see-through pixel in these tests; the BMP copy carries it as
// an opaque grey where the PNG copy has alpha 0.
const Color kGrey = rgb(197, 197, 197);
// Red (255, 0, 0) after the Inverse filter: each channel becomes 255 minus itself, giving (0, 255,
// 255).
const Color kCyan = rgb(0, 255, 255);

// Decodes only the clipboard's "image/png" form. With no mime data, no PNG form or bytes that fail
// to decode, the image stays null, so isNull() means nothing was copied in that form.
QImage clipboardPng() {
    QImage image;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) image.loadFromData(data->data("image/png"), "PNG");
    return image;
}
}  // namespace

// Each slot runs against a main window started fresh in init and destroyed in cleanup; the helpers
// below drive it by key clicks on the window and mouse drags between canvas cells.
class ClipboardTest : public MainWindowHarness {
    Q_OBJECT

private:
    using MainWindowHarness::drag;
    // Presses at the centre of one cell and releases at the centre of another; the using
    // declaration keeps the base class's point-based drag visible, which this overload would
    // otherwise hide.
    void drag(int fromColumn, int fromRow, int toColumn, int toRow) {
        drag(cellCentre(fromColumn, fromRow), cellCentre(toColumn, toRow));
    }

    // Keys go to the window rather than the canvas, so shortcuts pass through the window's
    // actions.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_.get(), k, modifiers);
    }

    // Finds an Edit menu action by an object name built from the option number, e.g. kEditCopy
    // gives "MnuEditOpts_" followed by that number.
    QAction* editAction(int option) { return window_->findChild<QAction*>(QString("MnuEditOpts_%1").arg(option)); }
    // Toolbar buttons are found by object name, which is the command string itself, such as
    // "ID-FS-Cut".
    QToolButton* button(const char* command) { return window_->findChild<QToolButton*>(command); }

    // A point in cell (column, row): `across` screen pixels right of its left grid line.
    QPoint cellPoint(int column, int row, int across) {
        // With a cell of c screen pixels the point is column * c + across right of the canvas
        // origin and half a cell down into the row; for c = 10, column 2 and across 1 it lies 21
        // pixels right of the origin.
        const int cell = editor().picContainer.cellPixels();
        return canvas()->canvasOrigin() + QPoint(column * cell + across, row * cell + cell / 2);
    }

    // Sets one pixel of the picture, then calls myPaint, undoPush and refresh in that order before
    // the next step runs.
    void paint(int column, int row, Color c) {
        editor().picReal.setPixel(column, row, c);
        editor().myPaint();
        editor().undoPush();
        editor().refresh();
    }

private slots:
    // The clipboard is emptied first so a copy from an earlier test cannot satisfy a later check;
    // the Del row, for one, expects no PNG at all.
    void init() {
        QGuiApplication::clipboard()->clear();
        openSettings();
        QVERIFY(startWindow());
    }

    // Dropping the window lets the next test's init start a new one.
    void cleanup() { window_.reset(); }

    void copyAndPasteWorkByShortcutTheMomentTheyCan() {
        paint(3, 2, rgb(255, 0, 0));
        key(Qt::Key_I);
        drag(2, 2, 4, 3);
        key(Qt::Key_C, Qt::ControlModifier);

        // Other programs get the see-through pixels fully transparent in the PNG form; the
        // BMP form stays opaque.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat("image/png"));
        const QImage copied = clipboardPng();
        QCOMPARE(copied.size(), QSize(3, 2));
        QCOMPARE(copied.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(copied.pixel(0, 0)), 0);
        QImage bitmap;
        QVERIFY(bitmap.loadFromData(data->data("image/bmp"), "BMP"));
        QCOMPARE(bitmap.pixel(0, 0), qRgb(197, 197, 197));
        QCOMPARE(bitmap.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(3, 2));

        // Ctrl+V leaves the paste floating at the top-left. Dragging from cell (0, 0) to (10, 12)
        // moves it by (10, 12), so its red (1, 0) lands at (11, 12) and its see-through (0, 0)
        // over the blue at (10, 12).
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);
        paint(10, 12, rgb(0, 0, 255));
        drag(0, 0, 10, 12);
        QCOMPARE(editor().picReal.getPixel(11, 12), rgb(255, 0, 0));
        // The see-through pixel came back see-through.
        QCOMPARE(editor().picReal.getPixel(10, 12), rgb(0, 0, 255));
        // The copied area itself is untouched, and releasing the drag ends the float and marks the
        // document modified.
        QCOMPARE(editor().picReal.getPixel(3, 2), rgb(255, 0, 0));
        QVERIFY(!editor().state.tools.okToMove);
        QVERIFY(editor().modified());
    }

    void theSelectionOutlivesAFilterForEveryCommand_data() {
        QTest::addColumn<QString>("command");
        // One row per command tried after a filter; the row name is also the command string the
        // test branches on.
        for (const char* command : {"Ctrl+C", "Ctrl+X", "Del", "a second filter", "the popup's Copy"})
            QTest::newRow(command) << QString(command);
    }

    // Two reds are painted: (3, 2) inside the selection from (2, 2) to (4, 3), and (10, 10)
    // outside it. Inverse turns only the inside one to kCyan, and the outside one must stay red
    // through every command.
    void theSelectionOutlivesAFilterForEveryCommand() {
        QFETCH(QString, command);
        const Color red = rgb(255, 0, 0);
        paint(3, 2, red);
        paint(10, 10, red);
        key(Qt::Key_I);
        drag(2, 2, 4, 3);
        QTest::mouseClick(button("ID-FS-Inverse"), Qt::LeftButton);
        QCOMPARE(editor().picReal.getPixel(3, 2), kCyan);
        QCOMPARE(editor().picReal.getPixel(10, 10), red);
        // After the filter, Cut, Copy and Delete must stay enabled both in the Edit menu and on
        // the toolbar.
        for (int option : {kEditCut, kEditCopy, kEditDelete}) QVERIFY(editAction(option)->isEnabled());
        for (const char* name : {"ID-FS-Cut", "ID-FS-Copy", "ID-FS-Remove"}) QVERIFY(button(name)->isEnabled());

        // What goes to the clipboard is the selected pixels as they are now.
        const auto copiedNow = [] {
            const QImage copied = clipboardPng();
            return copied.size() == QSize(3, 2) && copied.pixel(1, 0) == qRgb(0, 255, 255) &&
                   qAlpha(copied.pixel(0, 0)) == 0;
        };
        // Ctrl+C copies and leaves the pixel; Ctrl+X copies and leaves a see-through pixel; Del
        // clears without copying, so the clipboard emptied in init stays without a PNG; a second
        // Inverse turns cyan back to red, proving the selection still applies.
        if (command == "Ctrl+C") {
            key(Qt::Key_C, Qt::ControlModifier);
            QVERIFY(copiedNow());
            QCOMPARE(editor().picReal.getPixel(3, 2), kCyan);
        } else if (command == "Ctrl+X") {
            key(Qt::Key_X, Qt::ControlModifier);
            QVERIFY(copiedNow());
            QCOMPARE(editor().picReal.getPixel(3, 2), kGrey);
        } else if (command == "Del") {
            key(Qt::Key_Delete);
            QCOMPARE(editor().picReal.getPixel(3, 2), kGrey);
            QVERIFY(clipboardPng().isNull());
        } else if (command == "a second filter") {
            QTest::mouseClick(button("ID-FS-Inverse"), Qt::LeftButton);
            QCOMPARE(editor().picReal.getPixel(3, 2), red);
            QVERIFY(editAction(kEditCopy)->isEnabled());
        } else {
            // A right press at cell (3, 3), inside the selection, opens the popup; it appears
            // asynchronously, so QTRY_VERIFY polls until it is visible.
            QTest::mousePress(canvas(), Qt::RightButton, Qt::NoModifier, cellCentre(3, 3));
            auto* popup = window_->findChild<QMenu*>("mnuPopUp");
            QTRY_VERIFY(popup->isVisible());
            popup->findChild<QAction*>("mnuPopCopy")->trigger();
            popup->close();
            QVERIFY(copiedNow());
        }
        // Whatever the command, the red outside the selection is unchanged.
        QCOMPARE(editor().picReal.getPixel(10, 10), red);
    }

    // A 32 by 32 red image gets a selection from (4, 4) to (6, 6), cancelled with Escape. With a 2
    // by 2 paste floating, Inverse must turn the whole image cyan: (5, 5) inside the old selection
    // and the corners (0, 0) and (31, 31) outside it. The paste still floats afterwards.
    void aFilterWhileAPasteFloatsTakesTheWholeImage() {
        // A selection made and cancelled before the paste must not steer the filter.
        editor().picReal.setPicture(Image(32, 32, rgb(255, 0, 0)));
        editor().myPaint();
        editor().undoPush();
        key(Qt::Key_I);
        drag(4, 4, 6, 6);
        key(Qt::Key_Escape);
        QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);
        QTest::mouseClick(button("ID-FS-Inverse"), Qt::LeftButton);
        for (const QPoint& p : {QPoint(0, 0), QPoint(5, 5), QPoint(31, 31)})
            QCOMPARE(editor().picReal.getPixel(p.x(), p.y()), kCyan);
        QVERIFY(editor().state.tools.okToMove);
    }

    // Key and modifiers are stored as int columns and cast back in the test. Ctrl+Z undoes a
    // change to 48 by 48 and gives 32 by 32; F7 on 32 by 16 gives a width of 16.
    void aSizeChangeEndsTheSelectionAndReframesAFloatingPaste_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QSize>("sizeBefore");
        QTest::addColumn<QSize>("sizeAfter");
        QTest::newRow("Ctrl+Z back from 48 x 48") << int(Qt::Key_Z) << int(Qt::ControlModifier) << QSize(48, 48) << QSize(32, 32);
        QTest::newRow("F7 on 32 x 16") << int(Qt::Key_F7) << int(Qt::NoModifier) << QSize(32, 16) << QSize(16, 32);
    }

    // Each row runs twice with the same key: once with a selection, and once with a paste
    // floating.
    void aSizeChangeEndsTheSelectionAndReframesAFloatingPaste() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QSize, sizeBefore);
        QFETCH(QSize, sizeAfter);
        // this->key is needed because QFETCH declares a local int named key, which hides the
        // member function key.
        const auto press = [&] { this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };
        const Color blue = rgb(0, 0, 255);
        // The size is set through the dialog's doOK and the picture filled blue at that size
        // before any selection is made.
        editor().iconSizeDialog.doOK(sizeBefore.width(), sizeBefore.height());
        editor().picReal.setPicture(Image(sizeBefore.width(), sizeBefore.height(), blue));
        editor().myPaint();

        this->key(Qt::Key_I);
        drag(1, 1, 3, 3);
        // After the size change the marquee is hidden and Delete and Cut are disabled; pressing
        // Delete must then leave the picture identical to its snapshot.
        press();
        QCOMPARE(editor().state.documentWidth, sizeAfter.width());
        QVERIFY(!editor().model.marquee.visible);
        QVERIFY(!editAction(kEditDelete)->isEnabled());
        QVERIFY(!button("ID-FS-Cut")->isEnabled());
        const Image before = editor().picReal.snapshot();
        this->key(Qt::Key_Delete);
        QCOMPARE(editor().picReal.snapshot(), before);

        // A paste floating through the change keeps its cell and its size in the new cells.
        editor().iconSizeDialog.doOK(sizeBefore.width(), sizeBefore.height());
        // The clipboard picture is 2 wide and 3 tall, so the floating paste covers cells (0, 0) to
        // (1, 2); (1, 2) must show green, while (2, 0) to its right and (0, 3) below it must not.
        QImage picture(2, 3, QImage::Format_RGB32);
        picture.fill(qRgb(0, 128, 0));
        QGuiApplication::clipboard()->setImage(picture);
        this->key(Qt::Key_V, Qt::ControlModifier);
        press();
        QCOMPARE(editor().state.documentWidth, sizeAfter.width());
        // The canvas grab shows the floating paste before it is written into the picture.
        const QImage shown = canvas()->grab().toImage();
        QCOMPARE(shown.pixel(cellCentre(1, 2)), qRgb(0, 128, 0));
        QVERIFY(shown.pixel(cellCentre(2, 0)) != qRgb(0, 128, 0));
        QVERIFY(shown.pixel(cellCentre(0, 3)) != qRgb(0, 128, 0));
        // Dragging from (1, 2) to (5, 6) moves the paste by (4, 4) to columns 4 to 5 and rows 4 to
        // 6. Exactly 6 = 2 * 3 green pixels must exist, with (4, 4) and (5, 6) at its corners.
        drag(1, 2, 5, 6);
        const Image& image = editor().picReal.drawing();
        int green = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) green += image.at(x, y) == rgb(0, 128, 0);
        QCOMPARE(green, 6);
        QCOMPARE(editor().picReal.getPixel(4, 4), rgb(0, 128, 0));
        QCOMPARE(editor().picReal.getPixel(5, 6), rgb(0, 128, 0));
    }

    void aDraggedPasteLandsWhereTheGrabbedPixelIsWhateverThePath_data() {
        // The paste's left pixel is grabbed `grab` screen pixels right of its grid line (-1:
        // the cell's last pixel), the pointer passes through column `via` and is let go
        // `releaseAt` pixels into column `to`, where that pixel must land.
        QTest::addColumn<int>("grab");
        QTest::addColumn<int>("via");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("releaseAt");
        QTest::newRow("from the left, grabbed and let go at the left") << 1 << 5 << 10 << 1;
        QTest::newRow("from the left, grabbed at the right") << -1 << 5 << 10 << 1;
        QTest::newRow("from the left, let go at the right") << 1 << 5 << 10 << -1;
        QTest::newRow("from the right, grabbed at the right") << -1 << 20 << 10 << 1;
        QTest::newRow("from the right, let go at the right") << 1 << 20 << 10 << -1;
        // With to = -1 the pointer is let go one cell left of the canvas, so the red pixel falls
        // outside the image and only the green, now at column 0, can be checked.
        QTest::newRow("one cell past the left edge") << -1 << 5 << -1 << 1;
    }

    // The 2 by 1 paste holds red then green and floats from cell (0, 0). Where it lands depends
    // only on which cell the release point is in, not on the offsets inside cells or the column
    // passed on the way.
    void aDraggedPasteLandsWhereTheGrabbedPixelIsWhateverThePath() {
        QFETCH(int, grab);
        QFETCH(int, via);
        QFETCH(int, to);
        QFETCH(int, releaseAt);
        const int cell = editor().picContainer.cellPixels();
        // A negative argument means the cell's last screen pixel: with a 10 pixel cell, -1 gives 9
        // pixels across.
        const auto across = [cell](int at) { return at < 0 ? cell - 1 : at; };
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 128, 0));
        QGuiApplication::clipboard()->setImage(picture);
        key(Qt::Key_V, Qt::ControlModifier);

        const int row = 0;
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, cellPoint(0, row, across(grab)));
        moveTo(cellPoint(via, row, cell / 2), Qt::LeftButton);
        const QPoint end = cellPoint(to, row, across(releaseAt));
        moveTo(end, Qt::LeftButton);
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, end);
        // Column -1 lies outside the image, so the red is checked only when the target column is
        // on it.
        if (to >= 0) QCOMPARE(editor().picReal.getPixel(to, row), rgb(255, 0, 0));
        QCOMPARE(editor().picReal.getPixel(to + 1, row), rgb(0, 128, 0));
    }

    // The window is destroyed and restarted with a picture already on the clipboard. Paste lights
    // up only after the window is shown, so the test waits for exposure and polls the button
    // before pressing Ctrl+V.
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

    // Blue goes in opposite corners. Ctrl+A selects up to column 31, the last of the 32 wide
    // image, and Delete clears both corners to the see-through grey.
    void selectAllDeleteAndClearClipboardFromTheKeyboard() {
        paint(0, 0, rgb(0, 0, 255));
        paint(31, 31, rgb(0, 0, 255));
        key(Qt::Key_A, Qt::ControlModifier);
        QVERIFY(editor().state.selection);
        QCOMPARE(editor().state.selection->xdelHi, 31);
        key(Qt::Key_Delete);
        QCOMPARE(editor().picReal.getPixel(0, 0), kGrey);
        QCOMPARE(editor().picReal.getPixel(31, 31), kGrey);

        // Shift+Delete empties the clipboard of its image; the toolbar variable _root.pastedim
        // then reads "1" and Ctrl+V starts no float.
        QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
        key(Qt::Key_Delete, Qt::ShiftModifier);
        const QMimeData* left = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!left || !left->hasImage());
        QCOMPARE(window_->toolbar().getVariable("_root.pastedim"), std::string("1"));
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!editor().state.tools.okToMove);
    }

    // The pasted 2 by 2 green picture has a transparent (1, 1), and the picture underneath has
    // blue at (1, 1).
    void aPictureFromAnotherProgramPastesAndDragsUnderTheHand() {
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(qRgb(0, 128, 0));
        picture.setPixel(1, 1, qRgba(0, 0, 0, 0));
        paint(1, 1, rgb(0, 0, 255));
        QGuiApplication::clipboard()->setImage(picture);
        // With a picture on the clipboard the toolbar variable _root.pastedim reads "0".
        QCOMPARE(window_->toolbar().getVariable("_root.pastedim"), std::string("0"));
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);

        // The paste floats at the top-left; its see-through pixel shows the blue one beneath.
        QImage shown = canvas()->grab().toImage();
        // The floating paste is drawn but not yet written: the screen shows green at (0, 0) and
        // blue through its transparent (1, 1), grey at (2, 0) beyond it, and the picture's own (0,
        // 0) is still the see-through grey.
        QCOMPARE(shown.pixel(cellCentre(0, 0)), qRgb(0, 128, 0));
        QCOMPARE(shown.pixel(cellCentre(1, 1)), qRgb(0, 0, 255));
        QCOMPARE(shown.pixel(cellCentre(2, 0)), qRgb(197, 197, 197));
        QCOMPARE(editor().picReal.getPixel(0, 0), kGrey);

        // Hovering even over the paste's transparent cell gives the open hand.
        moveTo(cellCentre(1, 1), Qt::NoButton);
        QCOMPARE(canvas()->cursor().shape(), Qt::OpenHandCursor);

        // During the drag the old spot shows grey and the new one green; after release, (5, 6) is
        // green in the picture and (6, 7), under the paste's transparent pixel, stays grey.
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

    // A 32-bit image reaches other programs with each pixel's alpha, and a picture with
    // alpha pasted into it keeps it.
    void alphaGoesOutAsPngAndComesBackInA32BitImage() {
        // Only (3, 2) is set, red with alpha 128, in a 16 by 16 image shown at depth 32; the
        // selection from (2, 2) to (4, 3) copies it to (1, 0), and the untouched (2, 2) comes out
        // with alpha 0.
        RgbaImage pixels(16, 16);
        pixels.at(3, 2) = {255, 0, 0, 128};
        showImage(IconImage(pixels, 32));
        key(Qt::Key_I);
        drag(2, 2, 4, 3);
        key(Qt::Key_C, Qt::ControlModifier);
        const QImage copied = clipboardPng();
        QCOMPARE(copied.size(), QSize(3, 2));
        QCOMPARE(copied.pixel(1, 0), qRgba(255, 0, 0, 128));
        QCOMPARE(qAlpha(copied.pixel(0, 0)), 0);

        // The pasted picture's left pixel is green with alpha 60 and its right pixel fully
        // transparent; after the drag to (5, 6) both the picture and the document's current image
        // hold alpha 60 unchanged.
        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.fill(qRgba(0, 0, 0, 0));
        picture.setPixel(0, 0, qRgba(0, 128, 0, 60));
        QGuiApplication::clipboard()->setImage(picture);
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);
        drag(0, 0, 5, 6);
        QCOMPARE(editor().picReal.getPixel(5, 6), rgba(0, 128, 0, 60));
        QCOMPARE(editor().document.currentImage().pixels().at(5, 6), (Rgba{0, 128, 0, 60}));
    }

    // The canvas repaints only what changed; what reaches the screen must still be what a
    // repaint of the whole canvas shows, through strokes, a paste dragged about and undo.
    void theScreenShowsWhatAFullRepaintShows() {
        // Pending events are handled first so queued repaints reach the screen. The screen area
        // under the canvas is then compared with a full render of the widget, both converted to
        // RGB32 so only pixel values count; a null screen grab fails.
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
        // A drag with the tool the window starts with, checked before any paste.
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
        // The paste is dragged through several cells, including (30, 30) where part of it leaves
        // the canvas, and the screen is checked after every move.
        for (const QPoint& cell : {QPoint(3, 2), QPoint(8, 3), QPoint(30, 30), QPoint(4, 5)}) {
            moveTo(cellCentre(cell.x(), cell.y()), Qt::LeftButton);
            QVERIFY2(screenMatchesFullRepaint(), qPrintable(QString("paste dragged to %1,%2").arg(cell.x()).arg(cell.y())));
        }
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(4, 5));
        QVERIFY(screenMatchesFullRepaint());
        // Undo after the release must also leave the screen matching a full repaint.
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(screenMatchesFullRepaint());
    }

    // Red at (5, 5) sits at the centre of the 3 by 3 selection from (4, 4) to (6, 6).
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
        // The ampersand marks t as the item's keyboard mnemonic.
        QCOMPARE(cut->text(), QString("Cu&t"));
        cut->trigger();
        popup->close();
        // Cut clears (5, 5) to grey and puts the 3 by 3 area on the clipboard with the red at its
        // centre (1, 1).
        QCOMPARE(editor().picReal.getPixel(5, 5), kGrey);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(3, 3));
        QCOMPARE(QGuiApplication::clipboard()->image().pixel(1, 1), qRgb(255, 0, 0));
    }
};

PIXALON_WINDOW_TEST(ClipboardTest)
#include "tst_clipboard.moc"
