// Reads icons written by our writer with Qt's own ICO reader, an independent check of
// the layout, the colours and the mask.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include "TestClassRegistry.h"
#include "canvas/Image.h"
#include "formats/ico/IconPalette.h"
#include "formats/ico/IconWriter.h"

namespace {

// The colour passed to writeIconFile as its last argument, marking which pixels are transparent.
constexpr pix::Color kTransparent = pix::rgb(197, 197, 197);

pix::Image sample(int w, int h) {
    pix::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.set(x, y, (x * 7 + y * 3) % 5 == 0 ? kTransparent : pix::rgb((x * 37) & 0xFF, (y * 59) & 0xFF, (x * y) & 0xFF));
    // The formula would make (0, 0) transparent; black there checks that opaque black is not taken
    // for the mask.
    image.set(0, 0, pix::kBlack);  // opaque black beside transparent pixels
    return image;
}

QImage readWithQt(const pix::Bytes& bytes) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    // Converting to ARGB32 gives every depth the same pixel layout, so qAlpha and qRed read them
    // all alike.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class QtIcoReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsOurIcons_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("depth");
        // Four depths by four sizes make sixteen rows; widths 5 and 33 leave rows that need
        // padding.
        for (int depth : {1, 4, 8, 24})
            for (auto [w, h] : {std::pair{16, 16}, std::pair{5, 9}, std::pair{33, 20}, std::pair{64, 64}})
                QTest::addRow("%dx%d at %d", w, h, depth) << w << h << depth;
    }

    void readsOurIcons() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, depth);
        const pix::Image source = sample(width, height);
        const QImage read = readWithQt(pix::writeIconFile(source, depth, kTransparent));
        QVERIFY(!read.isNull());
        QCOMPARE(read.width(), width);
        QCOMPARE(read.height(), height);
        const std::vector<pix::Color>& table = pix::iconPalette(depth);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const pix::Color c = source.at(x, y);
                const QRgb p = read.pixel(x, y);
                // Qt applies the AND mask only below 24 bits; at 24 bits it shows the colour
                // plane, where our transparent pixels are black.
                if (c == kTransparent && depth < 24) {
                    QVERIFY2(qAlpha(p) == 0, qPrintable(QString("pixel %1,%2 should be transparent").arg(x).arg(y)));
                    continue;
                }
                // Below 24 bits the written colour is the nearest entry of that depth's palette,
                // so the expected colour is looked up the same way.
                const pix::Color expected = c == kTransparent ? pix::kBlack
                                            : depth == 24     ? c
                                                              : table[pix::nearestPaletteIndex(table, c)];
                QCOMPARE(qAlpha(p), 255);
                QCOMPARE(pix::rgb(qRed(p), qGreen(p), qBlue(p)), expected);
            }
        }
    }
};

PIXALON_GUILESS_TEST(QtIcoReaderTest)
#include "tst_qticoreader.moc"
