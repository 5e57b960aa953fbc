// The large-picture import and the icon size dialog, driven through the main window with
// real Qt events, headless.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "ui/IconSizeDialogWindow.h"
#include "ui/LargePictureImportWindow.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

namespace {

// Runs `step` on the modal window of type T as soon as it is up, polling from whatever
// event loop runs then; a step that leaves the window open closes it, so a failure never
// hangs the test. A loaded machine may take seconds to bring a window up the first time.
template <class T>
void whenModal(std::function<void(T&)> step) {
    // The timer and clock live on the heap because they outlive this call; the poll watches no
    // window object, since the window does not exist yet when it is armed.
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, step] {
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // Keeps polling until a T is the active modal widget, giving up after 30 seconds.
        if (!window && waited->elapsed() < 30000) return;
        // Stopped before step runs so that a modal loop the step opens, such as a message box,
        // cannot fire this poll again; the timer is freed later from the event loop, the clock at
        // once.
        poll->stop();
        poll->deleteLater();
        delete waited;
        // On timeout nothing runs, and the test's own checks after the call then fail.
        if (!window) return;
        step(*window);
        // Rejecting a window the step left open returns control to the code that opened it.
        if (window->isVisible()) window->reject();
    });
    poll->start(10);
}

// Must be armed before the action that opens the box; it stores the box's text in *text, which
// must outlive the box, then accepts it.
void closeMessageBox(QString* text) {
    whenModal<QMessageBox>([text](QMessageBox& box) {
        *text = box.text();
        box.accept();
    });
}

// Press, a hand-built move carrying the held left button, then release: one drag as the widget
// sees it.
void dragOver(QWidget* picture, QPoint from, QPoint to) {
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, picture->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace

class ImportWindowsTest : public MainWindowHarness {
    Q_OBJECT

private:
    // A 600 x 400 picture, left half red and right half blue: larger than any icon image.
    QString writePhoto() {
        // Column 300 is the boundary: columns 0 to 299 red, 300 to 599 blue.
        QImage photo(600, 400, QImage::Format_RGB32);
        photo.fill(Qt::red);
        for (int y = 0; y < 400; ++y)
            for (int x = 300; x < 600; ++x) photo.setPixel(x, y, qRgb(0, 0, 255));
        const QString path = folder_.filePath("photo.png");
        photo.save(path);
        return path;
    }

    // The import window comes up modally inside openFile, so a whenModal must be armed before this
    // call.
    void openPhoto() { editor().files.openFile(writePhoto().toStdString()); }

private slots:
    void init() {
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void aDraggedRegionImportsWithAspectRatio() {
        QString message;
        // Armed here, the step runs once openPhoto brings the window up.
        whenModal<LargePictureImportWindow>([&message](LargePictureImportWindow& import) {
            QCOMPARE(import.windowTitle(), QString("Click and Drag to Select area- Doubl Click to select all"));
            auto* label1 = import.findChild<QLabel*>("Label1");
            QCOMPARE(label1->text(),
                     QString("Image is larger than 256X256 pixels. Click and Drag to Select area to import."));
            // Import before any region explains what to do and keeps the window open.
            closeMessageBox(&message);
            QTest::mouseClick(import.findChild<QPushButton*>("Command1"), Qt::LeftButton);
            QVERIFY(import.isVisible());

            QWidget* picture = import.findChild<QWidget*>("picInner");
            // The picture widget shows the photo at its own 600 × 400, so widget points are photo
            // pixels.
            QCOMPARE(picture->size(), QSize(600, 400));
            // The drag from (250, 150) to (350, 50) spans a 100 × 100 region starting at column
            // 250, so the photo's boundary at column 300 falls at column 50 of the region.
            dragOver(picture, QPoint(250, 150), QPoint(350, 50));  // up and to the right
            QTest::mouseClick(import.findChild<QRadioButton*>("OptRatio"), Qt::LeftButton);
            QTest::mouseClick(import.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        openPhoto();
        QCOMPARE(message, QString::fromStdString(editor().message(34)));
        // A region smaller than the largest image comes at its own size: red left of column
        // 50, blue right of it.
        QCOMPARE(editor().state.documentWidth, 100);
        QCOMPARE(editor().state.documentHeight, 100);
        QCOMPARE(editor().picReal.getPixel(0, 99), rgb(255, 0, 0));
        QCOMPARE(editor().picReal.getPixel(49, 0), rgb(255, 0, 0));
        QCOMPARE(editor().picReal.getPixel(50, 0), rgb(0, 0, 255));
        // The imported document takes the photo's name with .ico.
        QCOMPARE(shownTitle(), QString("photo.ico - Pixalon"));
    }

    void aSixMegapixelByFourPhotoImportsWhole() {
        // 6000 x 4000 as a camera writes it: a JPEG, well inside the limit.
        QImage photo(6000, 4000, QImage::Format_RGB32);
        photo.fill(Qt::red);
        // Filling each scanline's right half directly avoids 3000 × 4000 = 12 million setPixel
        // calls.
        for (int y = 0; y < 4000; ++y) std::fill_n(reinterpret_cast<QRgb*>(photo.scanLine(y)) + 3000, 3000, qRgb(0, 0, 255));
        const QString path = folder_.filePath("camera.jpg");
        QVERIFY(photo.save(path, "jpeg", 90));
        // Releases the large image before the import runs.
        photo = QImage();
        whenModal<LargePictureImportWindow>([](LargePictureImportWindow& import) {
            // A double-click selects the whole picture.
            QTest::mouseDClick(import.findChild<QWidget*>("picInner"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            QTest::mouseClick(import.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        editor().files.openFile(path.toStdString());
        QCOMPARE(editor().state.documentWidth, 256);
        // JPEG compression and scaling shift colours, so red and blue are checked within 16 of the
        // ideal.
        const auto near = [](Color c, Color expected) {
            return std::abs(redOf(c) - redOf(expected)) < 16 && std::abs(blueOf(c) - blueOf(expected)) < 16;
        };
        QVERIFY(near(editor().picReal.getPixel(0, 0), rgb(255, 0, 0)));
        // The bottom-right pixel lies in the blue half.
        QVERIFY(near(editor().picReal.getPixel(255, 255), rgb(0, 0, 255)));
        QCOMPARE(shownTitle(), QString("camera.ico - Pixalon"));
    }

    // A PNG with soft pixels: the window shows them over the transparent colour and the
    // import brings them into a 32-bit image with their alpha.
    void aPictureWithAlphaImportsWithIt() {
        QImage photo(600, 400, QImage::Format_ARGB32);
        photo.fill(qRgba(255, 0, 0, 128));
        for (int y = 0; y < 400; ++y)
            for (int x = 300; x < 600; ++x) photo.setPixel(x, y, qRgb(0, 0, 255));
        const QString path = folder_.filePath("soft.png");
        QVERIFY(photo.save(path));
        // Red at alpha 128 over 197: red 255 × 128 / 255 + 197 × 127 / 255 ≈ 128 + 98.1 = 226;
        // green and blue 197 × 127 / 255 ≈ 98.
        const auto halfWay = [](QColor c) {
            // Red at alpha 128 over (197, 197, 197).
            return std::abs(c.red() - 226) <= 1 && std::abs(c.green() - 98) <= 1 && std::abs(c.blue() - 98) <= 1;
        };
        whenModal<LargePictureImportWindow>([&](LargePictureImportWindow& import) {
            QWidget* picture = import.findChild<QWidget*>("picInner");
            // The window shows the soft red blended over the transparent colour.
            QVERIFY(halfWay(picture->grab().toImage().pixelColor(10, 10)));
            QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            // The picFill preview shows the same blend once the whole picture is selected.
            const QImage fill = import.findChild<QWidget*>("picFill")->grab().toImage();
            QVERIFY(halfWay(fill.pixelColor(4, 4)));
            QTest::mouseClick(import.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        editor().files.openFile(path.toStdString());
        // The import makes a 32-bit image that keeps alpha 128 at the top-left and opaque blue at
        // the bottom-right.
        QCOMPARE(editor().document.currentImage().depth(), 32);
        QCOMPARE(editor().picReal.getPixel(0, 0), rgba(255, 0, 0, 128));
        QCOMPARE(editor().picReal.getPixel(255, 255), rgb(0, 0, 255));
    }

    void doubleClickTakesTheWholePictureAndCancelChangesNothing() {
        whenModal<LargePictureImportWindow>([](LargePictureImportWindow& import) {
            QWidget* picture = import.findChild<QWidget*>("picInner");
            QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            QTest::mouseClick(import.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        openPhoto();
        // The whole 600 × 400 picture comes in as 256 × 256.
        QCOMPARE(editor().state.documentWidth, 256);
        QCOMPARE(editor().state.documentHeight, 256);
        QCOMPARE(editor().picReal.getPixel(0, 0), rgb(255, 0, 0));
        QCOMPARE(editor().picReal.getPixel(255, 255), rgb(0, 0, 255));

        // The image after the first import, compared with what each cancelled import leaves.
        const Image before = editor().picReal.snapshot();
        // First the Command2 button, then closing the window; both must leave the image unchanged.
        for (const bool closeBox : {false, true}) {
            whenModal<LargePictureImportWindow>([closeBox](LargePictureImportWindow& import) {
                QTest::mouseDClick(import.findChild<QWidget*>("picInner"), Qt::LeftButton, Qt::NoModifier,
                                   QPoint(10, 10));
                if (closeBox) import.close();
                else QTest::mouseClick(import.findChild<QPushButton*>("Command2"), Qt::LeftButton);
            });
            editor().files.openFile(writePhoto().toStdString());
            QCOMPARE(editor().picReal.snapshot(), before);
        }
    }

    void ctrlIOpensTheSizeDialogWhichKeepsItsChoice() {
        whenModal<IconSizeDialogWindow>([](IconSizeDialogWindow& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("Icon Size"));
            // The dialog opens at the current size of 32.
            QCOMPARE(dialog.getVariable("_root.iconSize"), std::string("32"));
            // optSize_3 picks 48, which sets the document to 48 × 48 with cells 7 wide.
            QTest::mouseClick(dialog.findChild<QRadioButton*>("optSize_3"), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QTest::keyClick(window_.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(editor().state.documentWidth, 48);
        QCOMPARE(editor().state.cellWidth, 7);

        // A refused custom size keeps the dialog open until the width is mended.
        QString message;
        whenModal<IconSizeDialogWindow>([&message](IconSizeDialogWindow& dialog) {
            QCOMPARE(dialog.getVariable("_root.iconSize"), std::string("48"));
            // optSize_5 is the custom size, which enables the width and height boxes.
            QTest::mouseClick(dialog.findChild<QRadioButton*>("optSize_5"), Qt::LeftButton);
            auto* width = dialog.findChild<QLineEdit*>("txtWidth");
            auto* height = dialog.findChild<QLineEdit*>("txtHeight");
            width->setText("18");
            height->setText("20");
            closeMessageBox(&message);
            // 18 × 20 is refused with message 37 and the dialog stays open; width 16 is then
            // accepted.
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            width->setText("16");
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        // The toolbar's size button reaches the same dialog through fsCommand.
        window_->editor().fsCommand("ID-FS-iconSizeBtn", "");
        QCOMPARE(message, QString::fromStdString(editor().message(37)));
        QCOMPARE(editor().state.documentWidth, 16);
        QCOMPARE(editor().state.documentHeight, 20);

        Toolbar& toolbar = window_->toolbar();
        bool cancelled = false;
        whenModal<IconSizeDialogWindow>([&toolbar, &cancelled](IconSizeDialogWindow& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>("txtWidth")->text(), QString("16"));
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Cancel hides the toolbar's state until the main window is active again.
            QCOMPARE(toolbar.getVariable("_root.hideall"), std::string("2"));
            cancelled = true;
        });
        // The shortcut is sent only once the main window is active again.
        QVERIFY(activateMainWindow());
        QTest::keyClick(window_.get(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(cancelled);
        QCOMPARE(editor().state.documentWidth, 16);
        // Undo goes straight back to 48, before the 16 × 20 custom size.
        editor().undo();
        QCOMPARE(editor().state.documentWidth, 48);
    }

    void theSizeDialogOpensAtTheDocumentsSizeAndGoesAtExit() {
        // Sets 16 × 20 directly, without the dialog.
        editor().iconSizeDialog.doOK(16, 20);
        const struct {
            const char* option;
            const char* width;
            const char* height;
            bool customEnabled;
        } expected[] = {{"optSize_5", "16", "20", true}, {"optSize_2", "32", "32", false}};
        for (const auto& e : expected) {
            bool shown = false;
            whenModal<IconSizeDialogWindow>([&e, &shown](IconSizeDialogWindow& dialog) {
                QVERIFY(dialog.findChild<QRadioButton*>(e.option)->isChecked());
                auto* width = dialog.findChild<QLineEdit*>("txtWidth");
                QCOMPARE(width->text(), QString(e.width));
                QCOMPARE(dialog.findChild<QLineEdit*>("txtHeight")->text(), QString(e.height));
                QCOMPARE(width->isEnabled(), e.customEnabled);
                shown = true;
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            QVERIFY(activateMainWindow());
            QTest::keyClick(window_.get(), Qt::Key_I, Qt::ControlModifier);
            QVERIFY(shown);
            // The next showing follows the document back to its first size.
            editor().undo();
        }

        // Marked saved so closing raises no save prompt.
        editor().document.history().markSaved();
        Toolbar& toolbar = window_->toolbar();
        QVERIFY(window_->close());
        // After the window closes, the toolbar's hideall reads "true".
        QCOMPARE(toolbar.getVariable("_root.hideall"), std::string("true"));
    }
};

PIXALON_WINDOW_TEST(ImportWindowsTest)
#include "tst_importwindows.moc"
