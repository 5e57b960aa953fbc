/*
 * Checks the toolbar's widgets from the outside: the command bar, tool palette, image bar and
 * about panel, plus the canvas cursors. Each slot gets a fresh Toolbar on a shown host from init,
 * and cleanup destroys both afterwards. Buttons are found by object name, which is also the
 * command string the toolbar's fsCommand signal carries. Incoming state goes in through
 * setVariable, setCurrentTool and setBrushWidthIndex. The tests then read it back from button
 * state, button text, labels and getVariable, and QSignalSpy confirms which of those paths send a
 * command and which stay silent.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "TestClassRegistry.h"
#include "ui/AboutPanel.h"
#include "ui/BrushWidthButton.h"
#include "ui/CanvasCursors.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarIcons.h"

using pix::ui::BrushWidthButton;
using pix::ui::Toolbar;

namespace {

// Each entry is both a button's object name and the first argument its click sends.
// everyButtonIsAKnownCommand sorts both sides before comparing, so the order here is free, but a
// missing, extra or repeated name makes that comparison fail.
const QStringList kButtonCommands{
    "ID-FS-New",       "ID-FS-Open",          "ID-FS-Save",        "ID-FS-Undo",       "ID-FS-Redo",
    "ID-FS-Cut",       "ID-FS-Copy",          "ID-FS-Paste",       "ID-FS-Remove",     "ID-FS-Sharper",
    "ID-FS-Blurer",    "ID-FS-GrayScale",     "ID-FS-Inverse",     "ID-FS-Up",         "ID-FS-Down",
    "ID-FS-Left",      "ID-FS-Right",         "ID-FS-FlipHorizontal", "ID-FS-FlipVertical",
    "ID-FS-RotateLeft", "ID-FS-RotateRight",  "ID-FS-iconSizeBtn", "ID-FS-changeTransColor",
    "ID-FS-help",      "ID-FS-About",         "ID-FS-Pencil",      "ID-FS-Eraser",     "ID-FS-Line",
    "ID-FS-Rectangle", "ID-FS-FilledRectangle", "ID-FS-Ellipse",   "ID-FS-FilledEllipse",
    "ID-FS-Fill",      "ID-FS-PickColor",     "ID-FS-ChangeColor", "ID-FS-Select",     "ID-FS-Text",
    "ID-FS-NewImage",  "ID-FS-DuplicateImage", "ID-FS-DeleteImage",
};

// Paired by index with the variable list in dimVariableTogglesItsButton_data, so the two lists
// must keep the same order.
const QStringList kDimCommands{"ID-FS-Undo", "ID-FS-Redo", "ID-FS-Cut", "ID-FS-Copy", "ID-FS-Paste", "ID-FS-Remove"};

// Records context menu requests that reach it, as the main window would.
class MenuSpyWindow : public QWidget {
public:
    // Counts only the context menu events that reach this widget's own handler. The override does
    // not call the base class, so each event it counts stays handled here.
    int menuRequests = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++menuRequests; }
};

// Covers the three roots and all their descendants. Calling aboutPanel() here makes the panel
// exist if it did not yet, as aboutPanelMadeLateShowsTheVersionSentBefore shows.
QList<QWidget*> allToolbarWidgets(Toolbar& toolbar) {
    QList<QWidget*> widgets;
    for (QWidget* root : {toolbar.commandBar(), toolbar.toolPalette(), toolbar.aboutPanel()}) {
        widgets << root;
        widgets << root->findChildren<QWidget*>();
    }
    return widgets;
}

// Sums alpha over every pixel as a measure of how much of the icon is drawn. A fully opaque 24x24
// pixmap gives 576 * 255 = 146880, well inside int.
int totalAlpha(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
    return sum;
}

}  // namespace

class ToolbarTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> host_;
    std::unique_ptr<Toolbar> toolbar_;

    // Searches the roots in order and keeps the first match. findChild looks through all
    // descendants by object name, and the result is nullptr when no root has the name.
    QToolButton* button(const QString& command) const {
        QToolButton* found = nullptr;
        for (QWidget* root : {toolbar_->commandBar(), toolbar_->toolPalette(), toolbar_->imageBar()})
            if (!found) found = root->findChild<QToolButton*>(command);
        return found;
    }
    // Takes the first BrushWidthButton under the palette. The class is a QToolButton, as the
    // qobject_cast in everyButtonIsAKnownCommand relies on.
    BrushWidthButton* brushWidth() const { return toolbar_->toolPalette()->findChild<BrushWidthButton*>(); }

private slots:
    // A new host and toolbar for every test function, so variables, checked tools and brush width
    // never carry over from one test to the next.
    void init() {
        host_ = std::make_unique<QWidget>();
        toolbar_ = std::make_unique<Toolbar>(host_.get());
        host_->show();
    }

    // The toolbar is destroyed first, while the host and the widgets it parents are still alive.
    void cleanup() {
        toolbar_.reset();
        host_.reset();
    }

    void clickSendsItsCommand_data() {
        QTest::addColumn<QString>("command");
        for (const QString& command : kButtonCommands) QTest::newRow(qPrintable(command)) << command;
    }

    // A click must send exactly one fsCommand, with the button's name as the command and an empty
    // second argument.
    void clickSendsItsCommand() {
        QFETCH(QString, command);
        QToolButton* target = button(command);
        QVERIFY2(target, "no button for this command");
        QSignalSpy sent(toolbar_.get(), &Toolbar::fsCommand);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), command);
        QCOMPARE(sent.at(0).at(1).toString(), QString());
    }

    // The brush width control is left out because it sends IDC_FS_brushWidth with a value rather
    // than a button command.
    void everyButtonIsAKnownCommand() {
        QStringList shown;
        for (QWidget* root : {toolbar_->commandBar(), toolbar_->toolPalette(), toolbar_->imageBar()})
            for (QToolButton* found : root->findChildren<QToolButton*>())
                if (!qobject_cast<BrushWidthButton*>(found)) shown << found->objectName();
        shown.sort();
        QStringList expected = kButtonCommands;
        expected.sort();
        QCOMPARE(shown, expected);
    }

    // The existing comment states the policy; only the transparent-colour button, which has no
    // letter key, may take Tab focus.
    void onlyTabReachesTheKeylessControlsAndButtonsExplainThemselves() {
        // Letter hot keys belong to the main window: a click never takes the keyboard, and
        // Tab reaches only what has no key of its own.
        for (const QString& command : kButtonCommands) {
            QToolButton* target = button(command);
            // Only ID-FS-changeTransColor may take focus, and only by Tab; every other listed
            // button has NoFocus.
            QCOMPARE(target->focusPolicy(), command == "ID-FS-changeTransColor" ? Qt::TabFocus : Qt::NoFocus);
            QVERIFY2(!target->toolTip().isEmpty(), qPrintable(command));
            QVERIFY2(!target->accessibleName().isEmpty(), qPrintable(command));
        }
        QCOMPARE(brushWidth()->focusPolicy(), Qt::TabFocus);
        QCOMPARE(button("ID-FS-Pencil")->toolTip(), QString("Pencil (P)"));
        QCOMPARE(button("ID-FS-FilledRectangle")->toolTip(), QString("Filled rectangle (Shift+R)"));
        QCOMPARE(button("ID-FS-PickColor")->toolTip(), QString("Pick colour (Shift+P)"));
        QCOMPARE(button("ID-FS-Undo")->toolTip(), QString("Undo (Ctrl+Z)"));
    }

    void iconsExistAndDimWhenDisabled() {
        for (const QString& command : kButtonCommands) {
            const QIcon icon = button(command)->icon();
            QVERIFY2(!icon.isNull(), qPrintable(command));
            // Both states are rendered at the same 24x24 size, so their alpha sums compare
            // directly.
            const int normal = totalAlpha(icon.pixmap(QSize(24, 24), QIcon::Normal));
            const int disabled = totalAlpha(icon.pixmap(QSize(24, 24), QIcon::Disabled));
            QVERIFY2(normal > 0, qPrintable(command));
            // Disabled must carry under half the normal coverage. For example, a normal sum of
            // 60000 requires a disabled sum below 30000.
            QVERIFY2(disabled * 2 < normal, qPrintable(command));
        }
        // A name with no icon yields a null icon rather than a fallback picture.
        QVERIFY(pix::ui::toolbarIcon("ID-FS-exit").isNull());
    }

    void brushWidthSendsTheChosenText() {
        QSignalSpy sent(toolbar_.get(), &Toolbar::fsCommand);
        // Index 1 shows "2". Setting the index from code updates the text and accessible
        // description without sending anything, which the count of 0 confirms.
        toolbar_->setBrushWidthIndex(1);
        QCOMPARE(brushWidth()->currentText(), QString("2"));
        QCOMPARE(brushWidth()->accessibleDescription(), QString("2"));
        QCOMPARE(sent.count(), 0);
        // Key_Down moves from "2" to "3" and sends it, so a step made from the keyboard is a user
        // choice and is sent.
        QTest::keyClick(brushWidth(), Qt::Key_Down);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), QString("IDC_FS_brushWidth"));
        QCOMPARE(sent.at(0).at(1).toString(), QString("3"));
        QStringList entries;
        for (int i = 0; i < brushWidth()->count(); ++i) entries << brushWidth()->itemText(i);
        QCOMPARE(entries, QStringList({"1", "2", "3", "4", "5"}));

        // Steps stop at the ends; one onto the entry already shown sends nothing.
        QTest::keyClick(brushWidth(), Qt::Key_End);
        QTest::keyClick(brushWidth(), Qt::Key_Right);
        QCOMPARE(sent.count(), 2);
        QCOMPARE(sent.at(1).at(1).toString(), QString("5"));

        // The list shows the current width ticked; an entry chosen there is sent.
        bool listed = false;
        // Queued before the key press, this runs inside the event loop that Space starts while the
        // list is showing. It records that entry 4 ("5") is ticked, then picks entry 0 ("1"). If
        // the list were not visible by then, listed stays false.
        QTimer::singleShot(0, this, [&] {
            QMenu* list = brushWidth()->list();
            listed = list->isVisible() && list->actions().at(4)->isChecked();
            list->actions().at(0)->trigger();
            list->close();
        });
        QTest::keyClick(brushWidth(), Qt::Key_Space);
        QVERIFY(listed);
        QCOMPARE(brushWidth()->currentText(), QString("1"));
        QCOMPARE(brushWidth()->accessibleDescription(), QString("1"));
        QCOMPARE(sent.count(), 3);
        QCOMPARE(sent.at(2).at(1).toString(), QString("1"));
    }

    // Each row names a variable and the kDimCommands entry at the same index, for example
    // _root.cutdim with ID-FS-Cut.
    void dimVariableTogglesItsButton_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("command");
        const QStringList variables{"_root.undodim", "_root.redodim",   "_root.cutdim",
                                    "_root.copydim", "_root.pastedim", "_root.removedim"};
        for (int i = 0; i < variables.size(); ++i)
            QTest::newRow(qPrintable(variables[i])) << variables[i] << kDimCommands[i];
    }

    void dimVariableTogglesItsButton() {
        QFETCH(QString, variable);
        QFETCH(QString, command);
        // "1" disables only the paired button and leaves the other five enabled. "0" enables it
        // again, after which all six are enabled.
        toolbar_->setVariable(variable.toStdString(), "1");
        for (const QString& other : kDimCommands) QCOMPARE(button(other)->isEnabled(), other != command);
        toolbar_->setVariable(variable.toStdString(), "0");
        for (const QString& other : kDimCommands) QVERIFY(button(other)->isEnabled());
    }

    void sizeAndTransparentColourAreShown() {
        // The size button's text joins the two values as "width x height", so both variables feed
        // one label.
        toolbar_->setVariable("_root.iconWidth", "48");
        toolbar_->setVariable("_root.iconHight", "24");
        QCOMPARE(button("ID-FS-iconSizeBtn")->text(), QString("48 x 24"));
        // The colour text is shown exactly as given, with spaces kept, not parsed and reformatted.
        toolbar_->setVariable("_root.transRGB", "(197,197,197)");
        QCOMPARE(button("ID-FS-changeTransColor")->text(), QString("(197,197,197)"));
        toolbar_->setVariable("_root.transRGB", "(10, 20, 30)");
        QCOMPARE(button("ID-FS-changeTransColor")->text(), QString("(10, 20, 30)"));
    }

    // An unset name reads back as an empty string. A later set replaces an earlier one, and names
    // the toolbar does not use are stored all the same.
    void getVariableReturnsTheLastValueSet() {
        QCOMPARE(toolbar_->getVariable("_root.iconWidth"), std::string());
        toolbar_->setVariable("_root.hideall", "2");
        toolbar_->setVariable("_root.hideall", "true");
        toolbar_->setVariable("_root.somethingElse", "x");
        toolbar_->setVariable("_root.cutdim", "1");
        QCOMPARE(toolbar_->getVariable("_root.hideall"), std::string("true"));
        QCOMPARE(toolbar_->getVariable("_root.somethingElse"), std::string("x"));
        QCOMPARE(toolbar_->getVariable("_root.cutdim"), std::string("1"));
    }

    // setCurrentTool checks the named palette button and unchecks the one before it. An empty
    // name, or a command that is not a palette tool, leaves no palette button checked. None of
    // this sends a command.
    void currentToolIsShownWithoutSending() {
        QSignalSpy sent(toolbar_.get(), &Toolbar::fsCommand);
        toolbar_->setCurrentTool("ID-FS-Ellipse");
        QVERIFY(button("ID-FS-Ellipse")->isChecked());
        toolbar_->setCurrentTool("ID-FS-Text");
        QVERIFY(button("ID-FS-Text")->isChecked());
        QVERIFY(!button("ID-FS-Ellipse")->isChecked());
        for (const QString& none : {QString(), QString("ID-FS-Undo")}) {
            toolbar_->setCurrentTool("ID-FS-Text");
            toolbar_->setCurrentTool(none);
            for (QToolButton* tool : toolbar_->toolPalette()->findChildren<QToolButton*>())
                QVERIFY2(!tool->isChecked(), qPrintable(tool->objectName()));
        }
        QCOMPARE(sent.count(), 0);
    }

    // The panel starts hidden. The version label is "Version " followed by the value, and the OK
    // button, which never takes focus, sends ID-FS-okAbout.
    void aboutPanelShowsVersionAndOkSends() {
        QWidget* panel = toolbar_->aboutPanel();
        QVERIFY(panel->isHidden());
        toolbar_->setVariable("_root.version", "1.0.0.0");
        QStringList texts;
        for (QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.contains("Pixalon"));
        QVERIFY(texts.contains("Icon and cursor editor"));
        QVERIFY(texts.contains("Version 1.0.0.0"));

        panel->show();
        QSignalSpy sent(toolbar_.get(), &Toolbar::fsCommand);
        auto* ok = panel->findChild<QPushButton*>();
        QVERIFY(ok);
        QCOMPARE(ok->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), QString("ID-FS-okAbout"));
    }

    // A version set before the panel exists is kept and shown when aboutPanel() first builds the
    // panel. hasAboutPanel() is false until that call.
    void aboutPanelMadeLateShowsTheVersionSentBefore() {
        Toolbar toolbar;
        toolbar.setVariable("_root.version", "2.3.4.5");
        QVERIFY(!toolbar.hasAboutPanel());
        QStringList texts;
        for (QLabel* label : toolbar.aboutPanel()->findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.contains("Version 2.3.4.5"));
        QSignalSpy sent(&toolbar, &Toolbar::fsCommand);
        toolbar.aboutPanel()->show();
        QTest::mouseClick(toolbar.aboutPanel()->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(sent.count(), 1);
    }

    // The spy first counts one request from an ordinary child, which shows that requests do reach
    // it. The count must still be 1 after every toolbar widget has been sent both a mouse and a
    // keyboard request, and each of those widgets must carry a policy that opens no menu.
    void rightClickOverTheToolbarOpensNoMenu() {
        MenuSpyWindow window;
        Toolbar toolbar(&window);
        // The spy does see a request from an ordinary child, so silence below means something.
        auto* ordinary = new QLabel("ordinary", &window);
        QContextMenuEvent fromOrdinary(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(ordinary, &fromOrdinary);
        QCOMPARE(window.menuRequests, 1);

        for (QWidget* widget : allToolbarWidgets(toolbar)) {
            const Qt::ContextMenuPolicy policy = widget->contextMenuPolicy();
            QVERIFY2(policy == Qt::PreventContextMenu || policy == Qt::NoContextMenu,
                     qPrintable(widget->objectName()));
            for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
                QContextMenuEvent request(reason, QPoint(1, 1), QPoint(1, 1));
                QApplication::sendEvent(widget, &request);
            }
        }
        QCOMPARE(window.menuRequests, 1);
    }

    // A toolbar without an owner deletes its own widgets, so every QPointer goes null. With an
    // owner, deleting the owner deletes the widgets while the Toolbar lives on, and its setters
    // must still run and keep their values afterwards.
    void widgetsFollowTheirOwner() {
        auto loose = std::make_unique<Toolbar>();
        const QPointer<QWidget> bar = loose->commandBar();
        const QPointer<QWidget> palette = loose->toolPalette();
        const QPointer<QWidget> about = loose->aboutPanel();
        loose.reset();
        QVERIFY(!bar && !palette && !about);

        auto window = std::make_unique<QWidget>();
        Toolbar adopted(window.get());
        const QPointer<QWidget> kept = adopted.commandBar();
        window.reset();
        QVERIFY(!kept);
        adopted.setVariable("_root.undodim", "1");
        adopted.setVariable("_root.iconWidth", "16");
        adopted.setVariable("_root.iconHight", "16");
        adopted.setVariable("_root.version", "1.0.0.0");
        adopted.setCurrentTool("ID-FS-Pencil");
        adopted.setBrushWidthIndex(2);
        QCOMPARE(adopted.getVariable("_root.undodim"), std::string("1"));
    }

    // Rows pair cursor indices 0 to 4 with the region inside the 32x32 image where each cursor's
    // hot spot is allowed to be.
    void canvasCursorsAreOutlinedWithHotSpotsOnTheShape_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("hotSpotArea");
        QTest::newRow("draw: tip at bottom-left") << 0 << QRect(0, 24, 8, 8);
        QTest::newRow("eraser: corner at bottom-left") << 1 << QRect(0, 22, 10, 10);
        QTest::newRow("crosshair: centre") << 2 << QRect(14, 14, 4, 4);
        QTest::newRow("arrow: tip at top-left") << 3 << QRect(0, 0, 3, 3);
        QTest::newRow("text: centre") << 4 << QRect(13, 13, 6, 6);
    }

    // The cursor must be a 32x32 bitmap cursor whose hot spot lies in the given area and on a
    // pixel with alpha above 128. More than 512 of its 1024 pixels must be fully clear, and it
    // needs at least one opaque dark pixel (gray below 40) and one opaque light pixel (gray above
    // 215).
    void canvasCursorsAreOutlinedWithHotSpotsOnTheShape() {
        QFETCH(int, index);
        QFETCH(QRect, hotSpotArea);
        const QCursor cursor = pix::ui::canvasCursor(index);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(hotSpotArea.contains(cursor.hotSpot()));
        QVERIFY2(qAlpha(image.pixel(cursor.hotSpot())) > 128, "the hot spot must lie on the drawn figure");
        int clear = 0, dark = 0, light = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 0) ++clear;
                else if (qAlpha(p) == 255 && qGray(p) < 40) ++dark;
                else if (qAlpha(p) == 255 && qGray(p) > 215) ++light;
            }
        }
        QVERIFY(clear > 32 * 32 / 2);
        QVERIFY(dark > 0);
        QVERIFY(light > 0);
    }

    // Indices outside the drawn set, here 6 and -1, fall back to the standard arrow shape.
    void unknownCursorIndexIsTheStandardArrow() {
        QCOMPARE(pix::ui::canvasCursor(6).shape(), Qt::ArrowCursor);
        QCOMPARE(pix::ui::canvasCursor(-1).shape(), Qt::ArrowCursor);
    }
};

PIXALON_WINDOW_TEST(ToolbarTest)
#include "tst_toolbar.moc"
