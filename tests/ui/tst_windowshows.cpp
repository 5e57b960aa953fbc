// What the main window shows and asks: the strip follows the current image, the colour
// dialog starts at the well, a failed open changes nothing, the unsaved-changes mark,
// About in the Help menu, the filters in the Effects menu and read-outs a person can name.
#include <QtTest>

#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "formats/pointer/CursorConversion.h"
#include "settings/ProgramVersion.h"
#include "ui/ColorWell.h"
#include "ui/ImageStrip.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

// Same harness as the input tests, but init already opens the window. Keys here go straight to the
// main window widget, not through its window handle.
class WindowShowsTest : public MainWindowHarness {
    Q_OBJECT

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window_.get(), k, modifiers); }

    QAction* action(const char* name) { return window_->findChild<QAction*>(name); }

    // Runs `onModal` on the next modal window, then closes it.
    void whenModal(std::function<void(QWidget*)> onModal) {
        // The modal opens inside the action that triggers it, so this must be called before that
        // action. The timer polls every 10 ms from within the modal's loop.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, onModal] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            poll->deleteLater();
            onModal(modal);
            // Dialogs are rejected after onModal runs, so nothing they would apply takes effect. A
            // modal window that is not a dialog is left open.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        poll->start(10);
    }

private slots:
    void init() {
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void theStripScrollsToTheImageTheCanvasEdits() {
        IconDocument content;
        // Ten images whose sizes cycle through 48, 56 and 64 pixels by i % 3, enough to overflow
        // the strip's viewport.
        for (int i = 0; i < 10; ++i) content.images.push_back(blankImage(48 + 8 * (i % 3), 48 + 8 * (i % 3), 32));
        editor().document.replace(std::move(content));
        editor().showCurrentImage();
        editor().refresh();
        auto* area = window_->findChild<QScrollArea*>("ImageStripArea");
        auto* strip = qobject_cast<ImageStrip*>(area->widget());
        QVERIFY(strip);
        QVERIFY2(strip->height() > area->viewport()->height(), "the ten images do not fit at once");
        const auto shownWhole = [&](int index) {
            // itemRect is in strip coordinates. Adding the strip's position, which turns negative
            // as it scrolls, gives viewport coordinates.
            const QRect item = strip->itemRect(index).translated(strip->pos());
            return area->viewport()->rect().contains(item);
        };
        for (int index = 1; index < 10; ++index) {
            key(Qt::Key_PageDown);
            QCOMPARE(editor().document.currentIndex(), index);
            QVERIFY2(shownWhole(index), qPrintable(QString("image %1").arg(index + 1)));
        }
        // Nine PageUps, for index 8 down to 0, step back from the tenth image to the first.
        for (int index = 8; index >= 0; --index) key(Qt::Key_PageUp);
        QVERIFY(shownWhole(0));
        // Scrolled by the user, it stays while the image is the same.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        editor().refresh();
        QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    }

    void theColourDialogStartsAtTheWellsColourAndAlpha() {
        // An alpha of 90 checks that the dialog starts with the well's transparency and not just
        // its RGB.
        editor().model.leftColor = rgba(10, 120, 230, 90);
        editor().refresh();
        QColor started;
        whenModal([&started](QWidget* modal) {
            if (auto* dialog = qobject_cast<QColorDialog*>(modal)) started = dialog->currentColor();
        });
        ColorWell* left = nullptr;
        for (ColorWell* well : window_->findChildren<ColorWell*>())
            if (well->accessibleName() == "Left button colour") left = well;
        QVERIFY(left);
        QTest::mouseClick(left, Qt::LeftButton);
        QCOMPARE(started, QColor(10, 120, 230, 90));
        // whenModal rejects the dialog, so the well keeps its colour.
        QCOMPARE(editor().model.leftColor, rgba(10, 120, 230, 90));
    }

    void aFailedOpenLeavesTheDocumentAndItsTitle() {
        editor().model.leftColor = rgb(255, 0, 0);
        click(3, 3);
        const QString title = shownTitle();
        // A name without an extension, an unusual name and a .jpeg name, all holding text that is
        // not a picture.
        for (const char* name : {"abcdefghij", "wait", "broken.jpeg"}) {
            const QString path = folder_.filePath(name);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
            file.close();
            QString told;
            whenModal([&told](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) told = box->text();
            });
            // The open must report through a message box and leave the title, the painted pixel
            // and the unsaved mark as they were.
            editor().files.openFile(path.toStdString());
            QVERIFY2(!told.isEmpty(), name);
            QCOMPARE(shownTitle(), title);
            QCOMPARE(editor().picReal.getPixel(3, 3), rgb(255, 0, 0));
            QVERIFY(editor().modified());
        }
    }

    void aStartWithAFileThatCannotOpenKeepsTheBlankDocumentsTitle() {
        const QString path = folder_.filePath("never-written-abcdefghij");
        window_.reset();
        // An empty handler still closes any message box the failed start shows, so startWindow can
        // return.
        whenModal([](QWidget*) {});
        QVERIFY(startWindow(QCoreApplication::applicationDirPath(), path.toStdString()));
        QCOMPARE(shownTitle(), QString("Pixalon"));
        // The unopened path must not become the document's path, or a later save would write to
        // it.
        QVERIFY(editor().state.currentPath.find("never") == std::string::npos);
    }

    void theTitleMarksUnsavedChanges() {
        QVERIFY(!shownTitle().contains('*'));
        click(2, 2);
        QVERIFY(window_->isWindowModified());
        QCOMPARE(shownTitle(), QString("Pixalon*"));
        // With a path set, Ctrl+S saves without asking for a name and clears the mark.
        editor().state.currentPath = folder_.filePath("marked.bmp").toStdString();
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window_->isWindowModified());
        QCOMPARE(shownTitle(), QString("Pixalon"));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownTitle(), QString("Pixalon*"));
        // The mark goes after the file name even when the title itself contains a literal "[*]".
        editor().setTitle("a [*] b.ico - Pixalon");
        editor().refresh();
        QCOMPARE(shownTitle(), QString("a [*] b.ico* - Pixalon"));
    }

    void aboutIsInTheHelpMenuShowsTheOneVersionAndClosesWithEscOrEnter() {
        QAction* about = action("mnuAbout");
        QVERIFY(about);
        QVERIFY(window_->findChild<QMenu*>("mnuHelp")->actions().contains(about));
        QCOMPARE(about->text(), QString("&About Pixalon"));
        // Each of the three keys must close the panel, so the panel is opened again for each one.
        for (const Qt::Key closer : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            about->trigger();
            QVERIFY(window_->toolbar().aboutPanel()->isVisible());
            QVERIFY(!canvas()->isVisible());
            QStringList texts;
            for (QLabel* label : window_->toolbar().aboutPanel()->findChildren<QLabel*>()) texts << label->text();
            QVERIFY2(texts.contains("Version " + QString::fromStdString(versionNumber())), qPrintable(texts.join(", ")));
            // The version shown is the three version macros joined with dots.
            QCOMPARE(QString::fromStdString(versionNumber()), QString("%1.%2.%3")
                                                                 .arg(PIXALON_VERSION_MAJOR)
                                                                 .arg(PIXALON_VERSION_MINOR)
                                                                 .arg(PIXALON_VERSION_PATCH));
            key(closer);
            QVERIFY(canvas()->isVisible());
            QVERIFY(!window_->toolbar().aboutPanel()->isVisible());
        }
        // Esc without the panel still cancels a selection.
        key(Qt::Key_I);
        drag(cellCentre(1, 1), cellCentre(3, 3));
        QVERIFY(editor().selectionCommands.selectionShown());
        key(Qt::Key_Escape);
        QVERIFY(!editor().selectionCommands.selectionShown());
    }

    void theEffectsMenuHoldsTheFiltersWithTheirKeys() {
        auto* effects = window_->findChild<QMenu*>("nmuEffects");
        const struct {
            const char* name;
            const char* text;
        } items[] = {{"mnuBlur", "&Blur\tB"},
                     {"mnuSharpen", "&Sharpen\tH"},
                     {"mnuGreyLevels", "&Grey Levels\tY"},
                     {"mnuInverse", "&Inverse\tS"},
                     {"mnuHorz", "Flip &Horizontally"}};
        for (const auto& item : items) {
            QAction* entry = action(item.name);
            QVERIFY2(entry && effects->actions().contains(entry), item.name);
            QCOMPARE(entry->text(), QString(item.text));
        }
        editor().model.leftColor = rgb(255, 0, 0);
        click(4, 4);
        action("mnuInverse")->trigger();
        // Inverse turns 255,0,0 into 0,255,255.
        QCOMPARE(editor().picReal.getPixel(4, 4), rgb(0, 255, 255));
        // The letter stays a hot key, not a shortcut the menu would take from it.
        key(Qt::Key_S);
        // S inverts again and brings the red back, which proves the letter reached the editor.
        QCOMPARE(editor().picReal.getPixel(4, 4), rgb(255, 0, 0));
    }

    // Whatever the name says, the content decides: from a drop and from the command line.
    void picturesAndAnimatedCursorsAreKnownByTheirContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("fromCommandLine");
        // Each name is tried twice, once dropped and once on the command line. Names vary in case
        // and extension, so only the bytes can identify the format.
        for (const bool start : {false, true}) {
            const char* how = start ? " from the command line" : " dropped";
            QTest::newRow(qPrintable(QString("small.jpeg") + how)) << "small.jpeg" << "JPEG" << start;
            QTest::newRow(qPrintable(QString("PIC.PNG") + how)) << "PIC.PNG" << "PNG" << start;
            QTest::newRow(qPrintable(QString("old.Bmp") + how)) << "old.Bmp" << "BMP" << start;
            QTest::newRow(qPrintable(QString("busy.ani") + how)) << "busy.ani" << "ANI" << start;
        }
    }

    void picturesAndAnimatedCursorsAreKnownByTheirContent() {
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(bool, fromCommandLine);
        const QString path = folder_.filePath(name);
        if (format == "ANI") {
            CursorFrames frames;
            // Three 32 x 32 frames whose pixel values differ by f, so the frames are not
            // identical. The hotspot check below reads back (1, 2).
            for (std::uint32_t f = 0; f < 3; ++f) {
                CursorImage image{32, 32, 32, 1, 2, std::vector<std::uint32_t>(32 * 32, 0xFF0000FFu + f)};
                frames.frames.push_back({100, {image}});
            }
            std::string error;
            // Returns no bytes on failure, with the reason written into error.
            const auto bytes = aniFileOfFrames(frames, error);
            QVERIFY(bytes);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size()));
        } else {
            QImage picture(20, 12, QImage::Format_RGB32);
            picture.fill(qRgb(0, 0, 255));
            // Qt's own writer makes a real 20 x 12 blue file in the format named by the row.
            QVERIFY(picture.save(path, qPrintable(format)));
        }
        QString asked;
        whenModal([&asked](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) asked = box->text();
        });
        if (fromCommandLine) {
            window_.reset();
            QVERIFY(startWindow(QCoreApplication::applicationDirPath(), path.toStdString()));
        } else {
            editor().files.drop(path.toStdString());
        }
        if (format == "ANI") {
            // An animated cursor asks a question that mentions its frame count, and it opens as a
            // 32-pixel cursor with its hotspot kept.
            QVERIFY2(asked.contains("3 frames"), qPrintable(asked));
            QCOMPARE(shownTitle(), QString("busy.ani - Pixalon"));
            QCOMPARE(editor().document.kind(), IconKind::Cursor);
            QCOMPARE(editor().state.documentWidth, 32);
            QCOMPARE(editor().document.currentImage().hotspot, (CursorHotspot{1, 2}));
        } else {
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
            QCOMPARE(editor().state.documentWidth, 20);
            QCOMPARE(editor().state.documentHeight, 12);
            const Color shown = editor().picReal.getPixel(5, 5);
            // The check allows a tolerance, because JPEG compression shifts the stored blue
            // slightly.
            QVERIFY2(blueOf(shown) > 240 && redOf(shown) < 16 && greenOf(shown) < 16, "the picture's own blue");
        }
    }

    void readOutsHaveNamesAPersonUnderstands() {
        const struct {
            const char* object;
            const char* spoken;
        } readouts[] = {{"lblMsePos", "Pointer position"}, {"lblRGB", "Colour under the pointer"}};
        for (const auto& readout : readouts) {
            auto* box = window_->findChild<QLineEdit*>(readout.object);
            QVERIFY(box);
            // The accessible names are compared exactly, since screen readers speak them in place
            // of the object names.
            QCOMPARE(box->accessibleName(), QString(readout.spoken));
        }
    }
};

PIXALON_WINDOW_TEST(WindowShowsTest)
#include "tst_windowshows.moc"
