// Zoom steps, scrolling and Show Grid through the real window: menus, shortcuts, wheel and
// drags, with the pointer landing on the pixel under it at every zoom and scroll position.
#include <QtTest>

#include <QLineEdit>
#include <QScrollBar>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "document/Document.h"
#include "ui/PreviewView.h"

using namespace pix;
using namespace pix::ui;

class ZoomScrollTest : public MainWindowHarness {
    Q_OBJECT

private:
    QScrollBar* bar(const char* name) { return canvas()->findChild<QScrollBar*>(name); }
    QString zoomText() { return window_->findChild<QLineEdit*>("lblZoom")->text(); }
    QString positionText() { return window_->findChild<QLineEdit*>("lblMsePos")->text(); }

    void showBlank(int side) {
        showImage(blankImage(side, side, 32));
        QApplication::processEvents();
    }

    // The image pixel the canvas shows at a widget point.
    QPoint pixelAt(QPoint widgetPoint) {
        const int cell = editor().picContainer.cellPixels();
        const QPoint p = widgetPoint - canvas()->canvasOrigin();
        return QPoint(static_cast<int>(std::floor(p.x() / static_cast<double>(cell))),
                      static_cast<int>(std::floor(p.y() / static_cast<double>(cell))));
    }

    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, canvas()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &event);
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { openSettings(); }
    void init() { QVERIFY(startWindow()); }
    void cleanup() { window_.reset(); }

    // A pencil click at a cell's first, middle and last screen pixel paints exactly the pixel
    // under it, and the read-out names it, at several zooms and scroll positions.
    void thePencilPaintsThePixelUnderThePointer_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("cell");
        QTest::addColumn<double>("scrollX");
        QTest::addColumn<double>("scrollY");
        QTest::newRow("256 at 1, whole") << 256 << 1 << 0.0 << 0.0;
        QTest::newRow("256 at 8, scrolled to the middle") << 256 << 8 << 0.5 << 0.5;
        QTest::newRow("256 at 24, scrolled to the far corner") << 256 << 24 << 1.0 << 1.0;
        QTest::newRow("64 at 64, scrolled sideways") << 64 << 64 << 0.37 << 0.0;
        QTest::newRow("32 at 3, centred") << 32 << 3 << 0.0 << 0.0;
    }
    void thePencilPaintsThePixelUnderThePointer() {
        QFETCH(int, side);
        QFETCH(int, cell);
        QFETCH(double, scrollX);
        QFETCH(double, scrollY);
        showBlank(side);
        editor().canvasZoom.zoomTo(cell, editor().picContainer.cellPixels(), 0, 0);
        editor().myPaint();
        editor().refresh();
        QCOMPARE(editor().picContainer.cellPixels(), cell);
        QCOMPARE(zoomText(), QString("%1%").arg(cell * 100));
        QScrollBar* horizontal = bar("CanvasHorizontalScroll");
        QScrollBar* vertical = bar("CanvasVerticalScroll");
        if (scrollX > 0) {
            QVERIFY(horizontal->isVisible());
            horizontal->setValue(static_cast<int>(horizontal->maximum() * scrollX));
        }
        if (scrollY > 0) {
            QVERIFY(vertical->isVisible());
            vertical->setValue(static_cast<int>(vertical->maximum() * scrollY));
        }
        QCOMPARE(editor().canvasZoom.scrollX(), horizontal->value());
        editor().model.leftColor = rgb(255, 0, 0);
        const QRect area(0, 0, editor().canvasAreaWidth(), editor().canvasAreaHeight());
        const QRect shown = area.intersected(QRect(canvas()->canvasOrigin(), QSize(editor().picContainer.pixelWidth(),
                                                                                 editor().picContainer.pixelHeight())));
        const QPoint centre(shown.left() + shown.width() / 4, shown.top() + shown.height() / 2);
        const QPoint base = centre - QPoint(centre.x() % cell, centre.y() % cell) +
                            QPoint(canvas()->canvasOrigin().x() % cell, canvas()->canvasOrigin().y() % cell);
        int painted = 0;
        for (const QPoint offset : {QPoint(0, 0), QPoint(cell / 2, cell - 1), QPoint(cell - 1, cell / 2)}) {
            const QPoint at = base + offset + QPoint(painted * cell * 2, 0);
            const QPoint pixel = pixelAt(at);
            QVERIFY(pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < side && pixel.y() < side);
            QVERIFY(editor().picReal.getPixel(pixel.x(), pixel.y()) != rgb(255, 0, 0));
            QTest::mouseMove(canvas(), at);
            QCOMPARE(positionText(), QString("Pointer (X,Y) is %1,%2").arg(pixel.x() + 1).arg(pixel.y() + 1));
            QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, at);
            QCOMPARE(editor().picReal.getPixel(pixel.x(), pixel.y()), rgb(255, 0, 0));
            // Its neighbours stay as they were.
            QVERIFY(editor().picReal.getPixel(pixel.x() + 1, pixel.y()) != rgb(255, 0, 0));
            QVERIFY(editor().picReal.getPixel(pixel.x(), pixel.y() + 1) != rgb(255, 0, 0));
            ++painted;
        }
    }

    // Ctrl+wheel zooms one step at a time about the pointer: the pixel under it stays under
    // it; the shortcuts step, fit and go to one screen pixel a cell.
    void theWheelAndTheShortcutsZoom() {
        showBlank(256);
        const QPoint at = cellCentre(64, 70);
        const int fitted = editor().picContainer.cellPixels();
        QVERIFY(fitted >= 1 && fitted < 64);
        int kept = 0;
        for (int step = 0; step < 14; ++step) {
            const int before = editor().picContainer.cellPixels();
            const QPoint under = pixelAt(at);
            wheel(at, 120, Qt::ControlModifier);
            QCOMPARE(editor().picContainer.cellPixels(), CanvasZoom::stepAbove(before));
            // A canvas smaller than the view stays centred; one larger on both sides scrolls
            // so that the pixel keeps its place.
            if (editor().picContainer.pixelWidth() > editor().canvasAreaWidth() &&
                editor().picContainer.pixelHeight() > editor().canvasAreaHeight()) {
                QCOMPARE(pixelAt(at), under);
                ++kept;
            }
        }
        QVERIFY(kept >= 8);
        QCOMPARE(editor().picContainer.cellPixels(), 64);
        QCOMPARE(zoomText(), QString("6400%"));
        const QPoint under = pixelAt(at);
        wheel(at, -120, Qt::ControlModifier);
        QCOMPARE(editor().picContainer.cellPixels(), 48);
        QCOMPARE(pixelAt(at), under);

        QTest::keyClick(window_->windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(editor().picContainer.cellPixels(), 32);
        QTest::keyClick(window_->windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(editor().picContainer.cellPixels(), 48);
        QTest::keyClick(window_->windowHandle(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(editor().picContainer.cellPixels(), 1);
        QCOMPARE(zoomText(), QString("100%"));
        QVERIFY(!bar("CanvasHorizontalScroll")->isVisible());
        QTest::keyClick(window_->windowHandle(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(editor().picContainer.cellPixels(), fitted);
    }

    // The wheel scrolls down, Shift+wheel sideways, the middle button drags the view, and
    // none of them paints.
    void theWheelAndTheMiddleButtonScroll() {
        showBlank(256);
        editor().canvasZoom.zoomTo(16, editor().picContainer.cellPixels(), 0, 0);
        editor().myPaint();
        editor().refresh();
        const Image before = editor().picReal.drawing();
        const QPoint at(200, 200);
        wheel(at, -120, Qt::NoModifier);
        QVERIFY(editor().canvasZoom.scrollY() > 0);
        QCOMPARE(editor().canvasZoom.scrollX(), 0);
        QCOMPARE(bar("CanvasVerticalScroll")->value(), editor().canvasZoom.scrollY());
        wheel(at, -120, Qt::ShiftModifier);
        QVERIFY(editor().canvasZoom.scrollX() > 0);
        const int x = editor().canvasZoom.scrollX();
        const int y = editor().canvasZoom.scrollY();
        QTest::mousePress(canvas(), Qt::MiddleButton, Qt::NoModifier, at);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(-30, -50), canvas()->mapToGlobal(at + QPoint(-30, -50)),
                         Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &move);
        QTest::mouseRelease(canvas(), Qt::MiddleButton, Qt::NoModifier, at + QPoint(-30, -50));
        QCOMPARE(editor().canvasZoom.scrollX(), x + 30);
        QCOMPARE(editor().canvasZoom.scrollY(), y + 50);
        QVERIFY(editor().picReal.drawing().pixels == before.pixels);
    }

    // A fitted 1024 image is larger than the view at one screen pixel a cell: its bars show
    // and reach the far corner.
    void aFittedImageLargerThanTheViewHasScrollBars() {
        showBlank(1024);
        editor().myPaint();
        editor().refresh();
        QApplication::processEvents();
        QCOMPARE(editor().picContainer.cellPixels(), 1);
        QScrollBar* vertical = bar("CanvasVerticalScroll");
        QScrollBar* horizontal = bar("CanvasHorizontalScroll");
        QVERIFY(vertical->isVisible());
        QVERIFY(horizontal->isVisible());
        vertical->setValue(vertical->maximum());
        QCOMPARE(editor().canvasZoom.scrollY(), editor().canvasZoom.maxScrollY());
    }

    // Each image size keeps its zoom while the document is open; a new document fits again.
    void eachImageKeepsItsZoom() {
        IconDocument content;
        content.images.push_back(blankImage(16, 16, 32));
        content.images.push_back(blankImage(48, 48, 32));
        editor().document.replace(std::move(content));
        editor().showCurrentImage();
        editor().refresh();
        const int fitted16 = editor().picContainer.cellPixels();
        QTest::keyClick(window_->windowHandle(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(editor().picContainer.cellPixels(), 1);
        QTest::keyClick(window_->windowHandle(), Qt::Key_PageDown);
        QCOMPARE(editor().state.documentWidth, 48);
        QVERIFY(editor().picContainer.cellPixels() > 1);
        QTest::keyClick(window_->windowHandle(), Qt::Key_PageUp);
        QCOMPARE(editor().picContainer.cellPixels(), 1);
        editor().files.newDocument();
        QCOMPARE(editor().picContainer.cellPixels(), fitted16 * 16 / editor().state.documentWidth);
    }

    // Show Grid turns the lines off and on and is kept in the settings; a cell under six
    // screen pixels shows none either way.
    void showGridIsAChoiceKeptInTheSettings() {
        showBlank(32);
        QVERIFY(editor().picContainer.cellPixels() >= 6);
        QVERIFY(editor().picContainer.gridShown());
        QTest::keyClick(window_->windowHandle(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!editor().picContainer.gridShown());
        QCOMPARE(settings_->readSetting("View", "ShowGrid"), std::string("0"));
        // The colour picker reads the cell's colour where the line would be.
        QCOMPARE(editor().picContainer.getPixel(0, 0), editor().picReal.getPixel(0, 0));
        QTest::keyClick(window_->windowHandle(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(editor().picContainer.gridShown());
        QCOMPARE(settings_->readSetting("View", "ShowGrid"), std::string("1"));
        QTest::keyClick(window_->windowHandle(), Qt::Key_1, Qt::ControlModifier);
        QVERIFY(!editor().picContainer.gridShown());
    }

    // The preview shows a see-through image over the background chosen in View > Preview,
    // doubled where the image leaves it room; both choices are kept in the settings.
    void thePreviewShowsTheChosenBackgroundAndSize() {
        showBlank(48);
        auto* preview = window_->findChild<PreviewView*>();
        QVERIFY(preview);
        const auto shownAt = [&](QPoint imagePixel, int scale) {
            QApplication::processEvents();
            const QImage picture = preview->grab().toImage();
            const QPoint topLeft((preview->width() - 48 * scale) / 2, (preview->height() - 48 * scale) / 2);
            return QColor(picture.pixel(topLeft + imagePixel * scale));
        };
        const struct {
            const char* item;
            const char* setting;
            QColor atOrigin, beside;
        } cases[] = {
            {"mnuPreviewLight", "Light", QColor(242, 242, 242), QColor(242, 242, 242)},
            {"mnuPreviewDark", "Dark", QColor(36, 36, 40), QColor(36, 36, 40)},
            {"mnuPreviewChecker", "Checkerboard", QColor(255, 255, 255), QColor(204, 204, 204)},
            {"mnuPreviewWindow", "Window", preview->palette().window().color(), preview->palette().window().color()},
        };
        for (const auto& c : cases) {
            window_->findChild<QAction*>(c.item)->trigger();
            QCOMPARE(shownAt(QPoint(0, 0), 1), c.atOrigin);
            QCOMPARE(shownAt(QPoint(4, 0), 1), c.beside);
            QCOMPARE(settings_->readSetting("View", "PreviewBackground"), std::string(c.setting));
        }
        window_->findChild<QAction*>("mnuPreviewDark")->trigger();
        QCOMPARE(preview->width(), 65);
        window_->findChild<QAction*>("mnuPreviewDouble")->trigger();
        QCOMPARE(preview->width(), 48 * 2 + 9);
        QCOMPARE(settings_->readSetting("View", "PreviewScale"), std::string("2"));
        // An opaque pixel shows doubled, pixel for pixel.
        editor().picReal.setPixel(10, 10, rgb(255, 0, 0));
        editor().myPaint();
        editor().refresh();
        QCOMPARE(shownAt(QPoint(10, 10), 2), QColor(255, 0, 0));
        QApplication::processEvents();
        const QImage doubled = preview->grab().toImage();
        const QPoint at((preview->width() - 96) / 2 + 21, (preview->height() - 96) / 2 + 21);
        QCOMPARE(QColor(doubled.pixel(at)), QColor(255, 0, 0));
        QCOMPARE(QColor(doubled.pixel(at + QPoint(1, 0))), QColor(36, 36, 40));
        // A 256-pixel image keeps to actual size.
        showBlank(256);
        QCOMPARE(preview->width(), 256 + 9);
        window_->findChild<QAction*>("mnuPreviewDouble")->trigger();
    }

    // Image > Move Up and Move Down change the file's order by one place, each one undo step;
    // at either end they do nothing.
    void movingAnImageChangesTheOrderAndUndoes() {
        IconDocument content;
        for (int side : {16, 32, 48}) content.images.push_back(blankImage(side, side, 32));
        editor().document.replace(std::move(content));
        editor().showCurrentImage();
        editor().undoPush();
        editor().refresh();
        const auto order = [&] {
            QList<int> sides;
            for (const IconImage& image : editor().document.images()) sides << image.width();
            return sides;
        };
        editor().imageCommands.select(1);
        window_->findChild<QAction*>("mnuMoveImageUp")->trigger();
        QCOMPARE(order(), QList<int>({32, 16, 48}));
        QCOMPARE(editor().document.currentImage().width(), 32);
        window_->findChild<QAction*>("mnuMoveImageUp")->trigger();
        QCOMPARE(order(), QList<int>({32, 16, 48}));
        window_->findChild<QAction*>("mnuMoveImageDown")->trigger();
        window_->findChild<QAction*>("mnuMoveImageDown")->trigger();
        QCOMPARE(order(), QList<int>({16, 48, 32}));
        QTest::keyClick(window_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(order(), QList<int>({16, 32, 48}));
        QTest::keyClick(window_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(order(), QList<int>({32, 16, 48}));
    }
};

PIXALON_WINDOW_TEST(ZoomScrollTest)
#include "tst_zoomscroll.moc"
