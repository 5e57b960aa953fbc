// Save As through the main window's real dialogs, headless: the file dialog, the depth
// dialog, the colour question and the hotspot editor, each driven once it is up.
#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "editor/Editor.h"
#include "ui/HotspotEditorWindow.h"
#include "ui/MainWindow.h"
#include "ui/SaveDepthDialogWindow.h"

using namespace pix;
using namespace pix::ui;

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
Bytes fileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs each step on the modal window it expects, in turn, as the windows come up.
class ModalScript : public QObject {
public:
    template <class Window>
    void then(std::function<void(Window*)> step) {
        // Each step wraps its callback in a check on the modal's class. When the modal that is up
        // has another class, the step returns false and is tried again on a later tick.
        steps_.push_back([step](QWidget* modal) {
            auto* window = qobject_cast<Window*>(modal);
            if (!window) return false;
            step(window);
            return true;
        });
    }

    void start() {
        // Polls the active modal every 20 ms; a modal dialog runs its own event loop, which still
        // delivers this timer's ticks.
        timer_.setInterval(20);
        clock_.start();
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A step that went wrong leaves its window up: close it rather than hang.
            if (clock_.elapsed() > kPatienceMs) {
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                return;
            }
            // lastHandled_ keeps the next step from running on the window just handled while that
            // window is still closing.
            if (!modal || !modal->isVisible() || steps_.empty() || modal == lastHandled_) return;
            if (steps_.front()(modal)) {
                lastHandled_ = modal;
                steps_.pop_front();
            }
        });
        timer_.start();
    }

    // True once every step has run; a step left over means its window never came up.
    bool finished() const { return steps_.empty(); }

private:
    // Twenty seconds, after which any dialog still up is rejected.
    static constexpr qint64 kPatienceMs = 20000;
    std::deque<std::function<bool(QWidget*)>> steps_;
    QTimer timer_;
    QElapsedTimer clock_;
    QWidget* lastHandled_ = nullptr;
};

// Types `name` in `folder`, choosing the filter `downPresses` below the first, and presses
// Save once this step has returned, so that a question the dialog asks is the next step.
void typeName(QFileDialog* dialog, const QString& folder, const QString& name, int downPresses) {
    // The folder is set first, so the typed name is taken relative to it.
    dialog->setDirectory(folder);
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    QVERIFY(types);
    types->setFocus();
    // Home moves to the first filter, so downPresses counts from there whatever was selected
    // before.
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 0; i < downPresses; ++i) QTest::keyClick(types, Qt::Key_Down);
    auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(nameEdit);
    nameEdit->clear();
    QTest::keyClicks(nameEdit, name);
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QVERIFY(buttons);
    QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Save), &QPushButton::click, Qt::QueuedConnection);
}

}  // namespace

class SaveWindowTest : public MainWindowHarness {
    Q_OBJECT

private:

private slots:
    // Points the freedesktop cache directory into the test's folder before any window starts.
    void initTestCase() { qputenv("XDG_CACHE_HOME", folder_.filePath("cache").toUtf8()); }

    void init() {
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    // A name without an extension is typed under the first filter, so the icon is saved with
    // ".ico" added. The busy pointer must not be set while the depth dialog is up, nor after the
    // save.
    void iconSaveAsAddsTheExtensionAndTheDepthDialogHasTheNormalPointer() {
        bool overriddenInDialog = true;
        ModalScript script;
        script.then<QFileDialog>([&](QFileDialog* dialog) { typeName(dialog, folder_.path(), "noext", 0); });
        script.then<SaveDepthDialogWindow>([&](SaveDepthDialogWindow* dialog) {
            overriddenInDialog = QApplication::overrideCursor() != nullptr;
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        script.start();
        window_->editor().files.saveAs();

        QVERIFY(script.finished());
        QVERIFY2(!overriddenInDialog, "the busy pointer covered the depth dialog");
        QVERIFY(QFile::exists(folder_.filePath("noext.ico")));
        QVERIFY(!QFile::exists(folder_.filePath("noext")));
        // The title shows the saved file's name.
        QCOMPARE(shownTitle(), QString("noext.ico"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void cursorSaveAsShowsTheWrittenCursorInTheTestArea() {
        bool overriddenInEditor = true;
        Qt::CursorShape testPointer = Qt::WaitCursor;
        ModalScript script;
        // Two presses down choose the third filter. The message box step answers Yes to the
        // question that follows, and then the hotspot editor opens.
        script.then<QFileDialog>([&](QFileDialog* dialog) { typeName(dialog, folder_.path(), "arrow", 2); });
        script.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        script.then<HotspotEditorWindow>([&](HotspotEditorWindow* editor) {
            overriddenInEditor = QApplication::overrideCursor() != nullptr;
            // The closing grid line at the right and bottom of the 32 x 32 image.
            constexpr int edge = 32 * HotspotEditorWindow::kMagnification;
            QTest::mouseClick(editor->findChild<QWidget*>("picIco"), Qt::LeftButton, Qt::NoModifier, QPoint(edge, edge));
            testPointer = editor->findChild<QWidget*>("picTestArea")->cursor().shape();
            editor->findChild<QPushButton*>("cmdOK")->click();
        });
        script.start();
        window_->editor().files.saveAs();

        QVERIFY(script.finished());
        QVERIFY2(!overriddenInEditor, "the busy pointer covered the hotspot editor's test area");
        QCOMPARE(testPointer, Qt::BitmapCursor);
        const Bytes cursor = fileBytes(folder_.filePath("arrow.cur"));
        // In the file, the 16-bit word at offset 2 is the type, 2 for a cursor, and the words at
        // 10 and 12 hold the first directory entry's hotspot x and y.
        QCOMPARE(readU16(cursor, 2), 2u);
        QCOMPARE(readU16(cursor, 10), 31u);
        QCOMPARE(readU16(cursor, 12), 31u);
        QCOMPARE(shownTitle(), QString("arrow.cur"));
    }

    void aTypedCursorNameWithTheIconsFilterSavesACursor() {
        ModalScript script;
        script.then<QFileDialog>([&](QFileDialog* dialog) { typeName(dialog, folder_.path(), "typed.cur", 0); });
        script.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        script.then<HotspotEditorWindow>([](HotspotEditorWindow* editor) {
            // One pixel past a cell's corner lands inside cell (3, 5) rather than on a grid line.
            const int cell = HotspotEditorWindow::kMagnification;
            QTest::mouseClick(editor->findChild<QWidget*>("picIco"), Qt::LeftButton, Qt::NoModifier,
                              QPoint(3 * cell + 1, 5 * cell + 1));
            editor->findChild<QPushButton*>("cmdOK")->click();
        });
        script.start();
        window_->editor().files.saveAs();

        QVERIFY(script.finished());
        const Bytes cursor = fileBytes(folder_.filePath("typed.cur"));
        QVERIFY(cursor.size() > 14);
        QCOMPARE(readU16(cursor, 2), 2u);
        QCOMPARE(readU16(cursor, 10), 3u);
        QCOMPARE(readU16(cursor, 12), 5u);
        // A typed ".cur" wins over the icons filter, so no ".ico" is added.
        QVERIFY(!QFile::exists(folder_.filePath("typed.cur.ico")));
        QCOMPARE(shownTitle(), QString("typed.cur"));
    }

    void theOverwriteQuestionNamesTheFileThatWillBeWritten() {
        // An existing file at the name the save will write: "photo.png" with ".ico" added.
        const QString target = folder_.filePath("photo.png.ico");
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("older");
        existing.close();
        QString question;
        ModalScript script;
        script.then<QFileDialog>([&](QFileDialog* dialog) { typeName(dialog, folder_.path(), "photo.png", 0); });
        script.then<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        script.then<SaveDepthDialogWindow>(
            [](SaveDepthDialogWindow* dialog) { dialog->findChild<QPushButton*>("cmdOK")->click(); });
        script.start();
        window_->editor().files.saveAs();

        QVERIFY(script.finished());
        QVERIFY2(question.contains("photo.png.ico"), qPrintable(question));
        // The word at offset 2 is 1, an icon, so the older contents were replaced by an icon file.
        QCOMPARE(readU16(fileBytes(target), 2), 1u);
        QVERIFY(!QFile::exists(folder_.filePath("photo.png")));
    }
};

PIXALON_WINDOW_TEST(SaveWindowTest)
#include "tst_savewindow.moc"
