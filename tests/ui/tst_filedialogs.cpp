// The Save As depth dialog and the hotspot editor driven through real Qt events, headless.
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "TestClassRegistry.h"
#include "../core/support/FakePorts.h"
#include "editor/EditorState.h"
#include "formats/ico/IconWriter.h"
#include "settings/LanguagePack.h"
#include "ui/HotspotEditorWindow.h"
#include "ui/SaveDepthDialogWindow.h"

using namespace pix;
using namespace pix::ui;

namespace {

// Points at the English language pack beside the test executable, so every caption compared below
// is the English text the windows load from it.
std::string englishFile() {
    return languageFilePath(QCoreApplication::applicationDirPath().toStdString(), "English");
}

Bytes fileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `step` once the modal dialog is up; a step that fails leaves it closed.
void whenShown(QDialog& dialog, std::function<void()> step) {
    // The zero-delay timer fires only once exec() has started its modal loop, so the step runs
    // inside that loop; step is captured by copy because this function returns long before the
    // timer fires.
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        QTRY_VERIFY(dialog.isVisible());
        step();
        // A failed QCOMPARE or QVERIFY returns from step alone, so this line still runs and
        // rejects a dialog the step left open, letting exec() return instead of waiting.
        if (dialog.isVisible()) dialog.reject();
    });
}

}  // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

private:
    // Holds every file the tests write; QTemporaryDir removes the folder along with the test
    // object.
    QTemporaryDir folder_;

    // Maps an image pixel to the middle of its magnified cell in the picture widget, clear of the
    // cell's edges; were a cell 8 wide, pixel (3, 5) would map to (3 × 8 + 4, 5 × 8 + 4) = (28,
    // 44).
    QPoint pixelCentre(int x, int y) {
        constexpr int cell = HotspotEditorWindow::kMagnification;
        return {x * cell + cell / 2, y * cell + cell / 2};
    }

    // A 16 x 16 scratch icon, red at its top-left pixel; at 32 bits half see-through red at (2, 2).
    QString writeScratchIcon(int depth = 4) {
        Image image(16, 16, kStartTransparentColor);
        image.set(0, 0, rgb(255, 0, 0));
        // The half see-through pixel is set only at 32 bits, the depth whose test reads alpha.
        if (depth == 32) image.set(2, 2, rgba(255, 0, 0, 128));
        const Bytes bytes = writeIconFile(image, depth, kStartTransparentColor);
        // Every call writes the same name, so a later call replaces the file of an earlier one.
        const QString path = folder_.filePath("temp.ico");
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private slots:
    void depthDialogShowsTheLanguageTexts() {
        SaveDepthDialog model;
        SaveDepthDialogWindow window(model, englishFile(), nullptr);
        whenShown(window, [&] {
            QCOMPARE(window.windowTitle(), QString("Save As"));
            QCOMPARE(window.findChild<QGroupBox*>("Frame1")->title(), QString("Saving Options"));
            QCOMPARE(window.findChild<QRadioButton*>("opt4Bit")->text(), QString("4 Bit - 16 Colors"));
            QCOMPARE(window.findChild<QPushButton*>("cmdCancel")->text(), QString("Cancel"));
            // A fresh model opens the dialog at 8 bits.
            QVERIFY(window.findChild<QRadioButton*>("opt8Bit")->isChecked());
            // Clicking Cancel ends exec(); whenShown then finds the dialog hidden and leaves it
            // alone.
            window.findChild<QPushButton*>("cmdCancel")->click();
        });
        window.exec();
    }

    void depthDialogOkKeepsTheChoiceAndCancelForgetsIt() {
        SaveDepthDialog model;
        SaveDepthDialogWindow window(model, englishFile(), nullptr);
        whenShown(window, [&] {
            QTest::mouseClick(window.findChild<QRadioButton*>("opt4Bit"), Qt::LeftButton);
            QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(window.exec(), int(QDialog::Accepted));
        // OK stores the clicked depth in the model and leaves dialogCancelled false.
        QCOMPARE(model.depth(), 4);
        QVERIFY(!model.dialogCancelled);

        // Shown again it starts at the kept choice; Enter confirms the new one.
        whenShown(window, [&] {
            QVERIFY(window.findChild<QRadioButton*>("opt4Bit")->isChecked());
            window.findChild<QRadioButton*>("opt24Bit")->setChecked(true);
            // Return goes to the Cancel button, yet the check below shows it confirms the 24-bit
            // choice instead of cancelling.
            QTest::keyClick(window.findChild<QPushButton*>("cmdCancel"), Qt::Key_Return);
        });
        window.exec();
        QCOMPARE(model.depth(), 24);

        whenShown(window, [&] {
            window.findChild<QRadioButton*>("opt1Bit")->setChecked(true);
            // Escape rejects the dialog while 1 bit is picked but not confirmed.
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        QVERIFY(model.dialogCancelled);
        // After a cancel the model reads 8, neither the kept 24 nor the unconfirmed 1.
        QCOMPARE(model.depth(), 8);
    }

    void hotspotClickWritesTheCursorAndSetsTheTestPointer() {
        testing::FakeDialogs dialogs;
        const QString target = folder_.filePath("arrow.cur");
        // The last argument is the text shown when OK comes before any pixel has been picked.
        HotspotEditor model(dialogs, target.toStdString(), writeScratchIcon().toStdString(), "Click first");
        std::string error;
        // load must succeed before the window is built; on failure its error text becomes the
        // test's message.
        QVERIFY2(model.load(error), error.c_str());
        HotspotEditorWindow window(model, englishFile(), nullptr);

        whenShown(window, [&] {
            QCOMPARE(window.windowTitle(), QString("Set Cursor Hotspots"));
            QCOMPARE(window.findChild<QLabel*>("Label3")->text(), QString("Hotspot Test Area - Click & Drag"));
            QWidget* picture = window.findChild<QWidget*>("picIco");
            // The picture is 16 magnified cells wide plus one pixel.
            QCOMPARE(picture->width(), 16 * HotspotEditorWindow::kMagnification + 1);

            // OK before a pick only shows "Click first" through the fake dialogs and keeps the
            // window open.
            QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            QCOMPARE(int(dialogs.messages.size()), 1);
            QCOMPARE(QString::fromStdString(dialogs.messages[0].text), QString("Click first"));
            QVERIFY(window.isVisible());

            QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, pixelCentre(2, 2));
            // The second click replaces the first, so the hotspot boxes read 3 and 5.
            QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, pixelCentre(3, 5));
            QCOMPARE(window.findChild<QLineEdit*>("txtX")->text(), QString("3"));
            QCOMPARE(window.findChild<QLineEdit*>("txtY")->text(), QString("5"));

            QWidget* testArea = window.findChild<QWidget*>("picTestArea");
            // The test area now uses the icon as a bitmap cursor whose hotspot is the picked
            // pixel.
            QCOMPARE(testArea->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(testArea->cursor().hotSpot(), QPoint(3, 5));
            QTest::mousePress(testArea, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
            // The move event is built by hand so that it carries the held left button between
            // press and release.
            QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), testArea->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(testArea, &move);
            QTest::mouseRelease(testArea, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
            // The drag leaves one test point, and the area shows blue where the release landed.
            QCOMPARE(int(model.testPoints().size()), 1);
            QCOMPARE(testArea->grab().toImage().pixelColor(30, 40), QColor(0, 0, 255));

            // With a hotspot picked, OK accepts and writes the cursor.
            QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(window.exec(), int(QDialog::Accepted));
        QVERIFY(model.accepted());
        const Bytes cursor = fileBytes(target);
        // In the .cur layout the word at offset 2 is the type, 2 for a cursor; offsets 10 and 12
        // are the first entry's hotspot x and y.
        QCOMPARE(readU16(cursor, 2), 2u);
        QCOMPARE(readU16(cursor, 10), 3u);
        QCOMPARE(readU16(cursor, 12), 5u);
    }

    // A 32-bit cursor shows over a checkerboard and tries as an ARGB pointer, alpha and all.
    void hotspotShowsAndTriesA32BitCursorWithItsAlpha() {
        testing::FakeDialogs dialogs;
        const QString target = folder_.filePath("soft.cur");
        HotspotEditor model(dialogs, target.toStdString(), writeScratchIcon(32).toStdString(), "Click first");
        std::string error;
        QVERIFY2(model.load(error), error.c_str());
        HotspotEditorWindow window(model, englishFile(), nullptr);

        whenShown(window, [&] {
            QWidget* picture = window.findChild<QWidget*>("picIco");
            const QImage shown = picture->grab().toImage();
            constexpr int cell = HotspotEditorWindow::kMagnification;
            // Reads the shown pixel at offset (dx, dy) inside the magnified cell of image pixel
            // (x, y).
            const auto at = [&](int x, int y, int dx, int dy) {
                return shown.pixelColor(x * cell + dx, y * cell + dy);
            };
            // See-through: the checkerboard's light and dark squares; half see-through red over each.
            QCOMPARE(at(1, 1, 2, 2), QColor(255, 255, 255));
            // Offsets 2 and 6 in one transparent cell fall on different checkerboard squares,
            // light at 255 and dark at 204.
            QCOMPARE(at(1, 1, 6, 2), QColor(204, 204, 204));
            QCOMPARE(at(2, 2, 2, 2).red(), 255);
            // Red at alpha 128 over the light square gives green 255 × 127 / 255 = 127; the
            // tolerance of 1 absorbs rounding.
            QVERIFY(qAbs(at(2, 2, 2, 2).green() - 127) <= 1);
            // Over the dark square green is 204 × 127 / 255 ≈ 101.6, so 102.
            QVERIFY(qAbs(at(2, 2, 6, 2).green() - 102) <= 1);
            // The opaque corner shows unblended.
            QCOMPARE(at(0, 0, 2, 2), QColor(255, 0, 0));

            QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, pixelCentre(2, 2));
            const QCursor pointer = window.findChild<QWidget*>("picTestArea")->cursor();
            QCOMPARE(pointer.hotSpot(), QPoint(2, 2));
            // Converted to ARGB32 so pixel() returns unpremultiplied values that compare directly
            // with qRgba.
            const QImage image = pointer.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            // The pointer keeps the pixel's alpha of 128, the transparent colour at (1, 1) becomes
            // fully see-through and the corner stays opaque.
            QCOMPARE(image.pixel(2, 2), qRgba(255, 0, 0, 128));
            QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
            QCOMPARE(image.pixel(0, 0), qRgba(255, 0, 0, 255));
        });
        // Nothing in the step closes the window, so whenShown rejects it afterwards.
        window.exec();
    }

    void hotspotCancelKeepsTheClickedFile() {
        testing::FakeDialogs dialogs;
        const QString target = folder_.filePath("cancelled.cur");
        HotspotEditor model(dialogs, target.toStdString(), writeScratchIcon().toStdString(), "Click first");
        std::string error;
        QVERIFY(model.load(error));
        HotspotEditorWindow window(model, englishFile(), nullptr);
        whenShown(window, [&] {
            // A pixel is picked first, so there is a hotspot when Cancel is clicked.
            QTest::mouseClick(window.findChild<QWidget*>("picIco"), Qt::LeftButton, Qt::NoModifier, pixelCentre(1, 1));
            window.findChild<QPushButton*>("cmdCancel")->click();
        });
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        QVERIFY(model.dialogCancelled);
        QVERIFY(!model.accepted());
        // Cancel rejects and leaves the model unaccepted, but the target file stays on disk.
        QVERIFY(QFile::exists(target));
    }
};

PIXALON_WINDOW_TEST(FileDialogsTest)
#include "tst_filedialogs.moc"
