// Filters, transforms and the text dialog driven through the real main window, headless.
#include <QtTest>

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "ui/CanvasView.h"
#include "ui/MainWindow.h"
#include "ui/TextDialogWindow.h"

using namespace pix;
using namespace pix::ui;

class EffectsWindowTest : public MainWindowHarness {
    Q_OBJECT

private:
    // Runs `inside` once the text dialog has opened over the window (pending events run
    // first, so the dialog is looked for until it shows).
    void whenTextDialogOpens(std::function<void(TextDialogWindow*)> inside) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, inside] {
            auto* dialog = qobject_cast<TextDialogWindow*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll->deleteLater();
            poll->stop();
            inside(dialog);
            // A failed check inside leaves the dialog open; close it so the test ends.
            if (dialog->isVisible()) dialog->reject();
        });
        poll->start(10);
    }

private slots:
    void init() {
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void textDialogOpensOnTheWindowAndItsColourChooserAtTheTextColour() {
        QTest::keyClick(window_.get(), Qt::Key_T);
        const QRect screen = window_->screen()->availableGeometry();
        window_->resize(window_->minimumSizeHint());
        // The window away from the screen's centre, then moved between two uses of the kept
        // dialog; the chooser opens at the text's colour, the pressed button's.
        const struct {
            QPoint windowAt;
            Qt::MouseButton button;
            QColor wellColour;
        } uses[] = {{screen.topLeft(), Qt::LeftButton, QColor(255, 0, 0)},
                    {screen.topLeft() + QPoint(90, 60), Qt::RightButton, QColor(255, 255, 0)}};
        for (const auto& use : uses) {
            window_->move(use.windowAt);
            QPoint dialogCentre;
            QColor chooserStart;
            whenTextDialogOpens([&](TextDialogWindow* dialog) {
                dialogCentre = dialog->frameGeometry().center();
                auto* poll = new QTimer(dialog);
                connect(poll, &QTimer::timeout, [poll, &chooserStart] {
                    auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                    if (!chooser || !chooser->isVisible()) return;
                    poll->stop();
                    chooserStart = chooser->currentColor();
                    chooser->reject();
                });
                poll->start(10);
                QTest::mouseClick(dialog->findChild<QToolButton*>("cmdColor"), Qt::LeftButton);
                // Dragged aside by the user: the next use still opens on the window.
                dialog->move(screen.bottomRight() - QPoint(dialog->width(), dialog->height()));
                dialog->reject();
            });
            click(3, 3, use.button);
            // Within the dialog's frame, which the window system adds after the first placing.
            const QPoint off = dialogCentre - window_->frameGeometry().center();
            QVERIFY2(std::abs(off.x()) <= 4 && std::abs(off.y()) <= 4,
                     qPrintable(QString("%1,%2 off").arg(off.x()).arg(off.y())));
            QCOMPARE(chooserStart, use.wellColour);
        }
    }

    void functionKeysFlipAndTurnRightAfterADrawing() {
        const struct {
            Qt::Key key;
            int x, y;
        } cases[] = {{Qt::Key_F5, 28, 5}, {Qt::Key_F6, 3, 26}, {Qt::Key_F7, 5, 28}, {Qt::Key_F8, 26, 3}};
        for (const auto& c : cases) {
            click(3, 5);
            QTest::keyClick(window_.get(), c.key);
            QCOMPARE(editor().picReal.getPixel(c.x, c.y), rgb(255, 0, 0));
            QCOMPARE(editor().picReal.getPixel(3, 5), rgb(197, 197, 197));
            QVERIFY(editor().modified());
            editor().undo();
            editor().undo();
        }
    }

    void keysAndToolbarButtonsReachTheFiltersAndShifts() {
        click(3, 5);
        QTest::keyClick(window_.get(), Qt::Key_S);  // inverse
        QCOMPARE(editor().picReal.getPixel(3, 5), rgb(0, 255, 255));
        QTest::keyClick(window_.get(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(editor().picReal.getPixel(4, 5), rgb(0, 255, 255));
        auto* flip = window_->findChild<QToolButton*>("ID-FS-FlipVertical");
        QVERIFY(flip);
        QTest::mouseClick(flip, Qt::LeftButton);
        QCOMPARE(editor().picReal.getPixel(4, 26), rgb(0, 255, 255));
        auto* grey = window_->findChild<QToolButton*>("ID-FS-GrayScale");
        QVERIFY(grey);
        QTest::mouseClick(grey, Qt::LeftButton);
        QCOMPARE(editor().picReal.getPixel(4, 26), rgb(170, 170, 170));
    }

    void textDialogDrawsGlyphPixelsOnlyAndIsKeptBetweenUses() {
        QTest::keyClick(window_.get(), Qt::Key_T);
        whenTextDialogOpens([](TextDialogWindow* dialog) {
            auto* text = dialog->findChild<QLineEdit*>("Text1");
            QVERIFY(text);
            QCOMPARE(dialog->windowTitle(), QString("Text Editing"));
            QTest::keyClicks(text, "Hi");
            QTest::keyClick(text, Qt::Key_Return);
        });
        click(3, 12);
        const Image picture = editor().picReal.snapshot();
        int red = 0;
        for (Color c : picture.pixels) {
            QVERIFY2(c == rgb(255, 0, 0) || c == rgb(197, 197, 197), "a smoothed edge pixel");
            red += c == rgb(255, 0, 0);
        }
        QVERIFY(red > 4);

        // The second use shows the same hidden dialog with its text box emptied again.
        TextDialogWindow* first = window_->findChild<TextDialogWindow*>("Form4");
        QVERIFY(first);
        QVERIFY(first->isHidden());
        const auto depth = editor().document.history().undoDepth();
        whenTextDialogOpens([first](TextDialogWindow* dialog) {
            QCOMPARE(dialog, first);
            QCOMPARE(dialog->findChild<QLineEdit*>("Text1")->text(), QString());
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        click(20, 20);
        QCOMPARE(editor().document.history().undoDepth(), depth + 1);
        QCOMPARE(editor().picReal.snapshot(), picture);
    }
};

PIXALON_WINDOW_TEST(EffectsWindowTest)
#include "tst_effects.moc"
