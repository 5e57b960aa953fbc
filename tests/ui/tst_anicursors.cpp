// The animated-cursor windows and their pointer, driven through real Qt events, headless.
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QFileSystemModel>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeView>

#include "TestClassRegistry.h"
#include "../core/support/AniFixtures.h"
#include "../core/support/FakePorts.h"
#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "dialogs/AniCreator.h"
#include "dialogs/AniViewer.h"
#include "dialogs/CursorThemeMaker.h"
#include "formats/pointer/CursorTheme.h"
#include "formats/ico/IconWriter.h"
#include "settings/IniSettingsStore.h"
#include "ui/AniCreatorWindow.h"
#include "ui/AniViewerWindow.h"
#include "ui/CursorThemeWindow.h"
#include "ui/AnimatedPointer.h"
#include "ui/MainWindow.h"

using namespace pix;
using namespace pix::ui;

namespace {

// Pixels of this colour are the cursor's see-through part, so in each marked cursor the top-left
// marker is the one pixel that differs and tells which frame the pointer shows.
constexpr Color kTransparent = rgb(197, 197, 197);

// A 32 x 32 cursor whose top-left pixel has the marker colour.
Bytes markedCursor(Color marker, int hotspotX, int hotspotY) {
    // Every pixel starts as the transparent colour; only (0, 0) then takes the marker.
    Image image(32, 32, kTransparent);
    image.set(0, 0, marker);
    std::string error;
    // The image is written as a 24-bit icon with kTransparent as its transparent colour, then
    // cursorBytes turns that icon into a cursor file with the given hot spot.
    return *cursorBytes(writeIconFile(image, 24, kTransparent), {hotspotX, hotspotY}, error);
}

// A failed open records the test failure and returns from this helper only, so the calling test
// carries on to its next check.
void writeFile(const QString& path, const Bytes& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The override cursor's top-left pixel, which the marked cursors use as their marker. With no
// override cursor the result is 0, which matches no qRgb marker because qRgb always sets alpha to
// 255.
QRgb pointerMarker() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->pixmap().toImage().pixel(0, 0) : 0;
}

// The steps the pointer shows, as it shows them: step, frame, the time it is to stay, the
// marker of the pointer then and when it came.
struct ShownStep {
    // Index into the file's step sequence, wrapping to 0 after the last step.
    int step;
    // Index of the frame in the file that this step draws.
    int frame;
    int milliseconds;
    QRgb marker;
    // Milliseconds since the recorder was made, read from clock_ when the signal arrived.
    qint64 at;
};

// Records every stepShown signal of one AnimatedPointer, together with the pointer's marker at
// that moment.
class StepRecorder {
public:
    // The clock starts before the connection exists, so the first recorded time is measured from
    // construction.
    explicit StepRecorder(AnimatedPointer& pointer) {
        clock_.start();
        // context_ is the connection's context object, so Qt drops the connection when the
        // recorder is destroyed and the lambda, which captures this, can no longer run.
        QObject::connect(&pointer, &AnimatedPointer::stepShown, &context_, [this](int step, int frame, int ms) {
            shown.push_back({step, frame, ms, pointerMarker(), clock_.elapsed()});
        });
    }
    // Entries appear in the order the signals arrived.
    std::vector<ShownStep> shown;

private:
    QObject context_;
    QElapsedTimer clock_;
};

// A click that arrives as the window system delivers it, so a mouse grab decides who gets it.
void systemClick(QWidget* target) {
    // The click goes to the top-level QWindow rather than the widget, so its position has to be
    // given in that window's coordinates.
    QWidget* top = target->window();
    const QPoint at = target->mapTo(top, target->rect().center());
    // A QWindow click passes through the application's normal mouse handling, so a widget grabbing
    // the mouse receives it in place of the widget under the point.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

// Runs each test function on windows built over fakes for dialogs and settings; only dialogs_ and
// the override cursor stack are reset between functions.
class AniCursorsTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test function of the run, so each test writes under a name of its own.
    QTemporaryDir folder_;
    // Tests queue answers in files for the file dialogs, and read what was asked from fileRequests
    // and messages; init replaces it with a fresh one.
    testing::FakeDialogs dialogs_;
    // Not reset between tests: a folder set by one test stays until another test sets its own.
    testing::FakeSettings settings_;
    // The English texts that the tests compare, such as "Up" and "Repeat", come from this file
    // beside the test program.
    std::string languageFile_ = (QCoreApplication::applicationDirPath() + "/Languages/English.ini").toStdString();
    // Red, green and blue markers for frames 0, 1 and 2. Color keeps red in its low byte, as the
    // qRgb conversion in the step-order test shows.
    const Color colours_[3] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)};

    // Three marked cursors a.cur, b.cur and c.cur (hot spots 0,0 to 2,2) in folder `name`,
    // which the Create window starts in.
    QString threeFramesFolder(const QString& name) {
        // Each call writes its own sub-folder, so tests using different names do not see each
        // other's cursors.
        const QString frames = folder_.filePath(name);
        QDir().mkpath(frames);
        // a.cur is red with hot spot 0,0, b.cur green with 1,1 and c.cur blue with 2,2, so both
        // the marker and the hot spot identify the frame.
        for (int i = 0; i < 3; ++i)
            writeFile(frames + QString("/%1.cur").arg(char('a' + i)), markedCursor(colours_[i], i, i));
        // The Create window reads this setting as the folder to start in.
        settings_.values[{"ComDiaSettings", "drDirSetting"}] = frames.toStdString();
        return frames;
    }

    // The Create window, prepared and shown over a model of its own.
    struct ShownCreator {
        // Members are built in declaration order, so model already exists when window takes it;
        // exposed is set to false first and then replaced by the wait's result.
        explicit ShownCreator(AniCursorsTest& test) : model(test.creator()), window(model, test.languageFile_) {
            window.prepare();
            window.show();
            // Tests check this flag with QVERIFY themselves rather than failing inside the
            // constructor.
            exposed = QTest::qWaitForWindowExposed(&window);
        }
        AniCreator model;
        AniCreatorWindow window;
        bool exposed = false;
    };

    // The viewer window over a model of its own, shown on the screen.
    struct ShownViewer {
        explicit ShownViewer(AniCursorsTest& test)
            : model(test.dialogs_, test.settings_, nullptr), window(model, test.languageFile_) {
            window.show();
            exposed = QTest::qWaitForWindowExposed(&window);
        }
        AniViewer model;
        AniViewerWindow window;
        bool exposed = false;
    };

    // The model is given a plain decimal number formatter, a QFileInfo folder check and the home
    // folder, so it runs against the real file system.
    AniCreator creator() {
        return AniCreator(dialogs_, settings_, nullptr, [](int n) { return std::to_string(n); },
                          [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); },
                          QDir::homePath().toStdString());
    }

private slots:
    // Qt Test calls this before each test function. Override cursors form a stack, so every one is
    // popped; otherwise a trial left playing by a failed test would feed its pointer to the next
    // test's marker and no-cursor checks.
    void init() {
        dialogs_ = testing::FakeDialogs();
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    void createBuildsTheFileAndAnimatesThePointerUntilTheNextClick() {
        // notes.txt sits beside the cursors and must not be listed, which the QTRY below checks
        // through the exact list.
        const QString frames = threeFramesFolder("frames");
        writeFile(frames + "/notes.txt", {'x'});
        ShownCreator shown(*this);
        QVERIFY(shown.exposed);
        AniCreatorWindow& window = shown.window;
        // The file list fills in asynchronously, so QTRY retries until it matches or its default
        // timeout passes.
        QTRY_COMPARE(window.listedFiles(), (std::vector<std::string>{"a.cur", "b.cur", "c.cur"}));
        // 10 is the interval the window offers before anything is typed.
        QCOMPARE(window.findChild<QLineEdit*>("txtInterval")->text(), QString("10"));

        QTest::mouseClick(window.findChild<QPushButton*>("cmdAddAll"), Qt::LeftButton);
        auto* frameList = window.findChild<QListWidget*>("lstFiles");
        QCOMPARE(frameList->count(), 3);
        const QString out = folder_.filePath("walk.ani");
        // The queued answer is taken by the save dialog that Create opens.
        dialogs_.files.push_back(FileDialogResult{out.toStdString(), 1});
        QTest::mouseClick(window.findChild<QPushButton*>("cmdCreate"), Qt::LeftButton);

        // The file already exists when the click returns: Create writes it without waiting for the
        // event loop.
        QVERIFY(QFileInfo::exists(out));
        AnimatedPointer& pointer = window.pointer();
        QVERIFY(pointer.playing());
        QCOMPARE(pointer.stepCount(), 3);
        // The trial starts on the first frame: red marker, hot spot 0,0.
        QCOMPARE(pointerMarker(), qRgb(255, 0, 0));
        QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0));
        // Each frame shows for 1/60 s; the pointer moves on to the next frame with its hot spot.
        QTRY_COMPARE(pointerMarker(), qRgb(0, 255, 0));
        QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), QPoint(1, 1));
        QTRY_COMPARE(pointerMarker(), qRgb(0, 0, 255));

        // The next click ends the trial, even one on a button: it adds nothing.
        systemClick(window.findChild<QPushButton*>("cmdAddAll"));
        // The click that ended the trial reached no button, so the list still holds three rows.
        QVERIFY(!pointer.playing());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(frameList->count(), 3);
        systemClick(window.findChild<QPushButton*>("cmdAddAll"));
        // The second click reaches Add All, which appends the three files again, duplicates
        // included: 3 + 3 = 6.
        QCOMPARE(frameList->count(), 6);
    }

    // Up, Repeat and a duration typed for one step, through the window: the file keeps the
    // order and the times, and the trial plays them as written.
    void creatorOrderAndDurationsReachTheFileAndThePointer() {
        threeFramesFolder("ordered");
        ShownCreator shown(*this);
        QVERIFY(shown.exposed);
        AniCreatorWindow& window = shown.window;
        QTRY_COMPARE(window.listedFiles(), (std::vector<std::string>{"a.cur", "b.cur", "c.cur"}));
        QTest::mouseClick(window.findChild<QPushButton*>("cmdAddAll"), Qt::LeftButton);
        auto* interval = window.findChild<QLineEdit*>("txtInterval");
        // Selecting first makes the typed text replace the default 10 instead of extending it.
        interval->selectAll();
        QTest::keyClicks(interval, "100");
        auto* frameList = window.findChild<QListWidget*>("lstFiles");
        // Selects row 2, c.cur.
        QTest::mouseClick(frameList->viewport(), Qt::LeftButton, Qt::NoModifier,
                          frameList->visualItemRect(frameList->item(2)).center());
        auto* up = window.findChild<QPushButton*>("cmdUp");
        auto* repeat = window.findChild<QPushButton*>("cmdRepeat");
        QCOMPARE(up->text(), QString("Up"));  // the language file names the new buttons too
        QCOMPARE(repeat->text(), QString("Repeat"));
        // Up moves c.cur to row 1; Repeat places a copy after it and selects that copy, giving a,
        // c, c, b with row 2 current.
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(repeat, Qt::LeftButton);
        QCOMPARE(frameList->currentRow(), 2);
        auto* duration = window.findChild<QLineEdit*>("txtDuration");
        QVERIFY(duration->isEnabled());
        // The duration applies to the selected copy only; the other rows keep the interval and say
        // so.
        QTest::keyClicks(duration, "250");
        QStringList rows;
        for (int i = 0; i < frameList->count(); ++i) rows << frameList->item(i)->text();
        QCOMPARE(rows, (QStringList{"a.cur   100 ms (interval)", "c.cur   100 ms (interval)", "c.cur   250 ms",
                                    "b.cur   100 ms (interval)"}));
        // 250 ms at 60 steps per second is 250 * 60 / 1000 = 15 sixtieths.
        QVERIFY(window.findChild<QLabel*>("lblTiming")->text().contains("15/60 s (250 ms)"));

        const QString out = folder_.filePath("ordered.ani");
        dialogs_.files.push_back(FileDialogResult{out.toStdString(), 1});
        // Attached before Create, so the first step of the trial is also recorded.
        StepRecorder recorder(window.pointer());
        QTest::mouseClick(window.findChild<QPushButton*>("cmdCreate"), Qt::LeftButton);

        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        std::string error;
        const auto read = readAnimatedCursor(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())),
            nullptr, error);
        QVERIFY2(read, error.c_str());
        QCOMPARE(read->frames.size(), std::size_t{3});
        // Pairs of frame and jiffies. Frames are numbered by first use, a = 0, c = 1, b = 2, and
        // both c rows share frame 1; 100 ms gives 6 jiffies and 250 ms gives 15.
        const std::vector<std::pair<std::size_t, std::uint32_t>> steps{{0, 6}, {1, 6}, {1, 15}, {2, 6}};
        QCOMPARE(read->steps.size(), steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i)
            QCOMPARE(std::pair(read->steps[i].frame, read->steps[i].jiffies), steps[i]);

        // One round and the first step again: frames a, c, c, b of the file, for their own times.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.shown.size() >= 5, 5000);
        const int frameOrder[] = {0, 1, 1, 2, 0};
        const int times[] = {100, 100, 250, 100, 100};
        const QRgb markers[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)};
        for (int i = 0; i < 5; ++i) {
            // Step 4 wraps back to step 0.
            QCOMPARE(recorder.shown[i].step, i % 4);
            QCOMPARE(recorder.shown[i].frame, frameOrder[i]);
            QCOMPARE(recorder.shown[i].milliseconds, times[i]);
            QCOMPARE(recorder.shown[i].marker, markers[i]);
        }
        // A click on the window ends the trial, so the pointer does not run into the next test.
        systemClick(&window);
        QVERIFY(!window.pointer().playing());
    }

    // A folder low in the tree, clicked: it becomes the current folder, it alone is
    // highlighted, and its cursors are the ones listed, however the tree scrolls.
    void clickOnALowFolderKeepsThatFolderCurrentAndHighlighted() {
        QTemporaryDir tree;
        // Forty folders d00 to d39, too many for the tree to show at once. Each holds an inner
        // folder and one cursor named from its two digits.
        for (int i = 0; i < 40; ++i) {
            const QString sub = tree.filePath(QString("d%1").arg(i, 2, 10, QChar('0')));
            QVERIFY(QDir().mkpath(sub + "/inner"));
            writeFile(sub + "/in" + sub.right(2) + ".cur", markedCursor(colours_[0], 0, 0));
        }
        // The Create window opens on the parent of the forty folders.
        settings_.values[{"ComDiaSettings", "drDirSetting"}] = tree.path().toStdString();
        ShownCreator shown(*this);
        QVERIFY(shown.exposed);
        AniCreator& model = shown.model;
        AniCreatorWindow& window = shown.window;
        auto* folders = window.findChild<QTreeView*>("drDir");
        auto* fileSystem = static_cast<QFileSystemModel*>(folders->model());
        const QModelIndex top = fileSystem->index(tree.path());
        // The folder model lists in the background and lists again whenever a folder it shows
        // changes; with other programs writing in the temporary folder that takes seconds.
        constexpr int kListingWaitMs = 30000;
        QTRY_COMPARE_WITH_TIMEOUT(fileSystem->rowCount(top), 40, kListingWaitMs);
        // The lowest folder wholly in view, once the tree has settled on the folder it opened with.
        const auto lowestInView = [&] {
            QModelIndex low;
            for (int row = 0; row < fileSystem->rowCount(top); ++row) {
                const QModelIndex child = fileSystem->index(row, 0, top);
                const QRect place = folders->visualRect(child);
                if (place.isValid() && place.top() >= 0 && place.bottom() < folders->viewport()->height()) low = child;
            }
            return low;
        };
        // A fixed pause before looking, so a scroll still under way does not move the row between
        // finding it and clicking it.
        QTest::qWait(200);
        QTRY_VERIFY_WITH_TIMEOUT(lowestInView().isValid(), kListingWaitMs);
        const QModelIndex low = lowestInView();
        const QString chosen = fileSystem->filePath(low);
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, Qt::NoModifier, folders->visualRect(low).center());
        QTest::qWait(300);  // the clicked folder's own folders load

        // The model, the tree's current index and its one selected row must all name the clicked
        // folder; the tree alone is not enough.
        QCOMPARE(QString::fromStdString(model.folder()), chosen);
        QCOMPARE(fileSystem->filePath(folders->currentIndex()), chosen);
        const QModelIndexList highlighted = folders->selectionModel()->selectedRows();
        QCOMPARE(highlighted.size(), 1);
        QCOMPARE(fileSystem->filePath(highlighted.front()), chosen);
        // The list must hold only the chosen folder's single cursor, whose name carries the
        // folder's two digits.
        QTRY_COMPARE_WITH_TIMEOUT(window.listedFiles(),
                                  (std::vector<std::string>{QString("in%1.cur").arg(chosen.right(2)).toStdString()}),
                                  kListingWaitMs);
    }

    void viewerClickOnOpenDuringTheTrialOnlyEndsIt() {
        const QString path = folder_.filePath("two.ani");
        // Two frames, red with hot spot 2,3 and blue with 4,5, each kept for 6 jiffies, that is
        // 100 ms.
        writeFile(path, aniFileBytes({markedCursor(colours_[0], 2, 3), markedCursor(colours_[2], 4, 5)}, 6));
        ShownViewer viewer(*this);
        QVERIFY(viewer.exposed);
        AniViewerWindow& window = viewer.window;
        // The viewer's starting size, which the wrapping test below also relies on.
        QCOMPARE(window.size(), QSize(182, 137));

        window.tryFile(path.toStdString());
        QVERIFY(window.pointer().playing());
        QCOMPARE(pointerMarker(), qRgb(255, 0, 0));
        QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), QPoint(2, 3));
        QTRY_COMPARE(pointerMarker(), qRgb(0, 0, 255));

        // Sent through the window system, so the click is caught by the trial's grab; it stops the
        // trial and no open dialog is asked for.
        systemClick(window.findChild<QPushButton*>("cmdOpen"));
        QVERIFY(!window.pointer().playing());
        QVERIFY(dialogs_.fileRequests.empty());
    }

    // A 32-bit frame reaches the pointer as an ARGB picture: its soft pixel half see-through,
    // not cut by a mask.
    void viewerPointerKeepsEachPixelsAlpha() {
        const QString path = folder_.filePath("soft.ani");
        // The expected hot spot and pixel values below are those of this fixture's 32-pixel image.
        writeFile(path, aniFileBytes({test::multiSizeCursor({32})}, 6));
        ShownViewer viewer(*this);
        QVERIFY(viewer.exposed);
        AniViewerWindow& window = viewer.window;

        window.tryFile(path.toStdString());
        QVERIFY(window.pointer().playing());
        const QCursor* pointer = QGuiApplication::overrideCursor();
        QVERIFY(pointer);
        QCOMPARE(pointer->hotSpot(), QPoint(8, 10));
        const QImage shown = pointer->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // Alpha 128 survives; a 1-bit mask would have made this pixel either fully shown or fully
        // hidden.
        QCOMPARE(shown.pixel(1, 1), qRgba(255, 0, 0, 128));
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(shown.pixel(5, 5), qRgba(0, 32, 255, 255));
        systemClick(&window);
    }

    // A file of another program with a sequence and a rate per step: the viewer shows each step
    // in the written order and keeps it for its own time.
    void viewerPlaysEachStepInTheWrittenOrderForItsOwnTime() {
        const QString path = folder_.filePath("sequence.ani");
        // Pairs of frame and jiffies: 3, 9, 1 and 12 sixtieths give 50, 150, 17 and 200 ms, where
        // 1000 / 60 = 16.7 is rounded to 17.
        writeFile(path, timedAniFileBytes({markedCursor(colours_[0], 0, 0), markedCursor(colours_[1], 1, 1),
                                           markedCursor(colours_[2], 2, 2)},
                                          {{2, 3}, {0, 9}, {2, 1}, {1, 12}}));
        ShownViewer viewer(*this);
        QVERIFY(viewer.exposed);
        AniViewerWindow& window = viewer.window;
        StepRecorder recorder(window.pointer());

        window.tryFile(path.toStdString());

        QTRY_VERIFY_WITH_TIMEOUT(recorder.shown.size() >= 5, 5000);
        // The fifth entry is the first step again, after the sequence wraps.
        const int frames[] = {2, 0, 2, 1, 2};
        const int times[] = {50, 150, 17, 200, 50};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(recorder.shown[i].frame, frames[i]);
            QCOMPARE(recorder.shown[i].milliseconds, times[i]);
            const Color colour = colours_[frames[i]];
            // Color holds red in its low byte, so the channels are taken out in that order for
            // qRgb.
            QCOMPARE(recorder.shown[i].marker, qRgb(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF));
            // A timer never fires before its time is up.
            if (i > 0) QVERIFY(recorder.shown[i].at - recorder.shown[i - 1].at >= times[i - 1] - 1);
        }
        systemClick(&window);
    }

    // A long file name or a long reason wraps, inside words if it must, and the window grows
    // to show all of it; a short one keeps the window's size.
    void viewerShowsTheWholeReasonHoweverLong() {
        const Bytes one = markedCursor(colours_[0], 0, 0);
        const QString good = folder_.filePath("short.ani");
        // A plain one-frame file: its status fits without growing the window.
        writeFile(good, aniFileBytes({one}, 1));
        // 150 letters with no space, so the name can only wrap inside the word.
        const QString longName = folder_.filePath(QString(150, 'w') + ".ani");
        writeFile(longName, aniFileBytes({one}, 1));
        const QString many = folder_.filePath("many.ani");
        // A header whose counts are 1100 over the data of one frame; the reason the viewer gives
        // is long enough to need several lines.
        writeFile(many, test::riff({test::anih(1100, 1100, 1), test::frames({one})}));
        ShownViewer viewer(*this);
        QVERIFY(viewer.exposed);
        AniViewerWindow& window = viewer.window;
        auto* status = window.findChild<QWidget*>("lblStatus");

        for (const auto& [path, grows] : {std::pair{good, false}, std::pair{longName, true}, std::pair{many, true}}) {
            window.tryFile(path.toStdString());
            // A key ends the trial before the next file is tried.
            QTest::keyClick(&window, Qt::Key_Space);
            QCoreApplication::processEvents();
            // The height the status text needs at the label's width, measured with the same
            // wrapping flags the label is expected to use; it has to fit inside the label.
            const QRect needed = status->fontMetrics().boundingRect(
                QRect(0, 0, status->width(), QWIDGETSIZE_MAX),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere, window.statusText());
            QVERIFY2(needed.width() <= status->width() && needed.height() <= status->height(), qPrintable(path));
            QVERIFY(window.rect().contains(status->geometry()));
            // Growth is only ever downward: the width stays 182 and only the long texts raise the
            // height above 137.
            QCOMPARE(window.width(), 182);
            QCOMPARE(window.height() > 137, grows);
        }
        QVERIFY(window.statusText().contains("1100 frames"));
    }

    void viewerTrialOfAnUnreadableFileShowsNoPointerAndSaysWhy() {
        const QString path = folder_.filePath("bad.ani");
        // A RIFF ACON file of 12 bytes with no chunks, hence no anih header.
        writeFile(path, {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'});
        ShownViewer viewer(*this);
        QVERIFY(viewer.exposed);
        AniViewerWindow& window = viewer.window;

        window.tryFile(path.toStdString());

        // The trial still runs, but with a blank pointer while the status explains the failure.
        QVERIFY(window.pointer().playing());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        QVERIFY(window.statusText().contains("no \"anih\" header"));
        QTest::keyClick(&window, Qt::Key_Space);  // a key ends the trial and presses nothing
        QVERIFY(!window.pointer().playing());
        QVERIFY(dialogs_.fileRequests.empty());
    }

    // The marquee of a selection refreshes the main window twice a second, and a save shows
    // the wait pointer; neither may take the trial's pointer away.
    void trialPointerOutlivesMainWindowRefreshes() {
        QTemporaryDir settingsFolder;
        IniSettingsStore settings(settingsFolder.filePath("settings.ini").toStdString());
        MainWindow main(settings, QCoreApplication::applicationDirPath());
        QVERIFY(main.start({}, ScreenInfo{1280, 1024, 24}));
        const QString path = folder_.filePath("one.ani");
        writeFile(path, aniFileBytes({markedCursor(colours_[1], 0, 0)}, 1));
        AniViewer model(dialogs_, settings_, nullptr);
        // The main window is the viewer's parent, so its refreshes happen while the trial plays.
        AniViewerWindow window(model, languageFile_, &main);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.tryFile(path.toStdString());

        main.refresh();
        // busy makes the next refresh show the wait pointer on top of the trial's pointer.
        main.editor().model.busy = true;
        main.refresh();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        main.editor().model.busy = false;
        main.refresh();
        // Once busy ends, the trial's green frame is the pointer shown again.
        QCOMPARE(pointerMarker(), qRgb(0, 255, 0));

        systemClick(&window);
        // The click ends the trial, and no override cursor is left behind, the wait pointer
        // included.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A row chosen, its file picked, a name typed: the theme is written where the folder says,
    // and the row shows its file.
    void themeWindowMakesTheThemeOfTheChosenFiles() {
        const QString arrow = folder_.filePath("arrow.cur");
        // Red marker with hot spot 3,4, the file chosen for the pointer role.
        writeFile(arrow, markedCursor(colours_[0], 3, 4));
        QTemporaryDir themes;
        testing::FakeDecoder decoder;
        CursorThemeMaker model(dialogs_, settings_, decoder, nullptr, themes.path().toStdString());
        CursorThemeWindow window(model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* roles = window.findChild<QTableWidget*>("tblRoles");
        // One table row per cursor role, in the order cursorRoles lists them, which the row search
        // below relies on.
        QCOMPARE(roles->rowCount(), static_cast<int>(cursorRoles().size()));
        auto* choose = window.findChild<QPushButton*>("cmdChoose");
        // Choose stays disabled until a row is selected.
        QVERIFY(!choose->isEnabled());

        // The pointer role's row is located by name rather than by a fixed row number.
        const int pointerRow = static_cast<int>(std::distance(
            cursorRoles().begin(), std::ranges::find_if(cursorRoles(), [](const CursorRole& role) {
                return std::string(role.name) == "pointer";
            })));
        QTest::mouseClick(roles->viewport(), Qt::LeftButton, Qt::NoModifier,
                          roles->visualItemRect(roles->item(pointerRow, 0)).center());
        QVERIFY(choose->isEnabled());
        // The queued answer is taken by the file dialog that Choose opens.
        dialogs_.files.push_back(FileDialogResult{arrow.toStdString(), 1});
        QTest::mouseClick(choose, Qt::LeftButton);
        QCOMPARE(roles->item(pointerRow, 1)->text(), arrow);
        auto* name = window.findChild<QLineEdit*>("txtName");
        name->selectAll();
        QTest::keyClicks(name, "Hands");
        // The folder field follows the typed name, under the themes folder the model was given.
        QCOMPARE(window.findChild<QLineEdit*>("txtFolder")->text(), themes.filePath("Hands"));
        auto* inherits = window.findChild<QLineEdit*>("txtInherits");
        // Adwaita is the default inherited theme; the test replaces it to check that index.theme
        // takes the typed one.
        QCOMPARE(inherits->text(), QString("Adwaita"));
        inherits->selectAll();
        QTest::keyClicks(inherits, "DMZ-White");
        // Ticking this box adds the windows folder with Hand.cur and install.inf, which are
        // checked below.
        window.findChild<QCheckBox*>("chkWindows")->click();
        auto* preview = window.findChild<QLabel*>("lblPreview");
        // No preview exists before the theme is made.
        QVERIFY(preview->pixmap().isNull());
        QTest::mouseClick(window.findChild<QPushButton*>("cmdMake"), Qt::LeftButton);

        // Making the theme reports through exactly one message.
        QCOMPARE(dialogs_.messages.size(), std::size_t{1});
        QVERIFY(QFileInfo(themes.filePath("Hands/cursors/pointer")).isFile());
        // hand2 is written as a link to the pointer file rather than as a second copy.
        QCOMPARE(QFileInfo(themes.filePath("Hands/cursors/hand2")).symLinkTarget(), themes.filePath("Hands/cursors/pointer"));
        QFile index(themes.filePath("Hands/index.theme"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QVERIFY(index.readAll().contains("\nInherits=DMZ-White\n"));
        QVERIFY(QFileInfo(themes.filePath("Hands/windows/Hand.cur")).isFile());
        QVERIFY(QFileInfo(themes.filePath("Hands/windows/install.inf")).isFile());
        // The made theme's one pointer, in a cell of 32 pixels and its margins.
        QCOMPARE(preview->pixmap().size(), QSize(48, 48));
    }

    void themeWindowOpensFromTheAnimatedCursorMenu() {
        QTemporaryDir settingsFolder;
        IniSettingsStore settings(settingsFolder.filePath("settings.ini").toStdString());
        MainWindow main(settings, QCoreApplication::applicationDirPath());
        QVERIFY(main.start({}, ScreenInfo{1280, 1024, 24}));
        auto* item = main.menuBar()->findChild<QMenu*>("mnuAni")->findChild<QAction*>("mnuAniTheme");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Cursor &Theme..."));
        QString seen;
        // trigger opens a modal dialog that runs its own event loop; this zero-delay timer fires
        // inside that loop, notes the title and rejects the dialog so trigger returns. With no
        // modal dialog open, seen stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            seen = modal->windowTitle();
            static_cast<QDialog*>(modal)->reject();
        });
        item->trigger();
        QCOMPARE(seen, QString("Cursor Theme"));
    }

    void menuShortcutsOpenTheWindowsRightAway() {
        QTemporaryDir settingsFolder;
        IniSettingsStore settings(settingsFolder.filePath("settings.ini").toStdString());
        MainWindow main(settings, QCoreApplication::applicationDirPath());
        QVERIFY(main.start({}, ScreenInfo{1280, 1024, 24}));
        // Shortcuts reach only the active window, so the test waits for activation first.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto* menu = main.menuBar()->findChild<QMenu*>("mnuAni");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QString("&Animated Cursor"));

        // Each shortcut is paired with the object name and the title of the dialog it must open.
        for (const auto& [keys, name, title] : {std::tuple{"Ctrl+R", "frmAni", "Create Animated Cursor"},
                                                std::tuple{"Ctrl+W", "ViewAni", "View Animated Cursor"}}) {
            QString seen;
            QString seenTitle;
            // Armed anew on each pass, the timer catches the modal dialog that the shortcut opens.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal) return;
                seen = modal->objectName();
                seenTitle = modal->windowTitle();
                static_cast<QDialog*>(modal)->reject();
            });
            QTest::keySequence(&main, QKeySequence(keys));
            QCOMPARE(seen, QString(name));
            QCOMPARE(seenTitle, QString(title));
        }
    }
};

// Registers this class under its file's name, tst_anicursors, to run under a QApplication.
PIXALON_WINDOW_TEST(AniCursorsTest)
#include "tst_anicursors.moc"
