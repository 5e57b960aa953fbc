// Work that must not be lost unasked: a floating paste in what Save writes, the close check
// after a save followed by an undo or a redo, and a file handed over by a later start.
#include <QtTest>

#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "ui/MainWindow.h"

using namespace pix;
using namespace pix::ui;

class UnsavedWorkTest : public MainWindowHarness {
    Q_OBJECT

    // The next question box gets `answer`; its text lands in `asked`. The watch ends with
    // the answer, or when the returned timer is deleted.
    QPointer<QTimer> answerNextQuestion(QMessageBox::StandardButton answer, QString* asked) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, answer, asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            poll->deleteLater();
            *asked = box->text();
            box->button(answer)->click();
        });
        poll->start(10);
        return poll;
    }

    // Ctrl+Q with the close question answered Cancel: true when the question came.
    bool exitAsks() {
        QString asked;
        const QPointer<QTimer> watch = answerNextQuestion(QMessageBox::Cancel, &asked);
        QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
        delete watch.data();
        return !asked.isEmpty() && activateMainWindow();
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window_.get(), k, modifiers); }

    // Save (Ctrl+S) to a bitmap, which asks nothing.
    void save() {
        editor().state.currentPath = folder_.filePath("saved.bmp").toStdString();
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(folder_.filePath("saved.bmp")));
    }

private slots:
    void init() {
        QGuiApplication::clipboard()->clear();
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    // Kept with Esc or still framed, a paste is what Save writes: the canvas shows the document.
    void aFloatingPasteIsSavedAsTheCanvasShowsIt() {
        for (const bool kept : {true, false}) {
            QImage picture(2, 2, QImage::Format_RGB32);
            picture.fill(qRgb(0, 128, 0));
            QGuiApplication::clipboard()->setImage(picture);
            key(Qt::Key_V, Qt::ControlModifier);
            QVERIFY(editor().state.tools.okToMove);
            if (kept) {
                key(Qt::Key_Escape);
                QVERIFY(!editor().state.tools.okToMove);
                QVERIFY(!editor().model.marquee.visible);
                QCOMPARE(editor().picReal.getPixel(1, 1), rgb(0, 128, 0));
            }
            save();
            QVERIFY2(!editor().modified(), kept ? "kept with Esc" : "framed");
            const QImage saved(folder_.filePath("saved.bmp"));
            QCOMPARE(saved.pixel(1, 1), qRgb(0, 128, 0));
            QCOMPARE(saved.pixel(2, 2), qRgb(197, 197, 197));
            // Copy sees it too.
            key(Qt::Key_A, Qt::ControlModifier);
            key(Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->image().pixel(0, 0), qRgb(0, 128, 0));
            key(Qt::Key_N, Qt::ControlModifier);
        }
    }

    void undoAndRedoAfterASaveAskWhereThePictureDiffersFromTheFile() {
        click(1, 1);
        click(2, 2);
        save();
        QVERIFY(!editor().modified());
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(exitAsks(), "undone after the save");
        key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(!editor().modified(), "redone back to what was saved");
        key(Qt::Key_Z, Qt::ControlModifier);
        save();
        key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(exitAsks(), "redone past the saved point");
        key(Qt::Key_Z, Qt::ControlModifier);
        QString asked;
        const QPointer<QTimer> watch = answerNextQuestion(QMessageBox::Cancel, &asked);
        QVERIFY2(editor().closeRequested(), "back at the saved point, closing asks nothing");
        delete watch.data();
        QVERIFY(asked.isEmpty());
    }

    void aFileHandedOverOpensThroughTheQuestionAndTheWindowComesForward() {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(30, 120, 200));
        const QString path = folder_.filePath("handed.bmp");
        QVERIFY(picture.save(path, "BMP"));
        click(1, 1);

        QString asked;
        answerNextQuestion(QMessageBox::Cancel, &asked);
        window_->takeHandedOver(path.toStdString());
        QTRY_VERIFY(!asked.isEmpty());
        QCOMPARE(editor().state.documentWidth, 32);
        QVERIFY(editor().modified());

        asked.clear();
        answerNextQuestion(QMessageBox::No, &asked);
        window_->takeHandedOver(path.toStdString());
        QTRY_COMPARE(editor().state.documentWidth, 16);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(editor().picReal.getPixel(3, 3), rgb(30, 120, 200));
        QVERIFY(!editor().modified());
        QTRY_VERIFY(window_->isActiveWindow());
    }
};

PIXALON_WINDOW_TEST(UnsavedWorkTest)
#include "tst_unsavedwork.moc"
