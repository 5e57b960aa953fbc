// Icon extraction through the real main window, headless: the File menu's shortcut and
// its file dialog, drops, and the desktop's icons for file types.
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMimeData>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "../core/support/PeFixture.h"
#include "editor/EditorState.h"
#include "formats/picture/OpenedPicture.h"
#include "ui/ImageStrip.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/QtFileTypeIcons.h"

using namespace pix;
using namespace pix::ui;

class ExtractionTest : public MainWindowHarness {
    Q_OBJECT

private:

    // Returns an empty string if the file cannot be opened; how much of the data was written is
    // not checked.
    QString write(const QString& name, const Bytes& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    // A program whose icon is red at 32 x 32, transparent at (0, 0), then blue at 16 x 16.
    QString writeProgram(const QString& name) {
        // Pixel (0, 0) of the red art is set to kStartTransparentColor, which the extracted image
        // must keep at 584.
        Image art(32, 32, kRed);
        art.set(0, 0, kStartTransparentColor);
        const auto program = testing::programWithIcons({{testing::iconImage(2, art, 24, kStartTransparentColor),
                                                         testing::iconImage(1, Image(16, 16, kBlue), 4, kStartTransparentColor)}});
        return write(name, program.bytes);
    }

    // Sends the enter event, then the drop, straight to the window, both carrying the same
    // stack-held mime data, as a real drag would deliver them.
    void drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &dropped);
    }

private slots:
    void init() {
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void ctrlEExtractsTheProgramChosenInTheDialog() {
        const QString program = writeProgram("notepad");
        QString title;
        QStringList filters;
        // Fires once the modal file dialog's own event loop runs inside keyClick. QTRY_VERIFY
        // waits for the dialog, the title and filters are recorded, then the program is chosen and
        // the dialog accepted.
        QTimer::singleShot(0, this, [&] {
            QFileDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->selectFile(program);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);

        QCOMPARE(title, QString("Pixalon"));
        // The single pattern comes out as "*" so that "notepad", which has no extension, is
        // listed; see 627.
        QCOMPARE(filters, QStringList{"All Files (*)"});
        const Editor& editor = window_->editor();
        // The 32-pixel image is the one shown first.
        QCOMPARE(editor.state.documentWidth, 32);
        QCOMPARE(editor.picReal.getPixel(0, 0), kStartTransparentColor);
        QCOMPARE(editor.picReal.getPixel(31, 31), kRed);
        // The program's name gets .ico in the title, while the recent-files item keeps the
        // program's own path.
        QCOMPARE(shownTitle(), QString("notepad.ico - Pixalon"));
        auto* recent = window_->findChild<QAction*>("mnuRecentFiles_0");
        QVERIFY(recent);
        QCOMPARE(recent->text(), program);

        // The whole group came: the strip lists both images and Page Down edits the second.
        auto* strip = window_->findChild<ImageStrip*>("ImageStrip");
        QVERIFY(strip);
        QCOMPARE(editor.document.imageCount(), 2);
        QVERIFY(strip->itemRect(1).isValid());
        // The window must be active for the Page Down key event to reach it.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_PageDown);
        QCOMPARE(editor.document.currentIndex(), 1);
        // The second image is the 16 x 16 blue one, kept at depth 4.
        QCOMPARE(editor.state.documentWidth, 16);
        QCOMPARE(editor.picReal.getPixel(3, 3), kBlue);
        QCOMPARE(editor.document.currentImage().depth(), 4);
        // Clicking the first strip item goes back to index 0 and its red pixels.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(0).center());
        QCOMPARE(editor.document.currentIndex(), 0);
        QCOMPARE(editor.picReal.getPixel(31, 31), kRed);
    }

    void droppedProgramOrOtherFileShowsItsIcon() {
        drop(writeProgram("tool.exe"));
        QCOMPARE(window_->editor().picReal.getPixel(31, 31), kRed);
        QCOMPARE(shownTitle(), QString("tool.ico - Pixalon"));

        const QString notes = write("notes.txt", Bytes{'h', 'i', '\n'});
        // The file-type icon is fetched directly so it can be compared with what the drop shows.
        const auto typeIcon = QtFileTypeIcons().iconFor(notes.toStdString(), 32);
        // The theme the set-up installs has an icon for plain text.
        if (QDir("/usr/share/icons/Adwaita").exists()) {
            QVERIFY(typeIcon);
            // Fewer than 32 × 32 kNoColor pixels means the icon has some content.
            QVERIFY(std::count(typeIcon->pixels.begin(), typeIcon->pixels.end(), kNoColor) < 32 * 32);
        }
        drop(notes);
        // The expected canvas is the type icon placed into a 32 x 32 document with the start
        // transparent colour.
        const Image expected = documentImage(typeIcon.value_or(Image()), 32, 32, kStartTransparentColor);
        QVERIFY(window_->editor().picReal.drawing() == expected);
        QCOMPARE(shownTitle(), QString("notes.ico - Pixalon"));
    }

    void everyFilePatternMatchesNamesWithoutExtension() {
        // "*.*" becomes "*" so names without an extension match, and the ";" separators become
        // spaces in Qt's filter form.
        QCOMPARE(qtNameFilters("All Files (*.*)|*.*"), QStringList{"All Files (*)"});
        QCOMPARE(qtNameFilters("Icons (*.ico;*.cur)|*.ico;*.cur"), QStringList{"Icons (*.ico *.cur)"});
    }
};

PIXALON_WINDOW_TEST(ExtractionTest)
#include "tst_extraction.moc"
