// The main window driven through real Qt events, headless.
#include <QtTest>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QToolButton>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "formats/ico/IconWriter.h"
#include "ui/CanvasView.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"

using namespace pix;
using namespace pix::ui;

class MainWindowTest : public MainWindowHarness {
    Q_OBJECT

private slots:
    // Each test function gets fresh settings and a newly started window, so no drawing, tool or
    // open file carries over from the one before.
    void init() {
        openSettings();
        QVERIFY(startWindow());
    }

    // Dropping the window after each test lets the next init() build its own; nothing drawn in one
    // test is seen by another.
    void cleanup() { window_.reset(); }

    // A new window shows a 32 by 32 picture in which every cell is rgb(197, 197, 197), the colour
    // a blank picture is expected to have. The pencil is active and there is nothing to undo yet,
    // so the toolbar variable undodim reads "1" before any edit.
    void startsWithTransparent32By32AndPencil() {
        Editor& editor = window_->editor();
        QCOMPARE(editor.state.documentWidth, 32);
        QCOMPARE(editor.state.documentHeight, 32);
        const Image picture = editor.picReal.snapshot();
        for (Color c : picture.pixels) QCOMPARE(c, rgb(197, 197, 197));
        QCOMPARE(editor.model.activeTool, std::string("ID-FS-Pencil"));
        QCOMPARE(shownTitle(), QString("Pixalon"));
        QCOMPARE(window_->toolbar().getVariable("_root.iconWidth"), std::string("32"));
        QCOMPARE(window_->toolbar().getVariable("_root.undodim"), std::string("1"));
        QVERIFY(!editor.modified());
    }

    // With the pencil the left button paints red and the right button yellow. The neighbouring
    // cell (4, 5) checks that one click paints a single cell, and undodim turning "0" shows that
    // the edit made undo available.
    void clicksPaintTheCellUnderThePointerInTheButtonsColour() {
        click(3, 5);
        click(10, 2, Qt::RightButton);
        Editor& editor = window_->editor();
        QCOMPARE(editor.picReal.getPixel(3, 5), rgb(255, 0, 0));
        QCOMPARE(editor.picReal.getPixel(10, 2), rgb(255, 255, 0));
        QCOMPARE(editor.picReal.getPixel(4, 5), rgb(197, 197, 197));
        QVERIFY(editor.modified());
        QCOMPARE(window_->toolbar().getVariable("_root.undodim"), std::string("0"));
    }

    // R chooses the rectangle tool by key, and the outline leaves the inside cell (4, 3) blank.
    // One Ctrl+Z takes the whole drag back, not just part of it. Shift+P reaches the colour
    // picker, so a shifted and an unshifted letter can name different tools.
    void hotKeysChooseToolsAndUndoReturnsTheBlankImage() {
        QTest::keyClick(window_.get(), Qt::Key_R);
        QCOMPARE(window_->editor().model.activeTool, std::string("ID-FS-Rectangle"));
        drag(cellCentre(2, 2), cellCentre(6, 5));
        Editor& editor = window_->editor();
        QCOMPARE(editor.picReal.getPixel(2, 2), rgb(255, 0, 0));
        QCOMPARE(editor.picReal.getPixel(6, 5), rgb(255, 0, 0));
        QCOMPARE(editor.picReal.getPixel(4, 3), rgb(197, 197, 197));
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.picReal.getPixel(2, 2), rgb(197, 197, 197));
        QTest::keyClick(window_.get(), Qt::Key_P, Qt::ShiftModifier);
        QCOMPARE(editor.model.activeTool, std::string("ID-FS-PickColor"));
    }

    // Modifiers are stored as int in the table and turned back into Qt::KeyboardModifiers when
    // fetched. Each row gives a hot key, the drag's start and end cells, cells that must turn red
    // and cells that must stay blank.
    void everyToolDrawsThroughTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("red");
        QTest::addColumn<QList<QPoint>>("untouched");
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("line") << int(Qt::Key_L) << 0 << QPoint(2, 3) << QPoint(9, 3)
                              << QList<QPoint>{{2, 3}, {5, 3}, {9, 3}} << QList<QPoint>{{10, 3}, {5, 4}};
        // The drag runs from the lower right to the upper left, yet all four corners must be
        // drawn, so the rectangle must come out the same either way round.
        QTest::newRow("rectangle") << int(Qt::Key_R) << 0 << QPoint(8, 8) << QPoint(3, 4)
                                   << QList<QPoint>{{3, 4}, {8, 8}, {3, 8}, {8, 4}} << QList<QPoint>{{5, 6}};
        QTest::newRow("filled rectangle") << int(Qt::Key_R) << int(shift) << QPoint(3, 4) << QPoint(8, 8)
                                          << QList<QPoint>{{3, 4}, {5, 6}, {8, 8}} << QList<QPoint>{{9, 8}};
        // The expected cells put the ellipse round the press cell. x runs from 6 to 14 and y from
        // 8 to 12, radii 4 and 2, which is half of the 8 by 4 drag. The centre (10, 10) stays
        // blank because this shape is only outlined.
        QTest::newRow("ellipse") << int(Qt::Key_C) << 0 << QPoint(10, 10) << QPoint(18, 14)
                                 << QList<QPoint>{{6, 10}, {14, 10}, {10, 8}, {10, 12}} << QList<QPoint>{{10, 10}};
        // Filled, the centre turns red too, while (15, 10), one past the right edge at 14, stays
        // blank.
        QTest::newRow("filled ellipse") << int(Qt::Key_C) << int(shift) << QPoint(10, 10) << QPoint(18, 14)
                                        << QList<QPoint>{{6, 10}, {10, 10}, {14, 10}} << QList<QPoint>{{15, 10}};
    }

    void everyToolDrawsThroughTheWindow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, red);
        QFETCH(QList<QPoint>, untouched);
        // The tool is chosen by key for each row, so the shifted rows reach the filled variants.
        QTest::keyClick(window_.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        drag(cellCentre(from.x(), from.y()), cellCentre(to.x(), to.y()));
        const Editor& editor = window_->editor();
        for (const QPoint& p : red) QCOMPARE(editor.picReal.getPixel(p.x(), p.y()), rgb(255, 0, 0));
        for (const QPoint& p : untouched) QCOMPARE(editor.picReal.getPixel(p.x(), p.y()), rgb(197, 197, 197));
        // After the release, no shape1 or line2 overlay may stay visible over the drawing.
        QVERIFY(!editor.model.shape1.visible);
        QVERIFY(!editor.model.line2.visible);
    }

    // The fill starts inside a red rectangle outline running from (2, 2) to (6, 6). The right
    // button fills the inside yellow, and (7, 7), outside the outline, must stay blank, so the
    // fill has to stop at the outline. The eraser then returns an outline cell to the blank
    // colour.
    void fillAndEraserWorkOnWhatIsThere() {
        QTest::keyClick(window_.get(), Qt::Key_R);
        drag(cellCentre(2, 2), cellCentre(6, 6));
        QTest::keyClick(window_.get(), Qt::Key_F);
        click(4, 4, Qt::RightButton);
        Editor& editor = window_->editor();
        QCOMPARE(editor.picReal.getPixel(4, 4), rgb(255, 255, 0));
        QCOMPARE(editor.picReal.getPixel(7, 7), rgb(197, 197, 197));
        QTest::keyClick(window_.get(), Qt::Key_E);
        click(2, 2);
        QCOMPARE(editor.picReal.getPixel(2, 2), rgb(197, 197, 197));
    }

    void selectionShowsTheMarqueeUntilAToolIsChosen() {
        QTest::keyClick(window_.get(), Qt::Key_I);
        drag(cellCentre(2, 2), cellCentre(5, 4));
        Editor& editor = window_->editor();
        QVERIFY(editor.model.marquee.visible);
        QVERIFY(editor.state.selection);
        QCOMPARE(editor.state.selection->xDelLo, 2);
        QCOMPARE(editor.state.selection->xdelHi, 5);
        QCOMPARE(editor.state.selection->ydelHi, 4);
        QCOMPARE(window_->toolbar().getVariable("_root.cutdim"), std::string("0"));
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY(!editor.model.marquee.visible);
    }

    // An icon holding a 16 by 16 blue picture is written at depth 4 and dropped as a file URL. The
    // drag-enter event must be accepted first; the drop then opens the file, resizes the document
    // and puts the file name into the title.
    void aFileDroppedOnTheWindowOpens() {
        const Bytes icon = writeIconFile(Image(16, 16, rgb(0, 0, 255)), 4, rgb(197, 197, 197));
        const QString path = folder_.filePath("dropped.ico");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(icon.data()), static_cast<qint64>(icon.size()));
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &drop);
        const Editor& editor = window_->editor();
        QCOMPARE(editor.state.documentWidth, 16);
        QCOMPARE(editor.picReal.getPixel(15, 15), rgb(0, 0, 255));
        QCOMPARE(shownTitle(), QString("dropped.ico - Pixalon"));
    }

    void toolbarCommandsReachTheEditor() {
        // Toolbar buttons are found by object name, and these names are the command ids the editor
        // receives.
        auto* eraser = window_->findChild<QToolButton*>("ID-FS-Eraser");
        QVERIFY(eraser);
        QTest::mouseClick(eraser, Qt::LeftButton);
        QVERIFY(window_->editor().state.tools.eraseIt);
        auto* about = window_->findChild<QToolButton*>("ID-FS-About");
        QVERIFY(about);
        // The About panel is only made when first shown; the canvas keeps its size under it.
        QVERIFY(!window_->toolbar().hasAboutPanel());
        const QSize canvasSize = window_->canvasView().size();
        // Two rounds check that the panel made on the first show is shown and hidden again on the
        // second, and that the canvas returns to the same size each time. fsCommand is emitted
        // directly, standing for the About panel's OK.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(about, Qt::LeftButton);
            QVERIFY(!window_->canvasView().isVisible());
            QVERIFY(window_->toolbar().aboutPanel()->isVisible());
            emit window_->toolbar().fsCommand("ID-FS-okAbout", "");
            QVERIFY(window_->canvasView().isVisible());
            QVERIFY(!window_->toolbar().aboutPanel()->isVisible());
            QCOMPARE(window_->canvasView().size(), canvasSize);
        }
    }

    // The guide names menus as "Menu › Item" and "<b>Menu</b> menu"; each must be what the
    // window shows with the language file it ships with.
    void theGuideNamesOnlyMenusAndItemsTheWindowShows() {
        // Strips single & mnemonic markers but keeps a doubled && as one literal &. For example
        // "Save && &Quit" becomes "Save & Quit", because && is parked as \x01 before the removal
        // and restored after.
        const auto plain = [](QString caption) { return caption.replace("&&", "\x01").remove('&').replace('\x01', '&'); };
        QMap<QString, QStringList> menus;
        // Maps each menu bar title to the captions of its items, leaving separators out.
        for (QAction* title : window_->menuBar()->actions()) {
            QStringList& items = menus[plain(title->text())];
            for (QAction* item : title->menu()->actions())
                if (!item->isSeparator()) items << plain(item->text());
        }
        QFile guide(QCoreApplication::applicationDirPath() + "/help/index.html");
        QVERIFY(guide.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(guide.readAll());
        // Tags are dropped and whitespace runs collapsed, so the guide's text can be matched
        // against captions that use single spaces.
        const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();

        int paths = 0;
        // For each ›, the text before it must end with a space and a menu title, and the text
        // after it must start with one of that menu's items. When several titles match, the first
        // in the map's sorted key order is taken.
        for (qsizetype arrow = text.indexOf(u'›'); arrow >= 0; arrow = text.indexOf(u'›', arrow + 1), ++paths) {
            const QString before = text.left(arrow).trimmed();
            const QString after = text.mid(arrow + 1).trimmed();
            const auto menu = std::find_if(menus.keyBegin(), menus.keyEnd(),
                                           [&](const QString& title) { return before.endsWith(" " + title); });
            QVERIFY2(menu != menus.keyEnd(), qPrintable("no menu named at the end of \"" + before.right(30) + "\""));
            const QStringList& items = menus[*menu];
            QVERIFY2(std::any_of(items.begin(), items.end(), [&](const QString& item) { return after.startsWith(item); }),
                     qPrintable(*menu + " has no item \"" + after.left(30) + "\""));
        }
        // The count guards against a guide in which no › was found at all, since the loop would
        // then pass without checking anything.
        QVERIFY2(paths >= 10, "the guide's menu paths were found");

        // Every link inside the guide leads to a section of it, every picture is beside it.
        static const QRegularExpression link("href=\"#([^\"]+)\"");
        int links = 0;
        // Each in-page link href="#name" must have an element with id="name" somewhere in the same
        // HTML.
        for (const QRegularExpressionMatch& match : link.globalMatch(html)) {
            QVERIFY2(html.contains("id=\"" + match.captured(1) + "\""), qPrintable("no section #" + match.captured(1)));
            ++links;
        }
        QVERIFY2(links >= 20, "the guide's links were found");
        static const QRegularExpression picture("<img src=\"([^\"]+)\"");
        // Picture sources are resolved against the guide's own folder.
        for (const QRegularExpressionMatch& match : picture.globalMatch(html))
            QVERIFY2(QFile::exists(QFileInfo(guide).dir().filePath(match.captured(1))),
                     qPrintable("no picture " + match.captured(1)));

        static const QRegularExpression named("<b>([^<]+)</b> menu");
        for (const QRegularExpressionMatch& match : named.globalMatch(html))
            QVERIFY2(menus.contains(match.captured(1)), qPrintable("no menu \"" + match.captured(1) + "\""));
        // At least one "<b>Menu</b> menu" phrase must exist, so the loop above cannot pass by
        // finding none.
        QVERIFY(named.match(html).hasMatch());
    }
};

PIXALON_WINDOW_TEST(MainWindowTest)
#include "tst_mainwindow.moc"
