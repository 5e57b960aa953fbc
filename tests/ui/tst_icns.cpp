// macOS icons through the real main window, headless: an .icns of images up to 1024 opened
// whole, the strip keeping large images to its width, and Export Icon Set from the File menu.
#include <QtTest>

#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "formats/icns/IcnsFile.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "ui/ImageStrip.h"
#include "ui/MainWindow.h"
#include "ui/QtPictureDecoder.h"
#include "ui/QtPictureEncoder.h"

using namespace pix;
using namespace pix::ui;

// Each test gets a fresh main window from init and loses it in cleanup; folder_ and window_ come
// from MainWindowHarness.
class IcnsWindowTest : public MainWindowHarness {
    Q_OBJECT

private:
    // Square images of 16, 256 and 1024, each one colour, half see-through at the corner.
    QString writeIcns() {
        IconDocument document;
        for (const auto& [side, colour] : {std::pair{16, Rgba{255, 0, 0, 255}}, std::pair{256, Rgba{0, 255, 0, 255}},
                                           std::pair{1024, Rgba{0, 0, 255, 255}}}) {
            RgbaImage pixels(side, side, colour);
            // The alpha of 128 at (0, 0) lets the tests tell whether an image came through with
            // its own pixels.
            pixels.at(0, 0) = {colour.r, colour.g, colour.b, 128};
            // Each image is stored as 32-bit PNG, encoded by encoder_ when the file is written.
            document.images.emplace_back(std::move(pixels), 32, IconStorage::Png);
        }
        std::string error;
        const auto written = writeIcnsDocument(document, &encoder_, error);
        const QString path = folder_.filePath("app.icns");
        QFile file(path);
        // An empty path tells the caller the document could not be written or the file not opened.
        if (!written || !file.open(QIODevice::WriteOnly)) return {};
        file.write(reinterpret_cast<const char*>(written->bytes.data()), static_cast<qint64>(written->bytes.size()));
        return path;
    }

    QtPictureEncoder encoder_;

private slots:
    void init() {
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void anIcnsOpensWholeWithItsLargeImagesShrunkInTheStrip() {
        const QString path = writeIcns();
        QVERIFY(!path.isEmpty());
        window_->editor().files.openFile(path.toStdString());
        const Editor& editor = window_->editor();
        QCOMPARE(editor.document.imageCount(), 3);
        QCOMPARE(editor.document.images()[2].width(), 1024);
        QCOMPARE(editor.document.images()[2].pixels().at(0, 0), (Rgba{0, 0, 255, 128}));
        QCOMPARE(shownTitle(), QString("app.icns - Pixalon"));
        // Lets the strip lay out before its geometry is read.
        QCoreApplication::processEvents();
        auto* strip = window_->findChild<ImageStrip*>("ImageStrip");
        QVERIFY(strip);
        // The 256 and the 1024 take the same room: the strip stays as wide as for an .ico.
        QCOMPARE(strip->itemRect(2).height(), strip->itemRect(1).height());
        QVERIFY(strip->width() < 300);
        // A click edits the 1024 image.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(2).center());
        // Selecting item 2 makes it current and sets the editing size to 1024.
        QCOMPARE(editor.document.currentIndex(), 2);
        QCOMPARE(editor.state.documentWidth, 1024);
    }

    void exportIconSetWritesTheFilesItLists() {
        const QString path = writeIcns();
        window_->editor().files.openFile(path.toStdString());
        QStringList listed;
        QString said;
        // trigger() at the end runs the Export Icon Set dialog in its own modal loop, so this
        // timer reaches into that loop and waits until the active modal widget is frmIconSet.
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = nullptr;
            QTRY_VERIFY((dialog = QApplication::activeModalWidget()) && dialog->objectName() == "frmIconSet");
            auto* name = dialog->findChild<QLineEdit*>("txtName");
            QCOMPARE(name->text(), QString("app"));
            // The name starts as the document's base name, app; typing x makes the set appx.
            QTest::keyClicks(name, "x");
            // The list is read before Export is clicked.
            listed = dialog->findChild<QPlainTextEdit*>("lstFiles")->toPlainText().split('\n');
            // Queued before the Export click, this timer catches the message box that export opens
            // modally, records its text and accepts it.
            QTimer::singleShot(0, this, [&] {
                QMessageBox* box = nullptr;
                QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
                said = box->text();
                box->accept();
            });
            dialog->findChild<QPushButton*>("cmdExport")->click();
        });
        // Returns only after both modal windows have closed, so listed and said are filled by
        // then.
        window_->menuBar()->findChild<QMenu*>("mnuFile")->findChild<QAction*>("mnuExportIconSet")->trigger();

        QCOMPARE(listed.size(), 16);
        // Each line names a file, then after two spaces the sizes it holds.
        QCOMPARE(listed.front(), QString("appx.ico  (16, 20, 24, 32, 40, 48, 64, 256)"));
        QCOMPARE(said, QString("16 files were written to %1.").arg(folder_.filePath("icons")));
        for (const QString& line : listed) {
            // The part before "  (" is the file name, looked up in the icons folder.
            const QString file = folder_.filePath("icons/" + line.section("  (", 0, 0));
            QVERIFY2(QFile::exists(file), qPrintable(file));
        }
        // The .icns of the set holds the document's own 1024 and 256, the others made from the 1024.
        QFile icns(folder_.filePath("icons/appx.icns"));
        QVERIFY(icns.open(QIODevice::ReadOnly));
        const QByteArray raw = icns.readAll();
        std::string error;
        const QtPictureDecoder decoder;
        const auto read = readIcnsDocument(std::make_shared<const Bytes>(raw.begin(), raw.end()), &decoder, error);
        QVERIFY2(read, error.c_str());
        // The written .icns holds 10 images; index 0 carries the 16's red corner, index 5 the
        // 256's green and the last the 1024's blue.
        QCOMPARE(read->document.images.size(), std::size_t{10});
        QCOMPARE(read->document.images.back().pixels().at(0, 0), (Rgba{0, 0, 255, 128}));
        QCOMPARE(read->document.images[5].pixels().at(0, 0), (Rgba{0, 255, 0, 128}));
        QCOMPARE(read->document.images[0].pixels().at(0, 0), (Rgba{255, 0, 0, 128}));
        // Exporting leaves the document unmodified.
        QVERIFY(!window_->editor().modified());
    }
};

PIXALON_WINDOW_TEST(IcnsWindowTest)
#include "tst_icns.moc"
