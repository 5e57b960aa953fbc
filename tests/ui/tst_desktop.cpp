// The guide behind F1 and the toolbar's help button, and the association item, in the
// real main window, headless. File URLs are caught instead of reaching a browser.
#include <QtTest>

#include <QDesktopServices>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "editor/Editor.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

// Records each URL handed to it in arrival order, so file URLs the window opens end up in a list
// instead of reaching a browser; the slot's name must match the "open" string passed to
// setUrlHandler.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class DesktopTest : public MainWindowHarness {
    Q_OBJECT

private:
    // Owned by the test object, so it outlives every window; the handler registered in
    // initTestCase points at it until cleanupTestCase removes it.
    OpenedUrls opened_;

    // The local-file URL of helpFilePath for the editor's programFolder, which F1 and the help
    // button are both expected to open.
    QUrl guide() const {
        return QUrl::fromLocalFile(QString::fromStdString(helpFilePath(window_->editor().programFolder)));
    }

    // An item of the menu bar's menus or their submenus.
    static QAction* menuItem(const QList<QAction*>& actions, const QString& name) {
        // Depth-first search that matches an action's own objectName or the objectName of the menu
        // it opens, so a submenu is found by its menu's name; the first match wins and nullptr
        // means none.
        for (QAction* action : actions) {
            if (action->objectName() == name || (action->menu() && action->menu()->objectName() == name)) return action;
            if (action->menu())
                if (QAction* found = menuItem(action->menu()->actions(), name)) return found;
        }
        return nullptr;
    }
    QAction* menuItem(const QString& name) { return menuItem(window_->menuBar()->actions(), name); }

    // Looks only one level down: the direct items of each top-level menu, matched by the action's
    // objectName, never submenus or menu names.
    QAction* fileMenuItem(const QString& name) {
        for (QAction* action : window_->menuBar()->actions())
            if (action->menu())
                for (QAction* item : action->menu()->actions())
                    if (item->objectName() == name) return item;
        return nullptr;
    }

private slots:
    // Registered before any window starts, so every local-file URL passed to QDesktopServices from
    // then on calls opened_.open.
    void initTestCase() { QDesktopServices::setUrlHandler("file", &opened_, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    // The list is emptied before a new window starts, so the single-element comparisons below see
    // only this test's opens.
    void init() {
        opened_.urls.clear();
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void guideShipsInTheProgramFolder() { QVERIFY(QFileInfo(guide().toLocalFile()).isFile()); }

    void f1OpensTheGuide() {
        QTest::keyClick(window_.get(), Qt::Key_F1);
        // Comparing whole lists also fails if the guide is opened twice or something else is
        // opened.
        QCOMPARE(opened_.urls, QList<QUrl>{guide()});
    }

    void toolbarHelpButtonOpensTheSameGuide() {
        QToolButton* help = nullptr;
        // Scans every QToolButton under the window; if several share the name, the last one found
        // is used.
        for (QToolButton* button : window_->findChildren<QToolButton*>())
            if (button->objectName() == "ID-FS-help")
                help = button;
        QVERIFY2(help, "no help button on the toolbar");
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(opened_.urls, QList<QUrl>{guide()});
    }

    void associationItemTakesItsCaptionFromTheLanguageFile() {
        QAction* item = fileMenuItem("mnuAssociate");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("&Associate program with ico files"));
        QVERIFY(item->isEnabled());
    }

    // Without a language in the settings the desktop's locale chooses it, and the toolbar's
    // names come from the same file.
    void theLocaleChoosesTheLanguageUntilTheSettingsNameOne() {
        window_.reset();
        // qgetenv returns a null array for an unset variable, which lets the restore at the end
        // tell unset apart from set-but-empty.
        const QByteArray savedLang = qgetenv("LANG");
        const QByteArray savedAll = qgetenv("LC_ALL");
        const QByteArray savedMessages = qgetenv("LC_MESSAGES");
        // With LC_ALL and LC_MESSAGES unset, LANG alone decides the message locale, which makes
        // German the desktop's choice.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "de_DE.UTF-8");
        QVERIFY(startWindow());
        QCOMPARE(menuItem("mnuFile")->text(), QString("&Datei"));
        QCOMPARE(menuItem("mnuAppearanceDark")->text(), QString("D&unkel"));
        QToolButton* pencil = window_->findChild<QToolButton*>("ID-FS-Pencil");
        QVERIFY(pencil);
        QCOMPARE(pencil->toolTip(), QString("Stift (P)"));
        // The editor's own message table switches as well as the widget texts.
        QCOMPARE(editor().message(10), std::string("Unbenannt"));

        window_.reset();
        // A Lang setting wins over the German locale: the restarted window comes up in Spanish.
        settings_->writeSetting("ComDiaSettings", "Lang", "Spanish");
        QVERIFY(startWindow());
        QCOMPARE(menuItem("mnuFile")->text(), QString("&Archivo"));
        // Restores the English setting and the saved environment so later tests start as before.
        settings_->writeSetting("ComDiaSettings", "Lang", "English");
        qputenv("LANG", savedLang);
        if (savedAll.isNull()) qunsetenv("LC_ALL"); else qputenv("LC_ALL", savedAll);
        if (savedMessages.isNull()) qunsetenv("LC_MESSAGES"); else qputenv("LC_MESSAGES", savedMessages);
    }

    // View > Appearance redraws the open window in the look chosen, the parts with colours
    // of their own included, and the next start keeps the choice.
    void appearanceChoiceRecoloursTheWindowAndIsKept() {
        QAction* system = menuItem("mnuAppearanceSystem");
        QAction* light = menuItem("mnuAppearanceLight");
        QAction* dark = menuItem("mnuAppearanceDark");
        QVERIFY(system && light && dark);
        // On the window as init starts it, System is the checked look.
        QVERIFY(system->isChecked());
        QCOMPARE(light->text(), QString("&Light"));
        const auto* readout = window_->findChild<QLineEdit*>("lblMsePos");
        QVERIFY(readout);
        // Light, dark, then light again: each switch is checked in both directions, and the last
        // choice, Light, is what the setting must hold.
        for (QAction* item : {light, dark, light}) {
            item->trigger();
            const Look& chosen = item == dark ? darkLook() : lightLook();
            // Compares addresses: look() must return the very object lightLook() or darkLook()
            // returns.
            QCOMPARE(&look(), &chosen);
            QCOMPARE(qApp->palette().color(QPalette::Window), chosen.window);
            // The position readout has a palette of its own, so it is checked separately from the
            // application palette.
            QCOMPARE(readout->palette().color(QPalette::Base), chosen.positionFill);
            QCOMPARE(readout->palette().color(QPalette::Text), chosen.readoutText);
            QVERIFY(item->isChecked());
        }
        QCOMPARE(settings_->readSetting("ComDiaSettings", "Appearance", ""), std::string("Light"));
        // A new window on reopened settings shows whether the choice was stored and read back.
        window_.reset();
        openSettings();
        QVERIFY(startWindow());
        QVERIFY(menuItem("mnuAppearanceLight")->isChecked());
    }
};

PIXALON_WINDOW_TEST(DesktopTest)
#include "tst_desktop.moc"
