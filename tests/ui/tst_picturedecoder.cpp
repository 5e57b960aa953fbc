// The platform decoder on pictures of every PNG colour type and depth and on the bitmap
// and JPEG forms whose size or pixel layout went wrong before: each comes back at its own
// size with the colours it stores, transparent pixels as kNoColor.
#include <QBuffer>
#include <functional>
#include <QImage>
#include <QImageWriter>
#include <QtTest>

#include "TestClassRegistry.h"
#include "canvas/Image.h"
#include "ui/QtPictureDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes a Qt image into an in-memory file of the given format and returns its bytes. A writer
// failure ends the whole run through qFatal, since no row can be built without its fixture.
Bytes encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) qFatal("cannot write the fixture: %s", qPrintable(writer.errorString()));
    return Bytes(data.begin(), data.end());
}

// Writes the four bytes most significant first, the order PNG uses for its lengths, sizes and
// checksums.
void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Computes the reflected CRC-32 that PNG uses, one bit at a time. 0u - (crc & 1u) is all ones when
// the low bit is set and zero otherwise, so the polynomial is XORed in only then. Summing starts
// at index from, so the length field before a chunk type stays out of the sum.
std::uint32_t crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG chunk is a length, a four-letter type, the data and a CRC over the type and data only;
// typeAt marks where the CRC starts.
void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, crc32(png, typeAt));
}

// A PNG the way other programs write it, for the forms Qt's writer does not make: `rows`
// are the unfiltered scanlines, `transparent` an optional tRNS chunk.
Bytes handMadePng(int width, int height, int depth, int colorType, const Bytes& rows, const Bytes& transparent) {
    // The eight-byte PNG signature.
    Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // Depth and colour type, followed by the compression, filter and interlace methods, all 0.
    header.insert(header.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colorType), 0, 0, 0});
    appendChunk(png, "IHDR", header);
    // The tRNS chunk is placed between IHDR and IDAT, where PNG expects it.
    if (!transparent.empty()) appendChunk(png, "tRNS", transparent);
    const QByteArray packed = qCompress(QByteArray(reinterpret_cast<const char*>(rows.data()),
                                                   static_cast<qsizetype>(rows.size())));
    appendChunk(png, "IDAT", Bytes(packed.begin() + 4, packed.end()));  // qCompress puts the length first
    // IEND carries no data, so only its length, type and CRC are written.
    appendChunk(png, "IEND", {});
    return png;
}

// 16-bit RGB, 8 x 6, each sample v * 257 so that it reads back as v; every third pixel has
// the tRNS colour (0x1234, 0x5678, 0x9ABC), which no other pixel matches at 16 bits.
Bytes sixteenBitWithTransparentColour() {
    // Each scanline begins with filter byte 0, meaning no filtering, followed by three 16-bit
    // samples per pixel, high byte first.
    Bytes rows;
    for (int y = 0; y < 6; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 8; ++x) {
            // (x + y) % 3 == 0 picks the transparent pixels: (0, 0) and (4, 5) are among them, (1,
            // 0) is not. The blue 0x9A9A is v * 257 for v = 0x9A, so every opaque pixel reads back
            // with blue 0x9A.
            const bool clear = (x + y) % 3 == 0;
            for (int sample : {clear ? 0x1234 : x * 30 * 257, clear ? 0x5678 : y * 40 * 257, clear ? 0x9ABC : 0x9A9A}) {
                rows.push_back(static_cast<std::uint8_t>(sample >> 8));
                rows.push_back(static_cast<std::uint8_t>(sample));
            }
        }
    }
    // Colour type 2 is RGB; the six tRNS bytes are the three 16-bit samples of the transparent
    // colour.
    return handMadePng(8, 6, 16, 2, rows, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
}

// Colour type 4 is grey with alpha at 8 bits. Grey is x * 50, and alpha is 0 on the diagonal x ==
// y and 255 elsewhere.
Bytes greyWithAlpha() {
    Bytes rows;
    for (int y = 0; y < 3; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 5; ++x) rows.insert(rows.end(), {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(x == y ? 0 : 255)});
    }
    return handMadePng(5, 3, 8, 4, rows, {});
}

// Builds an image of any format pixel by pixel from colorAt(x, y), so each fixture states its
// colours as a formula.
QImage filled(int width, int height, QImage::Format format, const std::function<QColor(int, int)>& colorAt) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, colorAt(x, y));
    return image;
}

// Written by Qt's PNG writer from a 64-bit image. Red x * 36, green y * 60 and blue 0x7777 are all
// of the form v * 257, and only column 3 is fully transparent.
Bytes sixteenBitWithAlpha() {
    return encoded(filled(7, 4, QImage::Format_RGBA64,
                          [](int x, int y) {
                              return QColor::fromRgba64(x * 36 * 257, y * 60 * 257, 0x7777, x == 3 ? 0 : 0xFFFF);
                          }),
                   "png");
}

// Entry 0 of the table is fully transparent, so every pixel where (x + y) % 3 == 0 must decode as
// kNoColor.
Bytes palette() {
    QImage image(6, 5, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgb(200, 10, 20), qRgb(30, 40, 250)});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) image.setPixel(x, y, (x + y) % 3);
    return encoded(image, "png");
}

Bytes grey(QImage::Format format) {
    // Grey rises in steps of 30 across nine columns, from 0 to 240. Writing it from 8-bit or
    // 16-bit grey images covers both PNG grey depths.
    return encoded(filled(9, 2, format, [](int x, int) { return QColor(x * 30, x * 30, x * 30); }), "png");
}

// 40 x 40 at 24 bits under the 12-byte header of the first bitmaps.
Bytes oldHeaderBitmap() {
    constexpr int side = 40;
    // A row of 40 pixels at 3 bytes is 120 bytes, already a multiple of 4, so the rows need no
    // padding.
    constexpr int stride = side * 3;
    Bytes bmp{'B', 'M'};
    const auto le = [&bmp](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    // The fields written are the file size, the two reserved 16-bit words written as one zero, and
    // the offset of the pixels. That offset is 26: the 14-byte file header plus the 12-byte
    // header. The header size, width, height, planes and bits per pixel follow, the last four in
    // 16 bits each.
    le(26 + stride * side, 4);
    le(0, 4);
    le(26, 4);
    le(12, 4);
    le(side, 2);
    le(side, 2);
    le(1, 2);
    le(24, 2);
    for (int y = 0; y < side; ++y)  // bottom-up: the first row stored is the last shown
        for (int x = 0; x < side; ++x) bmp.insert(bmp.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9});
    return bmp;
}

// Palette pictures stored as the bitmap's own 1 or 8 bits a pixel, with odd widths so that
// rows are padded: Qt reads them into the end of our picture, which spreads them in place.
Bytes indexedBitmap(QImage::Format format, int width) {
    // Five rows with three table entries, or two for mono, so each pixel index fits the format's
    // depth.
    QImage image(width, 5, format);
    image.setColorTable({qRgb(250, 0, 0), qRgb(0, 0, 250), qRgb(10, 220, 30)});
    image.setColorCount(format == QImage::Format_Mono ? 2 : 3);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, format == QImage::Format_Mono ? (x + y) % 2 : (x + 2 * y) % 3);
    return encoded(image, "bmp");
}

// A grey JPEG of flat 8 x 8 blocks, which its compression keeps exactly.
Bytes greyJpeg() {
    // Three flat columns, each 8 wide and one block high, at grey 40, 120 and 200. Writing at
    // quality 100 lets each 8 x 8 block come back as its own value.
    QImage image = filled(24, 8, QImage::Format_Grayscale8, [](int x, int) { return QColor::fromHsv(0, 0, 40 + 80 * (x / 8)); });
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    if (!writer.write(image)) qFatal("cannot write the fixture");
    return Bytes(data.begin(), data.end());
}

// A GIF's headers without any pixel data: the size alone.
Bytes gifHeader(int width, int height) {
    Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
    // Both the screen and the image carry the size, each side written as two bytes, low byte
    // first.
    const auto sides = [&gif, width, height] {
        for (const int side : {width, height}) gif.insert(gif.end(), {static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side >> 8)});
    };
    sides();
    gif.insert(gif.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, ',', 0, 0, 0, 0});
    sides();
    gif.insert(gif.end(), {0, 2, 0, ';'});
    return gif;
}

// One pixel to check: its coordinates and the colour decode() must give there.
struct Probe {
    int x;
    int y;
    pix::Color expected;
};

}  // namespace

// Registered so that the test table can carry byte strings and probe lists as columns.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(std::vector<Probe>)

class PictureDecoderTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the encoded bytes, the size that both size() and decode() must report, and
    // pixels whose colours follow from the fixture's formula.
    void decodesEveryFormToItsOwnColours_data() {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<std::vector<Probe>>("probes");
        using pix::rgb;
        const pix::Color none = pix::kNoColor;
        // Worked from the fixture: (1, 0) has red 1 * 30 and green 0, and (7, 4) has red 210 and
        // green 160. (0, 0) and (4, 5) have x + y divisible by 3 and so the transparent colour.
        QTest::newRow("16-bit RGB with a transparent colour")
            << sixteenBitWithTransparentColour() << 8 << 6
            << std::vector<Probe>{{0, 0, none}, {1, 0, rgb(30, 0, 0x9A)}, {7, 4, rgb(210, 160, 0x9A)}, {4, 5, none},
                                  {2, 5, rgb(60, 200, 0x9A)}};
        // (6, 3) is 6 * 36 red and 3 * 60 green, with blue 0x7777 read as 0x77; column 3 has alpha
        // 0.
        QTest::newRow("16-bit RGBA") << sixteenBitWithAlpha() << 7 << 4
                                     << std::vector<Probe>{{3, 1, none}, {6, 3, rgb(216, 180, 0x77)}, {0, 0, rgb(0, 0, 0x77)}};
        QTest::newRow("palette with a transparent entry")
            << palette() << 6 << 5 << std::vector<Probe>{{0, 0, none}, {1, 0, rgb(200, 10, 20)}, {4, 4, rgb(30, 40, 250)}};
        QTest::newRow("grey, 8 bits") << grey(QImage::Format_Grayscale8) << 9 << 2
                                      << std::vector<Probe>{{0, 0, rgb(0, 0, 0)}, {8, 1, rgb(240, 240, 240)}};
        QTest::newRow("grey, 16 bits") << grey(QImage::Format_Grayscale16) << 9 << 2
                                       << std::vector<Probe>{{3, 0, rgb(90, 90, 90)}, {8, 1, rgb(240, 240, 240)}};
        QTest::newRow("grey with alpha") << greyWithAlpha() << 5 << 3
                                         << std::vector<Probe>{{1, 1, none}, {2, 0, rgb(100, 100, 100)}, {4, 2, rgb(200, 200, 200)}};
        // Bottom-up storage puts the first stored row at y = 39. So (0, 39) is stored x = 0, y =
        // 0, giving rgb(9, 0, 0), and (39, 0) comes from the last stored row, rgb(9, 39, 39).
        QTest::newRow("bitmap with the 12-byte header")
            << oldHeaderBitmap() << 40 << 40 << std::vector<Probe>{{0, 39, rgb(9, 0, 0)}, {39, 0, rgb(9, 39, 39)}};
        QTest::newRow("24-bit bitmap, decoded in place")
            << encoded(filled(30, 20, QImage::Format_RGB32, [](int x, int y) { return QColor(x * 8, y * 12, 77); }), "bmp")
            << 30 << 20 << std::vector<Probe>{{0, 0, rgb(0, 0, 77)}, {29, 19, rgb(232, 228, 77)}};
        // Width 7 pads each 8-bit row to 8 bytes. (6, 4) is index (6 + 8) % 3 = 2, the green
        // entry, and (5, 4) is index 1, blue.
        QTest::newRow("8-bit palette bitmap, padded rows, decoded in place")
            << indexedBitmap(QImage::Format_Indexed8, 7) << 7 << 5
            << std::vector<Probe>{{0, 0, rgb(250, 0, 0)}, {6, 0, rgb(250, 0, 0)}, {1, 0, rgb(0, 0, 250)},
                                  {6, 4, rgb(10, 220, 30)}, {5, 4, rgb(0, 0, 250)}};
        // Thirteen 1-bit pixels fill two bytes, padded to four; (12, 1) is index 1, blue.
        QTest::newRow("1-bit bitmap, decoded in place")
            << indexedBitmap(QImage::Format_Mono, 13) << 13 << 5
            << std::vector<Probe>{{0, 0, rgb(250, 0, 0)}, {12, 0, rgb(250, 0, 0)}, {12, 1, rgb(0, 0, 250)}, {0, 4, rgb(250, 0, 0)}};
        QTest::newRow("grey JPEG, decoded in place")
            << greyJpeg() << 24 << 8
            << std::vector<Probe>{{0, 0, rgb(40, 40, 40)}, {12, 4, rgb(120, 120, 120)}, {23, 7, rgb(200, 200, 200)}};
    }

    void decodesEveryFormToItsOwnColours() {
        QFETCH(Bytes, bytes);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(std::vector<Probe>, probes);
        const pix::ui::QtPictureDecoder decoder;
        // size() is checked on its own before decode(), so a size read from the headers that
        // disagrees with the decoded picture fails either way.
        QCOMPARE(decoder.size(bytes), (pix::ImageSize{width, height}));
        std::string error;
        const auto picture = decoder.decode(bytes, error);
        QVERIFY2(picture, error.c_str());
        QCOMPARE(picture->width, width);
        QCOMPARE(picture->height, height);
        // On failure the colours are printed in hex, so a wrong channel can be seen.
        for (const Probe& p : probes)
            QVERIFY2(picture->at(p.x, p.y) == p.expected,
                     qPrintable(QString("(%1, %2) is %3, not %4")
                                    .arg(p.x).arg(p.y).arg(picture->at(p.x, p.y), 0, 16).arg(p.expected, 0, 16)));
    }

    // Kept alpha for a picture opened into a 32-bit image; decode() keeps its mask rule.
    void keepingAlphaKeepsEachPixelsOpacity() {
        // Alpha runs 0, 85, 170, 255 across the four pixels, and green runs 0, 10, 20, 30.
        const Bytes soft = encoded(
            filled(4, 1, QImage::Format_ARGB32, [](int x, int) { return QColor(200, 10 * x, 30, 85 * x); }), "png");
        const Bytes opaque =
            encoded(filled(3, 2, QImage::Format_RGB32, [](int x, int y) { return QColor(x * 8, y * 12, 77); }), "bmp");
        const pix::ui::QtPictureDecoder decoder;
        std::string error;
        const auto kept = decoder.decodeKeepingAlpha(soft, error);
        const auto masked = decoder.decode(soft, error);
        QVERIFY2(kept && masked, error.c_str());
        // When alpha is kept, each pixel holds its own alpha, the last one is opaque, and alpha 0
        // still gives kNoColor.
        const pix::Color keptColours[] = {pix::kNoColor, pix::rgba(200, 10, 30, 85), pix::rgba(200, 20, 30, 170),
                                          pix::rgb(200, 30, 30)};
        // decode() turns the two weakest alphas, 0 and 85, into kNoColor and shows 170 and 255 as
        // opaque colour.
        const pix::Color maskedColours[] = {pix::kNoColor, pix::kNoColor, pix::rgb(200, 20, 30), pix::rgb(200, 30, 30)};
        for (int x = 0; x < 4; ++x) {
            QCOMPARE(kept->at(x, 0), keptColours[x]);
            QCOMPARE(masked->at(x, 0), maskedColours[x]);
        }
        // A bitmap read in place stays opaque.
        const auto bitmap = decoder.decodeKeepingAlpha(opaque, error);
        QVERIFY2(bitmap, error.c_str());
        // For the opaque bitmap, both calls must give identical pictures; (2, 1) has red 2 * 8 and
        // green 1 * 12.
        QCOMPARE(*bitmap, *decoder.decode(opaque, error));
        QCOMPARE(bitmap->at(2, 1), pix::rgb(16, 12, 77));
    }

    void aJpegKeepsItsColoursNearly() {
        // One flat colour; JPEG's colour conversion may move each channel a little, so each
        // channel is allowed an error under 8.
        const Bytes jpeg = encoded(filled(24, 16, QImage::Format_RGB32, [](int, int) { return QColor(40, 120, 200); }), "jpg");
        const pix::ui::QtPictureDecoder decoder;
        QCOMPARE(decoder.size(jpeg), (pix::ImageSize{24, 16}));
        std::string error;
        const auto picture = decoder.decode(jpeg, error);
        QVERIFY2(picture, error.c_str());
        const pix::Color c = picture->at(12, 8);
        QVERIFY(std::abs(pix::redOf(c) - 40) < 8 && std::abs(pix::greenOf(c) - 120) < 8 && std::abs(pix::blueOf(c) - 200) < 8);
    }

    void textChunksArePassedOverAndThePictureStillDecodes() {
        // Text before the pixels, compressed and not; bench/hostile_drawings.sh times a
        // megabyte of it, which is never inflated.
        Bytes png = handMadePng(2, 1, 8, 2, {0, 10, 20, 30, 40, 50, 60}, {});
        // std::end("IDAT") - 1 leaves out the string's terminating zero. Stepping back 4 moves
        // from the type to the chunk's length field, so the new chunks go in front of the whole
        // IDAT chunk.
        const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1) - 4;
        const QByteArray packed = qCompress(QByteArray(100000, 'a'));
        const Bytes zText = [&] {
            // zTXt holds a keyword, a zero separator, compression method 0, then the deflated text
            // with qCompress's length prefix cut off.
            Bytes body{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
            body.insert(body.end(), packed.begin() + 4, packed.end());
            return body;
        }();
        Bytes chunks;
        // Twenty chunks sit before the pixels, each inflating to 100000 bytes, two megabytes in
        // all.
        for (int i = 0; i < 20; ++i) appendChunk(chunks, "zTXt", zText);
        appendChunk(chunks, "tEXt", Bytes{'T', 'i', 't', 'l', 'e', 0, 'x'});
        // iTXt holds a keyword and a zero, compression flag and method 0, and an empty language
        // tag and translated keyword, each ended by a zero, followed by the text.
        appendChunk(chunks, "iTXt", Bytes{'T', 'i', 't', 'l', 'e', 0, 0, 0, 0, 0, 'x'});
        png.insert(idat, chunks.begin(), chunks.end());
        std::string error;
        const auto decoded = pix::ui::QtPictureDecoder().decode(png, error);
        QVERIFY2(decoded.has_value(), error.c_str());
        QCOMPARE(decoded->at(0, 0), pix::rgb(10, 20, 30));
        QCOMPARE(decoded->at(1, 0), pix::rgb(40, 50, 60));
    }

    void picturesOverTheLimitAreRefusedWithoutDecoding() {
        // Headers alone: no pixel data follows, so only the size can have been read.
        Bytes png = handMadePng(9000, 9000, 8, 2, {}, {});
        const pix::ui::QtPictureDecoder decoder;
        QCOMPARE(decoder.size(png), (pix::ImageSize{9000, 9000}));
        std::string error;
        QVERIFY(!decoder.decode(png, error));
        QCOMPARE(QString::fromStdString(error),
                 QString(" The picture is 9000 x 9000 pixels, more than the 64 megapixels Pixalon opens"));
    }

    void aReaderThatHoldsItsOwnCopyHasHalfTheLimit() {
        // A GIF's reader holds a 32-bit picture beside ours; the others are read into ours.
        const pix::ui::QtPictureDecoder decoder;
        // Decoding a GIF counts 8 bytes a pixel, two 32-bit copies; the other formats count 4.
        QCOMPARE(decoder.decodeBytesPerPixel(gifHeader(10, 10)), 8);
        QCOMPARE(decoder.decodeBytesPerPixel(handMadePng(10, 10, 8, 2, {}, {})), 4);
        QCOMPARE(decoder.decodeBytesPerPixel(indexedBitmap(QImage::Format_Indexed8, 7)), 4);
        QCOMPARE(decoder.decodeBytesPerPixel(greyJpeg()), 4);

        // 5700 x 5700 is 32,490,000 pixels, just over 32 million. It is refused only because the
        // doubled cost halves the GIF limit; a PNG of this size would be under 64 megapixels.
        const Bytes gif = gifHeader(5700, 5700);
        QCOMPARE(decoder.size(gif), (pix::ImageSize{5700, 5700}));
        std::string error;
        QVERIFY(!decoder.decode(gif, error));
        QCOMPARE(QString::fromStdString(error),
                 QString(" The picture is 5700 x 5700 pixels, more than the 32 megapixels Pixalon opens in this format"));
    }

    void damagedPngSaysWhy() {
        Bytes png = sixteenBitWithTransparentColour();
        // Cutting 30 bytes removes the 12-byte IEND and the end of IDAT, so the pixel data cannot
        // be completed.
        png.resize(png.size() - 30);
        std::string error;
        QVERIFY(!pix::ui::QtPictureDecoder().decode(png, error));
        QVERIFY(!error.empty());
    }
};

PIXALON_GUILESS_TEST(PictureDecoderTest)
#include "tst_picturedecoder.moc"
