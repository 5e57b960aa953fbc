// The canvas at every zoom, up to 256-pixel images: real pointer events land on the cell
// under the pointer, and the screen shows grid lines only where a cell has room for them.
#include <QtTest>

#include <QClipboard>
#include <QLineEdit>
#include <QScreen>
#include <functional>
#include <set>
#include <utility>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "ui/PreviewView.h"

using namespace pix;
using namespace pix::ui;

namespace {
const QRgb kPaint = qRgb(255, 0, 0);

// Collects the regions the canvas repaints.
class PaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};
}  // namespace

class CanvasZoomTest : public MainWindowHarness {
    Q_OBJECT

private:
    // A document of width x height on a canvas area of area x area screen pixels.
    void showDocument(int width, int height, int area) {
        canvas()->setFixedSize(area, area);
        // Room for the canvas beside the tools and the wells, below the command bar.
        window_->resize(area + 800, area + 500);
        editor().setDocumentSize(width, height);
        editor().myPaint();
        editor().refresh();
        QApplication::processEvents();
    }

    // What the screen shows of the canvas picture, as the partial repaints left it.
    QImage screenPicture() {
        QApplication::processEvents();
        const QPoint at = canvas()->mapTo(window_.get(), canvas()->canvasOrigin());
        return window_->screen()
            ->grabWindow(window_->winId(), at.x(), at.y(), editor().picContainer.pixelWidth(),
                         editor().picContainer.pixelHeight())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The screen rectangle of the cells from (column, row), columns x rows of them, with
    // their closing grid lines and a margin of `margin` screen pixels.
    QRect cellsRect(int column, int row, int columns, int rows, int margin) {
        const int cell = editor().picContainer.cellPixels();
        return QRect(canvas()->canvasOrigin() + QPoint(column * cell, row * cell), QSize(columns * cell + 1, rows * cell + 1))
            .adjusted(-margin, -margin, margin, margin);
    }

    // Lets pending layouts settle: a change of the image strip's width reaches the window's
    // layout one parent at a time, a pass of the event loop each.
    static void settle() {
        for (int pass = 0; pass < 4; ++pass) QApplication::processEvents();
    }

    QRegion paintedBy(const std::function<void()>& step) {
        settle();
        PaintRecorder recorder;
        canvas()->installEventFilter(&recorder);
        step();
        QApplication::processEvents();
        canvas()->removeEventFilter(&recorder);
        return recorder.painted;
    }

    static QRgb qRgbOf(Color c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

    // Every pixel of the shown picture is its cell's colour, or the grid colour on a cell
    // border when the grid shows. Returns the first mismatch, or an empty text.
    QString differenceFromCells(const QImage& shown) {
        const ZoomedCanvas& canvas = editor().picContainer;
        const int cell = canvas.cellPixels();
        if (shown.width() != canvas.pixelWidth() || shown.height() != canvas.pixelHeight()) return "size";
        for (int py = 0; py < shown.height(); ++py) {
            for (int px = 0; px < shown.width(); ++px) {
                const bool line = canvas.gridShown() && (px % cell == 0 || py % cell == 0);
                const QRgb expected = qRgbOf(line ? canvas.grid() : editor().picReal.getPixel(px / cell, py / cell));
                if (shown.pixel(px, py) != expected) return QString("pixel %1,%2").arg(px).arg(py);
            }
        }
        return {};
    }

private slots:
    void initTestCase() { openSettings(); }
    void init() { QVERIFY(startWindow()); }
    void cleanup() { window_.reset(); }

    // A 32-bit image shows over a checkerboard finer than the grid: see-through cells show
    // both of its colours, a half-transparent one a blend of its colour with them.
    void anImageWithAlphaShowsOverACheckerboard() {
        RgbaImage pixels(16, 16);
        pixels.at(1, 0) = {255, 0, 0, 255};
        pixels.at(2, 0) = {0, 0, 255, 128};
        showImage(IconImage(pixels, 32));
        const QImage shown = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int cell = editor().picContainer.cellPixels();
        QVERIFY(cell >= 8);
        const auto coloursOf = [&](int column, int row) {
            std::set<QRgb> colours;
            const QPoint origin = canvas()->canvasOrigin() + QPoint(column * cell, row * cell);
            for (int y = 1; y < cell; ++y)
                for (int x = 1; x < cell; ++x) colours.insert(shown.pixel(origin + QPoint(x, y)));
            return colours;
        };
        QCOMPARE(coloursOf(0, 0), (std::set<QRgb>{qRgbOf(ZoomedCanvas::kCheckLight), qRgbOf(ZoomedCanvas::kCheckDark)}));
        QCOMPARE(coloursOf(1, 0), std::set<QRgb>{kPaint});
        const std::set<QRgb> soft = coloursOf(2, 0);
        QCOMPARE(soft.size(), std::size_t{2});
        for (QRgb c : soft) {
            QVERIFY(qBlue(c) > qRed(c));
            QVERIFY(qRed(c) > 0 && qRed(c) < 204);  // half the check's colour shows through
        }
        // The actual-size preview shows the image over the window's colour.
        auto* preview = window_->findChild<PreviewView*>();
        QVERIFY(preview);
        const auto previewPixel = [preview](int x, int y) {
            const QImage image = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return image.pixel((preview->width() - 16) / 2 + x, (preview->height() - 16) / 2 + y);
        };
        QCOMPARE(previewPixel(0, 0), preview->palette().window().color().rgb());
        QCOMPARE(previewPixel(1, 0), kPaint);

        showImage(IconImage(pixels, 8));
        const QImage opaque = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(opaque.pixel(cellCentre(0, 0)), qRgbOf(editor().state.transparentColor));
        QCOMPARE(opaque.pixel(cellCentre(2, 0)), qRgb(0, 0, 255));
        QCOMPARE(previewPixel(0, 0), qRgbOf(editor().state.transparentColor));
    }

    // The preview is drawn a band of rows at a time: every band shows its own rows, at
    // every depth, up to the last row of a 256-pixel image.
    void thePreviewShowsEveryRowOfALargeImage() {
        for (const int depth : {32, 8}) {
            RgbaImage pixels(256, 256);
            for (const int row : {0, 31, 32, 100, 255}) pixels.at(row % 7, row) = {255, 0, 0, 255};
            showImage(IconImage(pixels, depth));
            settle();
            auto* preview = window_->findChild<PreviewView*>();
            QVERIFY(preview);
            QCOMPARE(preview->size(), QSize(265, 265));
            const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint topLeft((preview->width() - 256) / 2, (preview->height() - 256) / 2);
            for (const int row : {0, 31, 32, 100, 255}) {
                QCOMPARE(shown.pixel(topLeft + QPoint(row % 7, row)), kPaint);
                QVERIFY(shown.pixel(topLeft + QPoint(row % 7 + 1, row)) != kPaint);
            }
        }
    }

    // An image larger than the side column (an .icns image of 1024) is shown shrunk to 256,
    // so the window keeps its layout: a quarter of it red is a quarter of the preview red.
    void thePreviewShrinksAnImageLargerThan256() {
        RgbaImage pixels(1024, 1024);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) pixels.at(x, y) = {255, 0, 0, 255};
        showImage(IconImage(pixels, 32));
        settle();
        auto* preview = window_->findChild<PreviewView*>();
        QVERIFY(preview);
        QCOMPARE(preview->size(), QSize(265, 265));
        const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint topLeft((preview->width() - 256) / 2, (preview->height() - 256) / 2);
        QCOMPARE(shown.pixel(topLeft + QPoint(60, 60)), kPaint);
        QVERIFY(shown.pixel(topLeft + QPoint(200, 60)) != kPaint);
        QVERIFY(shown.pixel(topLeft + QPoint(60, 200)) != kPaint);
    }

    void theScreenIsLargeEnough() { QCOMPARE(window_->screen()->size(), QSize(3840, 2160)); }

    void zoomCases_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("cell");
        QTest::newRow("256 at 1 px") << 256 << 256 << 300 << 1;
        QTest::newRow("200x100 at 2 px") << 200 << 100 << 420 << 2;
        QTest::newRow("96 at 3 px") << 96 << 96 << 300 << 3;
        QTest::newRow("256 at 3 px") << 256 << 256 << 1023 << 3;
        QTest::newRow("256 at 4 px, too small for the grid") << 256 << 256 << 1030 << 4;
        QTest::newRow("128 at 6 px, the first with the grid") << 128 << 128 << 800 << 6;
        QTest::newRow("96 at 17 px, more than two a logical unit") << 96 << 96 << 1640 << 17;
    }

    // A pencil stroke by real presses, moves and a release, each on a cell's first, last or
    // middle screen pixel: exactly the cells under those points change, on the image and on
    // the screen.
    void aPencilStrokeLandsOnTheCellsUnderThePointer_data() { zoomCases_data(); }
    void aPencilStrokeLandsOnTheCellsUnderThePointer() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, area);
        QFETCH(int, cell);
        showDocument(width, height, area);
        QCOMPARE(editor().picContainer.cellPixels(), cell);
        editor().model.leftColor = rgb(255, 0, 0);
        const Color blank = editor().picReal.getPixel(0, 0);

        const QPoint origin = canvas()->canvasOrigin();
        // Cells and where in them the pointer is: 0 the first pixel, 1 the middle, 2 the last.
        const struct {
            int column, row, where;
        } points[] = {{width - 1, height - 1, 2}, {width - 2, height - 1, 0}, {width / 2, height / 3, 2},
                      {width / 2 + 1, height / 3, 0}, {7, 5, 1}, {0, 0, 0}, {1, 0, 2}, {2, 1, 2}};
        std::set<std::pair<int, int>> expected;
        std::vector<QPoint> at;
        for (const auto& p : points) {
            const int offset = p.where == 0 ? 0 : p.where == 1 ? cell / 2 : cell - 1;
            at.push_back(origin + QPoint(p.column * cell + offset, p.row * cell + offset));
            expected.insert({p.column, p.row});
        }
        // One dab each: a stroke would join them.
        for (const QPoint& point : at) {
            QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, point);
            QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, point);
        }

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(editor().picReal.getPixel(x, y), expected.count({x, y}) ? rgb(255, 0, 0) : blank);
        const QImage shown = screenPicture();
        QCOMPARE(differenceFromCells(shown), QString());
        QCOMPARE(shown.pixel(at.front() - origin), kPaint);
    }

    // The readouts, a selection dragged either way and a paste dragged by a cell's last
    // screen pixel take the cells under the pointer.
    void readoutsSelectionAndPasteTakeTheCellsUnderThePointer_data() { zoomCases_data(); }
    void readoutsSelectionAndPasteTakeTheCellsUnderThePointer() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, area);
        QFETCH(int, cell);
        showDocument(width, height, area);
        const QPoint origin = canvas()->canvasOrigin();
        const auto first = [&](int column, int row) { return origin + QPoint(column * cell, row * cell); };
        const auto last = [&](int column, int row) { return first(column, row) + QPoint(cell - 1, cell - 1); };

        moveTo(last(width - 1, height - 1), Qt::NoButton);
        QCOMPARE(window_->findChild<QLineEdit*>("lblMsePos")->text(),
                 QString("Pointer (X,Y) is %1,%2").arg(width).arg(height));
        moveTo(first(1, 2), Qt::NoButton);
        QCOMPARE(window_->findChild<QLineEdit*>("lblMsePos")->text(), QString("Pointer (X,Y) is 2,3"));

        for (const auto& [from, to] : {std::pair{first(3, 4), last(width - 2, height - 3)},
                                       std::pair{last(width - 2, height - 3), first(3, 4)}}) {
            editor().fsCommand("ID-FS-Select", "");
            drag(from, to);
            QVERIFY(editor().state.selection.has_value());
            const SelectionRect selected = *editor().state.selection;
            QCOMPARE(selected.xDelLo, 3);
            QCOMPARE(selected.xdelHi, width - 2);
            QCOMPARE(selected.yDelLo, 4);
            QCOMPARE(selected.ydelHi, height - 3);
        }
        QTest::keyClick(window_->windowHandle(), Qt::Key_Escape);

        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0, 128, 0));
        QGuiApplication::clipboard()->setImage(picture);
        QTest::keyClick(window_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);
        // Grabbed by its middle-right cell's last pixel, dropped on another cell's first.
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, last(2, 1));
        moveTo(first(width / 2, height / 2), Qt::LeftButton);
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, first(width / 2, height / 2));
        const Color blank = editor().picReal.getPixel(0, 0);
        for (int y = height / 2 - 2; y <= height / 2 + 1; ++y)
            for (int x = width / 2 - 3; x <= width / 2 + 1; ++x) {
                const bool pasted = x >= width / 2 - 2 && x <= width / 2 && y >= height / 2 - 1 && y <= height / 2;
                QCOMPARE(editor().picReal.getPixel(x, y), pasted ? rgb(0, 128, 0) : blank);
            }
    }

    // Grid lines, the closing ones included, from six screen pixels a cell; below that every
    // canvas pixel is its cell's colour and nothing of the grid colour shows.
    void gridLinesShowOnlyFromSixPixelCells_data() { zoomCases_data(); }
    void gridLinesShowOnlyFromSixPixelCells() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, area);
        QFETCH(int, cell);
        showDocument(width, height, area);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                editor().picReal.setPixel(x, y, (x + y) % 2 ? rgb(0, 0, 255) : rgb(255, 255, 0));
        editor().myPaint();
        editor().refresh();
        const QImage shown = screenPicture();
        QCOMPARE(differenceFromCells(shown), QString());
        const bool grid = cell >= ZoomedCanvas::kGridCellPixels;
        QCOMPARE(editor().picContainer.gridShown(), grid);
        QCOMPARE(shown.width(), width * cell + (grid ? 1 : 0));
        const QRgb gridColor = qRgbOf(editor().picContainer.grid());
        int gridPixels = 0;
        for (int py = 0; py < shown.height(); ++py)
            for (int px = 0; px < shown.width(); ++px) gridPixels += shown.pixel(px, py) == gridColor;
        if (grid) QCOMPARE(gridPixels, (width + 1) * (height * cell + 1) + (height + 1) * width * cell - (height + 1) * width);
        else QCOMPARE(gridPixels, 0);

        // A floating paste follows the same rule; it floats in the top-left corner, framed
        // by nothing once its marquee is hidden.
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0, 128, 0));
        QGuiApplication::clipboard()->setImage(picture);
        QTest::keyClick(window_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        editor().selectionCommands.hideSelection();
        QVERIFY(editor().model.floatingPaste.visible);
        const QImage floating = screenPicture();
        for (int py = 0; py < 2 * cell + (grid ? 1 : 0); ++py)
            for (int px = 0; px < 3 * cell + (grid ? 1 : 0); ++px)
                QCOMPARE(floating.pixel(px, py), grid && (px % cell == 0 || py % cell == 0) ? gridColor : qRgb(0, 128, 0));
        QCOMPARE(floating.pixel(3 * cell + 1, cell + 1), shown.pixel(3 * cell + 1, cell + 1));
    }

    // A step of a stroke, of a rubber band and of a paste drag on a 256-pixel image repaints
    // the cells and overlays it changed, not the canvas; and the screen still shows it all.
    void eachStepRepaintsOnlyWhatChanged() {
        showDocument(256, 256, 1030);
        const auto at = [this](int column, int row) { return cellsRect(column, row, 1, 1, 0).center(); };
        const auto within = [](const QRegion& painted, const QRect& allowed) {
            return !painted.isEmpty() && allowed.contains(painted.boundingRect());
        };

        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, at(10, 10));
        // A step paints the cells it joins, from the one after the last dab.
        int last = 10;
        for (int column : {11, 12, 40}) {
            const QRegion painted = paintedBy([&] { moveTo(at(column, 10), Qt::LeftButton); });
            QVERIFY2(within(painted, cellsRect(last + 1, 10, column - last, 1, 0)), qPrintable(QString::number(column)));
            last = column;
        }
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, at(40, 10));

        editor().fsCommand("ID-FS-Line", "");
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, at(100, 100));
        moveTo(at(110, 105), Qt::LeftButton);
        QRegion painted = paintedBy([&] { moveTo(at(112, 106), Qt::LeftButton); });
        QVERIFY(within(painted, cellsRect(100, 100, 13, 7, 4)));
        painted = paintedBy([&] { QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, at(112, 106)); });
        QVERIFY(within(painted, cellsRect(100, 100, 13, 7, 4)));

        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0, 128, 0));
        QGuiApplication::clipboard()->setImage(picture);
        QTest::keyClick(window_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().state.tools.okToMove);
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, at(0, 0));
        moveTo(at(50, 60), Qt::LeftButton);
        painted = paintedBy([&] { moveTo(at(51, 60), Qt::LeftButton); });
        QVERIFY(within(painted, cellsRect(50, 60, 4, 2, 2)));
        // The floating cells show as canvas cells would, grid lines and all.
        const QImage shown = screenPicture();
        const int cell = editor().picContainer.cellPixels();
        const QRgb gridColor = qRgbOf(editor().picContainer.grid());
        const bool grid = editor().picContainer.gridShown();
        for (int py = 60 * cell; py < 62 * cell + (grid ? 1 : 0); ++py)
            for (int px = 51 * cell; px < 54 * cell + (grid ? 1 : 0); ++px)
                QCOMPARE(shown.pixel(px, py), grid && (px % cell == 0 || py % cell == 0) ? gridColor : qRgb(0, 128, 0));
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, at(51, 60));
        QCOMPARE(editor().picReal.getPixel(53, 61), rgb(0, 128, 0));
        QTest::keyClick(window_->windowHandle(), Qt::Key_Escape);
        QCOMPARE(differenceFromCells(screenPicture()), QString());
    }

    // The canvas takes the room the window gives it: a larger window gives a 256-pixel image
    // larger cells, and the default document keeps its grid.
    void theCanvasGrowsWithTheWindow() {
        QVERIFY(editor().picContainer.gridShown());
        QCOMPARE(editor().picContainer.cellPixels(),
                 std::min((canvas()->width() - 1) / 32, (canvas()->height() - 1) / 32));
        editor().setDocumentSize(256, 256);
        editor().myPaint();
        editor().refresh();
        window_->resize(900, 700);
        QApplication::processEvents();
        const int small = editor().picContainer.cellPixels();
        window_->resize(2400, 1600);
        QApplication::processEvents();
        QVERIFY2(editor().picContainer.cellPixels() > small, qPrintable(QString::number(small)));
        QVERIFY(editor().picContainer.pixelWidth() <= canvas()->width());
        QVERIFY(editor().picContainer.pixelHeight() <= canvas()->height());
    }
};

namespace {

// The headless platform on a 3840 x 2160 screen, so the window has room for the largest canvases.
int runOnLargeScreen(int argc, char** argv) {
    QTemporaryDir folder;
    QFile config(folder.filePath("screen.json"));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "4K", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
    QApplication application(argc, argv);
    CanvasZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace

PIXALON_TEST_CLASS_RUNNER(runOnLargeScreen)
#include "tst_canvaszoom.moc"
