// The main window under a real keyboard and pointer: keys routed as the system routes them
// (menus, popups, shortcuts), presses around the canvas picture, layout and start-up.
#include <QtTest>

#include <algorithm>

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QToolButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "ui/BrushWidthButton.h"
#include "ui/CanvasView.h"
#include "ui/ColorWell.h"
#include "ui/MainWindow.h"
#include "ui/Look.h"
#include "ui/Theme.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

namespace {
const Color kBlank = rgb(197, 197, 197);
const Color kRedPaint = rgb(255, 0, 0);
}  // namespace

// Each slot gets fresh settings from init and loses its window in cleanup, so no test inherits
// another's window or document. window_, settings_, folder_, startWindow, drag, cellCentre and
// editor() come from MainWindowHarness.
class WindowInputTest : public MainWindowHarness {
    Q_OBJECT

private:
    // Keys go in through the window system, so shortcuts, menus and popups route them.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key reaches whatever the window system would give it: the open popup if there is
        // one, otherwise the focus widget, with shortcuts checked on the way. It does not go to
        // window_ itself, so the window must already be shown for the handle to exist.
        QTest::keyClick(window_->windowHandle(), k, modifiers);
    }

    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // Points are in the canvas view's own coordinates, which is the space cellCentre and
        // canvasOrigin offsets are used in here.
        QTest::mouseClick(&window_->canvasView(), button, Qt::NoModifier, at);
    }

    // A move with no button held. It only drives the pointer read-outs; it never paints.
    void hover(QPoint at) { QTest::mouseMove(&window_->canvasView(), at); }

    // Returns null if the object name changes, and callers dereference it without checking.
    QMenu* editMenu() { return window_->findChild<QMenu*>("MnuEdit"); }

    // Opens the Edit menu as a desktop does: the main window stays the active window while
    // the menu takes the keys (the headless platform would activate the menu instead).
    void openEditMenu() {
        editMenu()->popup(window_->mapToGlobal(QPoint(20, 20)));
        // The popup shows asynchronously, so this waits for it to become the active popup before
        // anything else is done.
        QTRY_VERIFY(QApplication::activePopupWidget() == editMenu());
        // This comes after the wait so that reactivating the main window cannot happen before the
        // popup takes the keys. The check below confirms the popup still holds them.
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QApplication::activePopupWidget() == editMenu());
    }

    // After a menu closes the desktop gives the keyboard back to the main window.
    void menuClosed() {
        // Waits for every popup to go, not just the Edit menu, before the main window is
        // reactivated.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        window_->activateWindow();
        // Without this wait, the next key() could arrive before the window is active again and be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // The read-outs are line edits found by object name. A renamed one makes this dereference
    // null.
    QString readout(const char* name) { return window_->findChild<QLineEdit*>(name)->text(); }

    // The controls Tab goes round, in their order, starting after the canvas.
    QList<QWidget*> tabRound() {
        QList<QWidget*> round;
        // The wells are told apart by accessible name. A missing name yields nullptr, which the
        // Tab test rejects before it uses the list.
        const QList<ColorWell*> wells = window_->findChildren<ColorWell*>();
        const auto well = [&](const char* name) {
            const auto found = std::find_if(wells.begin(), wells.end(),
                                            [name](ColorWell* w) { return w->accessibleName() == name; });
            return found == wells.end() ? nullptr : *found;
        };
        // The list ends with the canvas, so from a focused canvas one Tab per entry visits each
        // control in turn and wraps back to the canvas.
        round << well("Left button colour") << well("Right button colour") << well("Transparent colour")
              << window_->findChild<QWidget*>("ID-FS-changeTransColor")
              << window_->findChild<QWidget*>("IDC_FS_brushWidth")
              << &window_->canvasView();
        return round;
    }

    // Answers the next colour chooser with `colour` (cancels it when invalid) once it is open.
    void answerColourChooser(QColor colour, int* shown) {
        // The chooser opens inside key() and blocks it until closed, so it can only be answered
        // from a timer firing in the chooser's own event loop. It polls every 10 ms.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, colour, shown] {
            auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // Other modal windows, or a chooser not yet visible, are left alone, and the timer
            // keeps polling.
            if (!chooser || !chooser->isVisible()) return;
            // The timer is stopped and released after the first chooser, so one call answers
            // exactly one chooser. A second chooser needs a second call.
            poll->stop();
            poll->deleteLater();
            // The counter lets a test prove that the chooser really opened, since a cancelled
            // chooser leaves no other trace.
            ++*shown;
            if (colour.isValid()) {
                chooser->setCurrentColor(colour);
                chooser->accept();
            } else {
                chooser->reject();
            }
        });
        poll->start(10);
    }

    // The brightest text pixel of a menu item as the menu draws it.
    int brightestInItem(QMenu* menu, QAction* action) {
        // grab() renders the menu from its own origin, so actionGeometry's menu coordinates index
        // the same pixels in the image.
        const QImage picture = menu->grab().toImage();
        const QRect row = menu->actionGeometry(action);
        int brightest = 0;
        // qGray gives 0 to 255. In the dark look, text is lighter than its background, so the
        // row's brightest pixel stands for the text colour.
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) brightest = std::max(brightest, qGray(picture.pixel(x, y)));
        return brightest;
    }

private slots:
    // The dark look is applied once, before any slot runs. The greyed-item test depends on it.
    void initTestCase() { applyLook(*qApp, darkLook()); }

    void init() { openSettings(); }

    void cleanup() {
        // The window is destroyed before the settings file is removed. This keeps this test's
        // saved settings in folder_ out of the next test.
        window_.reset();
        QFile::remove(folder_.filePath("settings.ini"));
    }

    void redoWorksRightAfterUndoAndCancelSelectAfterTheMenuOpenedEmpty() {
        QVERIFY(startWindow());
        // A left click paints the cell red, and Ctrl+Z then Ctrl+Y must take it to blank and back.
        click(cellCentre(3, 5));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor().picReal.getPixel(3, 5), kBlank);
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor().picReal.getPixel(3, 5), kRedPaint);

        // The menu once opened with nothing selected must not leave Cancel Select disabled.
        openEditMenu();
        // The menu was opened while nothing was selected, which is the state that must not leave
        // Cancel Select disabled afterwards.
        editMenu()->close();
        menuClosed();
        key(Qt::Key_I);
        drag(cellCentre(2, 2), cellCentre(6, 6));
        QVERIFY(editor().model.marquee.visible);
        // Alt+Backspace is sent as a key, so it works only if the Cancel Select action was enabled
        // again after that empty-selection opening.
        key(Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!editor().model.marquee.visible);
    }

    void keysGoToAnOpenMenuNotToTheHotKeys() {
        QVERIFY(startWindow());
        click(cellCentre(3, 5));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor().picReal.getPixel(3, 5), kBlank);

        openEditMenu();
        // With the menu open, Escape must close the menu instead of reaching the window as a key
        // of its own.
        key(Qt::Key_Escape);
        QVERIFY(!editMenu()->isVisible());
        menuClosed();

        openEditMenu();
        key(Qt::Key_R);  // the access letter of "&Redo", and the rectangle's hot key
        QVERIFY(!editMenu()->isVisible());
        // The redo took effect and the tool did not change. This proves the letter went to the
        // menu's access key, not to the rectangle hot key.
        QCOMPARE(editor().picReal.getPixel(3, 5), kRedPaint);
        QCOMPARE(editor().model.activeTool, std::string("ID-FS-Pencil"));
        menuClosed();

        // With the menu closed the letter is a hot key again.
        key(Qt::Key_R);
        QCOMPARE(editor().model.activeTool, std::string("ID-FS-Rectangle"));
    }

    void disabledEditItemsAreGreyedInTheDarkTheme() {
        QVERIFY(startWindow());
        // One click gives Undo something to undo and leaves nothing to redo. The next checks
        // confirm that Undo is enabled and Redo is disabled.
        click(cellCentre(1, 1));
        openEditMenu();
        // These object names belong to Undo and Redo in that order, as the enabled-state checks
        // below confirm.
        QAction* undo = editMenu()->findChild<QAction*>("MnuEditOpts_0");
        QAction* redo = editMenu()->findChild<QAction*>("MnuEditOpts_1");
        QVERIFY(undo && redo);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        const int enabled = brightestInItem(editMenu(), undo);
        const int disabled = brightestInItem(editMenu(), redo);
        // Disabled text must be more than 60 grey levels darker. For example, with enabled text at
        // 220 the disabled text must be below 160.
        QVERIFY2(disabled < enabled - 60, qPrintable(QString("enabled %1, disabled %2").arg(enabled).arg(disabled)));
        editMenu()->close();
    }

    void theMarginAroundTheGridIsNotCanvas() {
        QVERIFY(startWindow());
        // A wide view: the square picture leaves margins on every side.
        window_->canvasView().setFixedSize(500, 300);
        QApplication::processEvents();
        const QPoint origin = window_->canvasView().canvasOrigin();
        const QSize picture(editor().picContainer.pixelWidth(), editor().picContainer.pixelHeight());
        // The margins must be at least 8 pixels on the left and 4 below. This guarantees that
        // presses at -6 and +3 below land on margin and not on the picture.
        QVERIFY(origin.x() >= 8 && 300 - origin.y() - picture.height() >= 4);
        // This is the picture's last pixel column at mid-height, where the grid's closing line is
        // drawn. A press there must count as outside every cell.
        const QPoint closingLine = origin + QPoint(picture.width() - 1, picture.height() / 2);
        const struct {
            QPoint at;
            Qt::MouseButton button;
            const char* key;
        } presses[] = {
            {origin + QPoint(-6, 40), Qt::LeftButton, nullptr},
            {origin + QPoint(-6, 40), Qt::RightButton, "F"},
            {origin + QPoint(picture.width() + 3, 40), Qt::LeftButton, "P"},
            {origin + QPoint(40, picture.height() + 3), Qt::RightButton, "F"},
            {closingLine, Qt::LeftButton, "P"},
        };
        for (const auto& p : presses) {
            // Converts the letter to its Qt key, so 'F' becomes Key_A + 5, which is Key_F. That
            // tool is armed before the press. A null key keeps whatever tool is current.
            if (p.key) key(Qt::Key(Qt::Key_A + (p.key[0] - 'A')));
            click(p.at, p.button);
            // After every press, all pixels must still be blank, the document unmodified and the
            // history empty. So no tool may act on margin presses.
            for (Color c : editor().picReal.snapshot().pixels) QCOMPARE(c, kBlank);
            QVERIFY(!editor().modified());
            QVERIFY(!editor().document.history().canUndo());
        }

        hover(cellCentre(31, 0));
        // Cell (31, 0) reads as 32,1, so the read-out counts from one.
        QCOMPARE(readout("lblMsePos"), QString("Pointer (X,Y) is 32,1"));
        for (const QPoint& outside : {origin + QPoint(-6, 40), closingLine, origin + QPoint(40, picture.height() + 3)}) {
            // The pointer goes over a cell first so that both read-outs are filled. Moving outside
            // then has to clear them, which proves the clearing happens.
            hover(cellCentre(4, 4));
            QVERIFY(!readout("lblRGB").isEmpty());
            hover(outside);
            QCOMPARE(readout("lblMsePos"), QString());
            QCOMPARE(readout("lblRGB"), QString());
        }
    }

    void theSelectButtonIsLitOnlyWhileTheToolIsArmed() {
        QVERIFY(startWindow());
        auto* select = window_->findChild<QToolButton*>("ID-FS-Select");
        QVERIFY(select);
        // Clicking the button arms the tool, and a completed drag must turn the button off even
        // though the marquee stays visible.
        QTest::mouseClick(select, Qt::LeftButton);
        QVERIFY(select->isChecked());
        drag(cellCentre(2, 2), cellCentre(5, 5));
        QVERIFY(editor().model.marquee.visible);
        QVERIFY(!select->isChecked());
        // Choosing it again arms a second drag.
        QTest::mouseClick(select, Qt::LeftButton);
        QVERIFY(select->isChecked());
        drag(cellCentre(8, 8), cellCentre(10, 12));
        QVERIFY(editor().state.selection);
        // The second drag's corners (8, 8) and (10, 12) must appear as the selection's low x and
        // high y.
        QCOMPARE(editor().state.selection->xDelLo, 8);
        QCOMPARE(editor().state.selection->ydelHi, 12);
    }

    void theCanvasKeepsItsPlaceWhenTheColourLabelChanges() {
        QVERIFY(startWindow());
        QApplication::processEvents();
        const QRect before = window_->canvasView().geometry();
        // A caption far longer than any real one must not push the canvas. Its geometry is
        // compared before and after layout runs.
        editor().model.label5 = "Transparent Color -  RGB (255, 255, 255), a long and winding caption in any language";
        editor().refresh();
        QApplication::processEvents();
        QCOMPARE(window_->canvasView().geometry(), before);
        // A much shorter caption must not pull the canvas back either.
        editor().model.label5 = "(1, 2, 3)";
        editor().refresh();
        QApplication::processEvents();
        QCOMPARE(window_->canvasView().geometry(), before);
    }

    void theWindowFitsTheSmallestScreenTheDisplayCheckAccepts() {
        QVERIFY(startWindow());
        // 640 x 480 passes the display check; leave room for a title bar and a border.
        const QSize smallest = window_->minimumSizeHint();
        QVERIFY2(smallest.width() <= 640 - 10 && smallest.height() <= 480 - 40,
                 qPrintable(QString("minimum %1 x %2").arg(smallest.width()).arg(smallest.height())));
        const QRect area = window_->screen()->availableGeometry();
        // The opened window, with its frame, must lie wholly within the screen's available area.
        QVERIFY2(area.contains(window_->frameGeometry()),
                 qPrintable(QString("%1 x %2 at %3,%4 on %5 x %6").arg(window_->frameGeometry().width())
                                .arg(window_->frameGeometry().height()).arg(window_->frameGeometry().x())
                                .arg(window_->frameGeometry().y()).arg(area.width()).arg(area.height())));

        // At that size every control is inside the window, the command buttons included.
        window_->resize(640 - 10, 480 - 40);
        QApplication::processEvents();
        QList<QWidget*> controls;
        for (QToolButton* button : window_->findChildren<QToolButton*>()) controls.append(button);
        for (const char* name : {"lblMsePos", "lblRGB", "lblTransparentWell"})
            controls.append(window_->findChild<QWidget*>(name));
        controls.append(&window_->canvasView());
        for (QWidget* control : controls) {
            // Controls hidden at this size are skipped, because only what shows can fall outside
            // the window.
            if (!control->isVisibleTo(window_.get())) continue;
            // Each control's top-left corner is mapped into window coordinates, and its full
            // rectangle must fit inside the window's rectangle.
            const QRect placed(control->mapTo(window_.get(), QPoint(0, 0)), control->size());
            QVERIFY2(window_->rect().contains(placed), qPrintable(control->objectName()));
        }
    }

    void aMenuBarTooNarrowForItsMenusShowsTheThemesChevron() {
        // A bare menu bar is used, with no main window, so only the style decides how the overflow
        // button looks.
        QMenuBar bar;
        for (const char* title : {"&File", "&Edit", "E&ffects", "&Image", "&Animated Cursor", "&Help"})
            bar.addMenu(title)->addAction("Item");
        // Six titles cannot fit in 90 pixels, so the bar shows its extension button. That button
        // is the only tool button found in it.
        bar.resize(90, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto* more = bar.findChild<QToolButton*>();
        QVERIFY(more && more->isVisible());
        const QImage shown = more->icon().pixmap(QSize(16, 16)).toImage();
        int ink = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) ink += qAlpha(shown.pixel(x, y)) > 128;
        QVERIFY2(ink > 10, "the chevron is drawn");
        // The vertical bar's chevron points down: the same strokes turned.
        const QImage down = QApplication::style()
                                ->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton)
                                .pixmap(QSize(16, 16))
                                .toImage();
        // The horizontal chevron is rotated 90 degrees and compared with the vertical one. Up to 4
        // pixels may differ by more than 64 alpha levels, which allows for rounding.
        const QImage turned = shown.transformed(QTransform().rotate(90));
        QCOMPARE(down.size(), turned.size());
        int differing = 0;
        for (int y = 0; y < down.height(); ++y)
            for (int x = 0; x < down.width(); ++x)
                differing += std::abs(qAlpha(down.pixel(x, y)) - qAlpha(turned.pixel(x, y))) > 64;
        QVERIFY2(differing <= 4, qPrintable(QString("%1 pixels differ").arg(differing)));
    }

    void theCommandBarTakesOneRowAtTheDefaultSizeAndNoRowStartsWithASeparator() {
        // A temporary window that is built but never started, used only to read the default size
        // before the real window opens.
        const QSize defaultSize = MainWindow(*settings_, QCoreApplication::applicationDirPath()).size();
        // The default window fits a 1280-pixel screen with its border.
        QVERIFY2(defaultSize.width() <= 1280 - 10, qPrintable(QString::number(defaultSize.width())));
        QVERIFY(startWindow());
        QWidget* bar = window_->toolbar().commandBar();
        // The rows the command groups take at a window width, each separator checked on the way.
        const auto rowsAt = [&](int width) {
            window_->resize(width, defaultSize.height());
            QApplication::processEvents();
            QList<QRect> groups;
            for (QWidget* group : bar->findChildren<QWidget*>("commandGroup", Qt::FindDirectChildrenOnly)) {
                const QRect placed = group->geometry();
                // A group outside the bar is only warned about, not counted as a failure.
                if (!bar->rect().contains(placed)) qWarning() << "group outside the bar at" << placed;
                groups.append(placed);
            }
            QSet<int> rowTops;
            for (const QRect& group : groups) rowTops.insert(group.top());
            for (QWidget* separator : bar->findChildren<QWidget*>("separator", Qt::FindDirectChildrenOnly)) {
                const QRect line = separator->geometry();
                // Zero-size separators are not drawn and cannot start a row, so they are skipped.
                if (line.isEmpty()) continue;
                // A group shares the separator's row when the separator's vertical extent lies
                // within the group's.
                const auto onItsRow = [&](const QRect& group) { return group.top() <= line.top() && line.bottom() <= group.bottom(); };
                const bool groupBefore = std::ranges::any_of(
                    groups, [&](const QRect& g) { return onItsRow(g) && g.right() < line.left(); });
                const bool groupAfter = std::ranges::any_of(
                    groups, [&](const QRect& g) { return onItsRow(g) && g.left() > line.right(); });
                if (!groupBefore || !groupAfter) {
                    qWarning() << "separator at a row's end, at" << line << "in a" << width << "wide window";
                    return -1;
                }
            }
            return static_cast<int>(rowTops.size());
        };
        QCOMPARE(rowsAt(defaultSize.width()), 1);
        // Each narrower width, including the 630 that the smallest screen allows, must wrap to
        // more than one row. A -1 from a misplaced separator fails this check too.
        for (const int narrow : {800 - 10, 700, 640 - 10}) {
            const int rows = rowsAt(narrow);
            QVERIFY2(rows > 1, qPrintable(QString("%1 rows at %2").arg(rows).arg(narrow)));
        }
    }

    void wellCaptionsComeFromTheLanguageFileNamedInAnyCase() {
        QTemporaryDir program;
        // A program folder of its own is needed, because the language file is looked up in its
        // Languages subfolder.
        QVERIFY(QDir(program.path()).mkpath("Languages"));
        QFile language(program.filePath("Languages/Deutsch.ini"));
        QVERIFY(language.open(QIODevice::WriteOnly));
        language.write("[Form1]\nForm1=Pixalon\nlblLeftWell=Links\nlblRightWell=Rechts\n"
                       "lblTransparentWell=Durchsichtig\nPicMseColor=Farbe der linken Taste\n");
        language.close();
        // The setting is lowercase while the file is named Deutsch.ini, so the lookup must ignore
        // case.
        settings_->writeSetting("ComDiaSettings", "Lang", "deutsch");
        // The temporary folder is passed as the program folder, so the window reads its captions
        // from there.
        QVERIFY(startWindow(program.path()));
        QCOMPARE(window_->findChild<QLabel*>("lblLeftWell")->text(), QString("Links"));
        QCOMPARE(window_->findChild<QLabel*>("lblRightWell")->text(), QString("Rechts"));
        QCOMPARE(window_->findChild<QLabel*>("lblTransparentWell")->text(), QString("Durchsichtig"));
    }

    void aRecentPathShowsItsAmpersand() {
        // A recent path containing '&', which a menu would otherwise take as an access-key mark.
        settings_->writeSetting("RecentFiles", "1", "/home/ann/a&b.ico");
        QVERIFY(startWindow());
        QAction* recent = nullptr;
        for (QAction* action : window_->findChild<QMenu*>("mnuFile")->actions())
            if (action->text().contains("a&")) recent = action;
        QVERIFY(recent);
        // What a menu shows: "&&" reads as one "&", and no letter is underlined.
        QCOMPARE(QKeySequence::mnemonic(recent->text()), QKeySequence());
        QCOMPARE(recent->text().replace("&&", "&"), QString("/home/ann/a&b.ico"));
    }

    void noMenuGivesOneAccessKeyToTwoItems() {
        // Without doubling, this path's '&' would make S an access key in the File menu.
        settings_->writeSetting("RecentFiles", "1", "/home/ann/Save&Share.ico");
        QVERIFY(startWindow());
        // The menu bar's titles, each of its menus and the pop-up menu are each checked
        // separately, since access keys only clash within one menu.
        QList<QPair<QString, QList<QAction*>>> menus{{"menu bar", window_->menuBar()->actions()}};
        for (QAction* title : window_->menuBar()->actions())
            if (title->menu()) menus.append({title->menu()->objectName(), title->menu()->actions()});
        menus.append({"mnuPopUp", window_->findChild<QMenu*>("mnuPopUp")->actions()});
        int keys = 0;
        for (const auto& [menu, items] : menus) {
            QHash<QKeySequence, QString> taken;
            for (QAction* item : items) {
                const QKeySequence accessKey = QKeySequence::mnemonic(item->text());
                // Separators and items without an access letter are skipped, because they cannot
                // clash.
                if (item->isSeparator() || accessKey.isEmpty()) continue;
                ++keys;
                QVERIFY2(!taken.contains(accessKey), qPrintable(QString("%1: \"%2\" and \"%3\" share %4").arg(
                                                          menu, taken.value(accessKey), item->text(), accessKey.toString())));
                taken.insert(accessKey, item->text());
            }
        }
        // More than 20 access keys must have been seen in all, so the check cannot pass with empty
        // captions.
        QVERIFY2(keys > 20, "the captions come from the language file");
    }

    void tabGoesRoundTheWellsTheTransparentButtonTheBrushWidthAndTheCanvasShowingWhereItIs() {
        QVERIFY(startWindow());
        const QList<QWidget*> round = tabRound();
        QVERIFY(!round.contains(nullptr));
        // With the keyboard on the canvas, the first Tab goes to the left well, which is the head
        // of the list.
        window_->focusCanvas();
        QCOMPARE(QApplication::focusWidget(), &window_->canvasView());
        QWidget* border = window_->findChild<QWidget*>("canvasBorder");
        // The border's top edge only: the canvas inside changes with every click.
        const auto borderEdge = [border] { return border->grab(QRect(0, 0, border->width(), 4)).toImage(); };
        const QImage borderUnfocused = borderEdge();
        for (QWidget* control : round) {
            // Each control is grabbed before it takes focus, so its focused picture must differ
            // from its own unfocused one.
            const QImage unfocused = control->grab().toImage();
            key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
            const QImage focused = control == &window_->canvasView() ? borderEdge() : control->grab().toImage();
            QVERIFY2(focused != (control == &window_->canvasView() ? borderUnfocused : unfocused),
                     qPrintable(control->objectName() + " " + control->accessibleName() + " shows no focus"));
        }
        key(Qt::Key_Backtab);
        // Backtab from the canvas must go back to the brush width, the second-to-last entry, and
        // the border must lose its ring.
        QCOMPARE(QApplication::focusWidget(), round[round.size() - 2]);
        QCOMPARE(borderEdge(), borderUnfocused);
        // A click on the canvas takes the keyboard back without the focus ring: that is where it lives.
        click(cellCentre(2, 2));
        QCOMPARE(QApplication::focusWidget(), &window_->canvasView());
        QCOMPARE(borderEdge(), borderUnfocused);
    }

    void keysActOnTheControlThatHasTheKeyboardAndTheHotKeysStillWork() {
        QVERIFY(startWindow());
        const QList<QWidget*> round = tabRound();
        window_->focusCanvas();
        const auto tabTo = [&](QWidget* control) {
            // Tab is pressed at most once per control, which is one full round, and stops as soon
            // as the control has the keyboard.
            for (int i = 0; i < round.size() && QApplication::focusWidget() != control; ++i) key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
        };
        int choosers = 0;

        // Space on the left well opens its colour chooser; Enter on the transparent well
        // paints the left button with the transparent colour.
        tabTo(round[0]);
        // The answer is set up before Space, because the chooser opens and closes within that key
        // press.
        answerColourChooser(QColor(0, 0, 255), &choosers);
        key(Qt::Key_Space);
        QCOMPARE(choosers, 1);
        QCOMPARE(editor().model.leftColor, rgb(0, 0, 255));
        // The headless platform leaves no window active after a dialog; a desktop gives the
        // keyboard back to the main window, on the control that had it.
        QVERIFY(activateMainWindow());
        QCOMPARE(QApplication::focusWidget(), round[0]);
        tabTo(round[2]);
        // Return on the transparent well copies the transparent colour, 197,197,197, into the left
        // button's colour.
        key(Qt::Key_Return);
        QCOMPARE(editor().model.leftColor, rgb(197, 197, 197));

        // Space on the transparent-colour button opens its chooser, cancelled here.
        tabTo(round[3]);
        // An invalid colour makes the helper cancel the chooser, so the transparent colour must
        // stay as it was.
        answerColourChooser(QColor(), &choosers);
        key(Qt::Key_Space);
        QCOMPARE(choosers, 2);
        QCOMPARE(editor().state.transparentColor, rgb(197, 197, 197));
        QVERIFY(activateMainWindow());

        // The arrow keys step the brush width, and the editor takes every step.
        tabTo(round[4]);
        auto* brush = qobject_cast<pix::ui::BrushWidthButton*>(round[4]);
        QCOMPARE(brush->currentIndex(), 0);
        const struct {
            Qt::Key key;
            int index;
        } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Up, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}};
        for (const auto& step : steps) {
            key(step.key);
            QCOMPARE(brush->currentIndex(), step.index);
            QCOMPARE(editor().model.brushIndex, step.index);
        }

        // With the keyboard on the brush width a shortcut and a letter hot key still reach the editor.
        click(cellCentre(4, 4), Qt::RightButton);
        QCOMPARE(editor().picReal.getPixel(4, 4), rgb(255, 255, 0));
        tabTo(round[4]);
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor().picReal.getPixel(4, 4), kBlank);
        QCOMPARE(QApplication::focusWidget(), round[4]);
        // E arms the eraser, the brush width stays where the arrows left it, and the keyboard
        // moves to the canvas.
        key(Qt::Key_E);
        QVERIFY(editor().state.tools.eraseIt);
        QCOMPARE(brush->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), &window_->canvasView());
    }

    void anErrorAboutTheCommandLineFileShowsOverTheWindow() {
        QFile damaged(folder_.filePath("damaged.ico"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not an icon at all");
        damaged.close();
        // The window is built but not started, so the error appears during start().
        window_ = std::make_unique<MainWindow>(*settings_, QCoreApplication::applicationDirPath());
        bool windowVisibleUnderTheBox = false;
        bool boxSeen = false;
        // A stack timer is enough here, because start() runs its own event loop while the message
        // box is open. The timer dismisses the box and records whether the window was already
        // showing beneath it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxSeen = true;
                windowVisibleUnderTheBox = window_->isVisible();
                box->done(QMessageBox::Ok);
            }
        });
        poll.start(20);
        // start() must still succeed when the file it was given cannot be opened.
        QVERIFY(window_->start(damaged.fileName().toStdString(), ScreenInfo{1280, 1024, 24}));
        poll.stop();
        QVERIFY(boxSeen);
        QVERIFY(windowVisibleUnderTheBox);
    }
};

PIXALON_WINDOW_TEST(WindowInputTest)
#include "tst_windowinput.moc"
