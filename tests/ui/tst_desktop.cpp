// The guide behind F1 and the toolbar's help button, and the association item, in the
// real main window, headless. File URLs are caught instead of reaching a browser.
#include <QtTest>

#include <QDesktopServices>
#include <QMenuBar>
#include <QToolButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "editor/Editor.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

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
    OpenedUrls opened_;

    QUrl guide() const {
        return QUrl::fromLocalFile(QString::fromStdString(helpFilePath(window_->editor().programFolder)));
    }

    QAction* fileMenuItem(const QString& name) {
        for (QAction* action : window_->menuBar()->actions())
            if (action->menu())
                for (QAction* item : action->menu()->actions())
                    if (item->objectName() == name) return item;
        return nullptr;
    }

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler("file", &opened_, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    void init() {
        opened_.urls.clear();
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void guideShipsInTheProgramFolder() { QVERIFY(QFileInfo(guide().toLocalFile()).isFile()); }

    void f1OpensTheGuide() {
        QTest::keyClick(window_.get(), Qt::Key_F1);
        QCOMPARE(opened_.urls, QList<QUrl>{guide()});
    }

    void toolbarHelpButtonOpensTheSameGuide() {
        QToolButton* help = nullptr;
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
};

PIXALON_WINDOW_TEST(DesktopTest)
#include "tst_desktop.moc"
