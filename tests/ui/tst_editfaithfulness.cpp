// An edit through the real window changes only what it touches: a dot on an image with its
// own palette, a paste laid over a 32-bit image as it floated, a quick drag on a 256 image.
#include <QtTest>

#include <QClipboard>
#include <QFile>
#include <QMessageBox>

#include "TestClassRegistry.h"
#include "MainWindowHarness.h"
#include "document/Palette.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "formats/xcursor/XcursorFile.h"

using namespace pix;
using namespace pix::ui;

namespace {

// A program icon's kind of image: 48 x 48 at 8 bits with a table of its own, 256 shades
// the standard table hardly holds.
IconDocument paletted48() {
    // Entry i is rgb(i, 255 - i/2, 7i mod 256); for example, entry 3 is (3, 254, 21).
    auto palette = std::make_shared<Palette>();
    for (int i = 0; i < 256; ++i) palette->push_back(rgb(i, 255 - i / 2, (i * 7) & 255));
    RgbaImage pixels(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Pixel (x, y) takes entry (5x + 3y) mod 256, so (20, 30) uses entry 190; alpha is
            // always 255.
            const Color c = (*palette)[static_cast<std::size_t>(x * 5 + y * 3) % 256];
            pixels.at(x, y) = {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                               static_cast<std::uint8_t>(blueOf(c)), 255};
        }
    IconImage image(std::move(pixels), 8);
    // The 8-bit image carries this table as its own palette, which the saved file is later checked
    // to still hold.
    image.setOwnPalette(palette);
    IconDocument document;
    document.images.push_back(std::move(image));
    return document;
}

// Returns nullopt when the file cannot be opened; otherwise it returns readIconDocument's result,
// and the error text is dropped.
std::optional<IconFileRead> readIcon(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.readAll();
    std::string error;
    return readIconDocument(std::make_shared<const std::vector<std::uint8_t>>(data.begin(), data.end()), nullptr, error);
}

}  // namespace

class EditFaithfulnessTest : public MainWindowHarness {
    Q_OBJECT

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window_.get(), k, modifiers); }

private slots:
    void init() {
        // Cleared so an image left by an earlier paste test cannot be pasted here.
        QGuiApplication::clipboard()->clear();
        openSettings();
        QVERIFY(startWindow());
    }

    void cleanup() { window_.reset(); }

    void aDotOnAnImageWithItsOwnPaletteChangesThatPixelOnly() {
        const QString path = folder_.filePath("program.ico");
        {
            std::string error;
            const auto bytes = writeIconDocument(paletted48(), nullptr, error);
            QVERIFY(bytes);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size()));
        }
        editor().files.openFile(path.toStdString());
        // Reads the file apart from the editor, giving the decoded pixels and palette to compare
        // against after the save.
        const auto opened = readIcon(path);
        QVERIFY(opened);
        const RgbaImage before = opened->document.images.front().pixels();
        const Palette palette = *opened->document.images.front().ownPalette();

        // This colour is generally not in the table, so the dot must take the nearest palette
        // entry.
        editor().model.leftColor = rgb(250, 10, 10);
        key(Qt::Key_P);
        click(20, 30);
        // The canvas shows at once the entry the file will hold.
        const Color entry = palette[static_cast<std::size_t>(nearestPaletteIndex(palette, rgb(250, 10, 10)))];
        QCOMPARE(editor().picReal.getPixel(20, 30), entry);
        // cellCentre maps an image cell to a point on the canvas, so the screen grab shows the
        // quantised entry at once, not the chosen colour.
        QCOMPARE(canvas()->grab().toImage().pixel(cellCentre(20, 30)),
                 qRgb(redOf(entry), greenOf(entry), blueOf(entry)));

        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor().modified());
        const auto saved = readIcon(path);
        QVERIFY(saved);
        const IconImage& image = saved->document.images.front();
        // After saving, the image is still 8-bit with the same table, with no conversion or
        // rebuilt palette.
        QCOMPARE(image.depth(), 8);
        QVERIFY(*image.ownPalette() == palette);
        int changed = 0;
        // Counts decoded pixels that differ from before; a count of exactly 1 means only (20, 30)
        // changed and no neighbour was re-quantised.
        for (std::size_t i = 0; i < before.pixels.size(); ++i) changed += image.pixels().pixels[i] != before.pixels[i];
        QCOMPARE(changed, 1);
        QCOMPARE(editor().picReal.getPixel(19, 30), rgb(before.at(19, 30).r, before.at(19, 30).g, before.at(19, 30).b));
    }

    // Over an opaque pixel a faint paste shows blended while it floats, and lands so.
    void aPasteLandsInA32BitImageAsItFloated() {
        RgbaImage pixels(16, 16);
        pixels.at(6, 6) = {103, 120, 79, 255};
        showImage(IconImage(pixels, 32));
        // The first clipboard pixel is faint, at alpha 28; the second is fully transparent, so
        // only one pixel of the paste can show.
        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(200, 30, 50, 28));
        picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
        QGuiApplication::clipboard()->setImage(picture);
        key(Qt::Key_V, Qt::ControlModifier);
        // Dragging the floating paste from cell (0, 0) to (6, 6) moves it six cells each way.
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 0));
        moveTo(cellCentre(6, 6), Qt::LeftButton);
        // Grabbed while the button is still down, so this is the paste as shown floating.
        const QRgb floating = canvas()->grab().toImage().pixel(cellCentre(6, 6));
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(6, 6));
        // Source-over blending at 28/255 ≈ 0.11 gives, for red, 103 + (200 - 103) × 0.11 ≈ 114,
        // for green, 120 - 90 × 0.11 ≈ 110, and for blue, 79 - 29 × 0.11 ≈ 76.
        QCOMPARE(editor().picReal.getPixel(6, 6), rgba(114, 110, 76, 255));
        const QRgb landed = canvas()->grab().toImage().pixel(cellCentre(6, 6));
        // A difference of one step per channel is allowed for rounding between the floating view
        // and the landed pixels.
        QVERIFY2(std::abs(qRed(landed) - qRed(floating)) <= 1 && std::abs(qGreen(landed) - qGreen(floating)) <= 1 &&
                     std::abs(qBlue(landed) - qBlue(floating)) <= 1,
                 "shown as it floated");
    }

    // A theme's animated pointer, its sizes nominal 24 and 36 on pictures of 32 and 48: a dot
    // and Ctrl+S write it back whole, in its own format, under its own name.
    void anAnimatedXCursorSavesBackWholeUnderItsOwnName() {
        CursorFrames pointer;
        // Six frames, each with a 32 x 32 image at nominal size 24 and a 48 x 48 image at nominal
        // size 36; each frame's fill differs by f, so the frames cannot compare equal to one
        // another.
        for (std::uint32_t f = 0; f < 6; ++f) {
            CursorFrame frame{40 + 10 * f, {}};
            for (const auto& [nominal, side] : {std::pair{24, 32}, std::pair{36, 48}})
                frame.images.push_back({nominal, side, side, 2, 3,
                                        std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), 0xFF102030u + f)});
            pointer.frames.push_back(std::move(frame));
        }
        std::string error;
        const auto bytes = xcursorFileBytes(pointer, error);
        QVERIFY(bytes);
        // A name with no extension, which the title and the save must keep as it stands.
        const QString path = folder_.filePath("watch");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size()));
        }
        // Polls every 10 ms and answers the first modal QMessageBox with No, then deletes itself.
        auto* answer = new QTimer(this);
        connect(answer, &QTimer::timeout, this, [answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answer->deleteLater();
                box->button(QMessageBox::No)->click();
            }
        });
        answer->start(10);
        editor().files.drop(path.toStdString());
        QVERIFY(activateMainWindow());
        // No asterisk before the edit; the asterisk at 309 marks the unsaved dot.
        QCOMPARE(shownTitle(), QString("watch - Pixalon"));
        editor().model.leftColor = rgb(255, 0, 0);
        key(Qt::Key_P);
        click(5, 6);
        QCOMPARE(shownTitle(), QString("watch* - Pixalon"));
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor().modified());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const auto written = readXcursorFile(std::vector<std::uint8_t>(data.begin(), data.end()), error);
        QVERIFY2(written, error.c_str());
        QCOMPARE(written->frames.size(), std::size_t{6});
        // Index 6 × 32 + 5 = 197 is cell (5, 6) in the first frame's 32-wide image, now opaque
        // red.
        QCOMPARE(written->frames[0].images[0].argb[6 * 32 + 5], 0xFFFF0000u);
        // Frames 1 to 5 are untouched and compare equal to the originals; only frame 0 took the
        // dot.
        for (std::size_t f = 1; f < 6; ++f) QVERIFY(written->frames[f] == pointer.frames[f]);
        // Both nominal sizes survive in every frame, not just the one edited.
        for (const CursorFrame& frame : written->frames) {
            QCOMPARE(frame.images[0].nominalSize, 24);
            QCOMPARE(frame.images[1].nominalSize, 36);
        }
    }

    // On a 256 image a cell is a screen pixel or two and a real drag is quick: six pointer
    // events over 45 cells draw 46 joined pixels.
    void aQuickDragOnA256ImageLeavesNoGaps() {
        showImage(IconImage(RgbaImage(256, 256), 32));
        key(Qt::Key_P);
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(100, 40));
        // The pointer visits (109, 41), (118, 42), (127, 43), (136, 44) and (145, 45), which is
        // nine cells apart at each event, so the gaps must be filled by joining lines.
        for (int step = 1; step <= 5; ++step) moveTo(cellCentre(100 + 9 * step, 40 + step), Qt::LeftButton);
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, cellCentre(145, 45));
        // The left button draws with leftColor, so that is the colour counted.
        const Color red = editor().model.leftColor;
        int drawn = 0;
        // The stroke climbs 5 rows over 45 columns, so each of the 46 columns from 100 to 145 must
        // hold exactly one drawn pixel within rows 38 to 47: none missing and none doubled.
        for (int x = 100; x <= 145; ++x) {
            int inColumn = 0;
            for (int y = 38; y <= 47; ++y) inColumn += editor().picReal.getPixel(x, y) == red;
            QCOMPARE(inColumn, 1);
            drawn += inColumn;
        }
        QCOMPARE(drawn, 46);
    }
};

PIXALON_WINDOW_TEST(EditFaithfulnessTest)
#include "tst_editfaithfulness.moc"
