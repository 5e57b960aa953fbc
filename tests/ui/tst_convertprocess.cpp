// Runs `pixalon --convert` as the process a script starts: Qt's real picture decoders,
// worker threads in the batch form, and everything the process prints on standard error.
#include <sys/stat.h>

#include <csignal>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <tuple>

#include "TestClassRegistry.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "ui/QtPictureDecoder.h"
#include "ui/QtPictureEncoder.h"

namespace {

// Outcome of one --convert run: exit code and standard error, with -2 when it timed out.
struct Result {
    int exitCode = -1;
    QString errors;
};

// Starts the pixalon binary beside the test executable with --convert put in front of the
// arguments. After 20 seconds it kills the process and waits for it, returning -2. Standard output
// is not read.
Result runProgram(const QStringList& arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/pixalon", QStringList{"--convert"} + arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-2, "timed out"};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// The forms that print and end, run where no display can be reached: a program that made
// its application object would abort.
struct Printed {
    // Exit code, standard output and standard error of a run without a display; -2 means it timed
    // out and -3 that it crashed.
    int exitCode = -1;
    QString out;
    QString errors;
};

// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from a copy of the environment, so Qt
// finds no display. A crash is reported as -3 rather than through an exit code that means nothing
// after one.
Printed runWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/pixalon", arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-2, {}, "timed out"};
    }
    if (process.exitStatus() != QProcess::NormalExit) return {-3, {}, "crashed"};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// A width by height picture in (30, 120, 200) with a transparent top-left pixel, written to memory
// by Qt's writer for the format. When Qt has no writer for it, save fails and the bytes stay
// empty.
QByteArray encoded(const char* format, int width = 16, int height = 16) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    image.setPixelColor(0, 0, Qt::transparent);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A failed open records a test failure and returns from this helper only; the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Damaged pictures of every kind the decoders see, each to fail with one line.
QList<std::pair<QString, QByteArray>> damagedPictures() {
    // Each damaged picture starts from a valid one written by Qt in the matching format.
    const QByteArray png = encoded("png");
    const QByteArray jpeg = encoded("jpg");
    const QByteArray gif = encoded("gif");
    const QByteArray bmp = encoded("bmp");
    QByteArray badPngCrc = png;
    // PNG's 8 byte signature, then IHDR's 4 byte length, 4 byte type and 13 data bytes, put its
    // checksum at byte 29.
    badPngCrc[29] = static_cast<char>(badPngCrc[29] ^ 0x55);  // inside IHDR's checksum
    QByteArray pngJunkData = png;
    // Overwrites from byte 41, past the signature and IHDR (33 bytes) and the next chunk's length
    // and type (8), up to the last 12 bytes, which hold the final IEND chunk.
    for (qsizetype i = 41; i < pngJunkData.size() - 12; ++i) pngJunkData[i] = static_cast<char>(i * 37);
    QByteArray bmpOffsetPastEnd = bmp;
    // Bytes 10 to 13 of a BMP are the little-endian offset of the pixel data; raising the low two
    // bytes to 0xFF points at least 65535 bytes in, past the end of a 16 by 16 file.
    bmpOffsetPastEnd[10] = static_cast<char>(0xFF);
    bmpOffsetPastEnd[11] = static_cast<char>(0xFF);
    QList<std::pair<QString, QByteArray>> list = {
        {"truncated.png", png.left(png.size() / 2)},
        {"crc.png", badPngCrc},
        {"junk-data.png", pngJunkData},
        {"truncated.jpg", jpeg.left(jpeg.size() / 3)},
        {"header-only.jpg", jpeg.left(20)},
        {"truncated.gif", gif.left(gif.size() / 2)},
        {"truncated.bmp", bmp.left(100)},
        {"offset.bmp", bmpOffsetPastEnd},
        {"text.png", "not a picture at all"},
    };
    // An empty GIF means Qt could not write one, so no GIF cases are made.
    if (gif.isEmpty()) list.removeIf([](const auto& entry) { return entry.first.endsWith(".gif"); });
    return list;
}

// Empty when the file cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every image of a file as our own reader, with Qt's PNG decoding, takes it.
pix::IconDocument iconDocument(const QString& path) {
    // The bytes are copied into a shared vector for the reader. On failure the path and error are
    // logged and an empty document returned, so image count checks fail rather than the test
    // crashing.
    const QByteArray bytes = fileBytes(path);
    const pix::ui::QtPictureDecoder decoder;
    std::string error;
    const auto read = pix::readIconDocument(
        std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), &decoder, error);
    if (!read) qWarning("%s: %s", qPrintable(path), error.c_str());
    return read ? read->document : pix::IconDocument{};
}

// The sizes Qt's own icon reader finds in a file: a second reader that has never seen ours.
QList<QSize> qtIconSizes(const QString& path) {
    // Steps through each image index and records the size read there, in file order.
    QImageReader reader(path);
    QList<QSize> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        sizes << reader.read().size();
    }
    return sizes;
}

}  // namespace

// Each slot starts pixalon as a separate process and judges it only by exit code, output and files
// written.
class ConvertProcessTest : public QObject {
    Q_OBJECT

private slots:
    void versionAndHelpPrintWithoutADisplay() {
        const Printed version = runWithoutDisplay({"--version"});
        QCOMPARE(version.exitCode, 0);
        // The version line is built from the PIXALON_VERSION macros and must match exactly,
        // newline included, with nothing on standard error.
        QCOMPARE(version.out, QString("pixalon %1.%2.%3\n").arg(PIXALON_VERSION_MAJOR).arg(PIXALON_VERSION_MINOR).arg(PIXALON_VERSION_PATCH));
        QCOMPARE(version.errors, QString());
        const Printed help = runWithoutDisplay({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Usage: pixalon [FILE]\n"));
    }

    // As a file manager runs the thumbnailer: no display, the real PNG reader and writer.
    void thumbnailsAreWrittenWithoutADisplay() {
        // A two-image icon is written in this process: 16 by 16 opaque red at depth 32, and 256 by
        // 256 blue with alpha 128 stored as PNG.
        QTemporaryDir folder;
        pix::IconDocument document;
        document.images.emplace_back(pix::RgbaImage(16, 16, pix::Rgba{200, 0, 0, 255}), 32);
        document.images.emplace_back(pix::RgbaImage(256, 256, pix::Rgba{0, 0, 200, 128}), 32, pix::IconStorage::Png);
        const pix::ui::QtPictureEncoder encoder;
        std::string error;
        const auto bytes = pix::writeIconDocument(document, &encoder, error);
        QVERIFY2(bytes.has_value(), error.c_str());
        const QString icon = folder.filePath("two sizes.ico");
        writeFile(icon, QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())));
        const struct {
            const char* size;
            int side;
            QColor colour;
        } cases[] = {{"32", 16, QColor(200, 0, 0)}, {"256", 256, QColor(0, 0, 200, 128)}, {"128", 16, QColor(200, 0, 0)}};
        // Asking for 32 or 128 yields the 16 by 16 red image at its own size, and 256 yields the
        // blue one with its alpha.
        for (const auto& c : cases) {
            const QString out = folder.filePath(QString("thumbnail %1.png").arg(c.size));
            const Printed run = runWithoutDisplay({"--thumbnail", icon, out, "--size", c.size});
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.errors, QString());
            const QImage written(out);
            QCOMPARE(written.size(), QSize(c.side, c.side));
            QCOMPARE(written.pixelColor(c.side / 2, c.side / 2), c.colour);
        }
        // A missing input fails with exit code 1 and a single line.
        const Printed refused = runWithoutDisplay({"--thumbnail", folder.filePath("missing.ico"), folder.filePath("o.png")});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.errors.count('\n'), 1);
    }

    void theWindowWithoutADisplaySaysSoInOneLineAndEnds() {
        // With no arguments and no display the program must end with exit code 1, print nothing to
        // standard output and give exactly this one line.
        const Printed result = runWithoutDisplay({});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.errors, QString("pixalon: no display was found: the window needs a graphical session "
                                        "(DISPLAY or WAYLAND_DISPLAY)\n"));
    }

    // An unknown option or a second file ends with exit code 2; the first line names the offending
    // argument, and everything after it starts with the usage.
    void unknownOptionsAreNamedWithTheUsageAndOpenNoWindow() {
        const struct {
            QStringList arguments;
            QString firstLine;
        } cases[] = {
            {{"--foo"}, "pixalon: unknown option '--foo'"},
            {{"-x", "a.ico"}, "pixalon: unknown option '-x'"},
            {{"a.ico", "b.ico"}, "pixalon: one file at most, not also 'b.ico'"},
        };
        for (const auto& c : cases) {
            const Printed result = runWithoutDisplay(c.arguments);
            QCOMPARE(result.exitCode, 2);
            QCOMPARE(result.out, QString());
            QCOMPARE(result.errors.section('\n', 0, 0), c.firstLine);
            QVERIFY2(result.errors.section('\n', 1).startsWith("Usage: pixalon [FILE]\n"), qPrintable(result.errors));
        }
    }

    // Each damaged picture is converted alone; the run must end with exit code 1, one line
    // starting with the input's path and ending in a newline, and no output file.
    void everyFailurePrintsExactlyOneLine() {
        QTemporaryDir folder;
        for (const auto& [name, bytes] : damagedPictures()) {
            const QString input = folder.filePath(name);
            writeFile(input, bytes);
            const QString output = folder.filePath(name + ".ico");
            const Result result = runProgram({input, output});
            QCOMPARE(result.exitCode, 1);
            QVERIFY2(result.errors.startsWith("pixalon: cannot read " + input), qPrintable(result.errors));
            QVERIFY2(result.errors.count('\n') == 1 && result.errors.endsWith('\n'), qPrintable(name + ": " + result.errors));
            QVERIFY(!QFile::exists(output));
        }
    }

    void inputsAndTargetsThatAreNoFilesAreNamed() {
        QTemporaryDir folder;
        const QString input = folder.filePath("in.png");
        writeFile(input, encoded("png"));
        const QString pipe = folder.filePath("pipe.ico");
        // mkfifo makes a named pipe that is used both as an input and as a target; /dev/zero
        // serves as a device input.
        QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0666), 0);
        const struct {
            QString in;
            QString out;
            QString error;
        } cases[] = {
            {pipe, folder.filePath("a.ico"), "pixalon: cannot read " + pipe + ": Is a named pipe, not a file\n"},
            {"/dev/zero", folder.filePath("b.ico"), "pixalon: cannot read /dev/zero: Is a device, not a file\n"},
            {input, pipe, "pixalon: cannot write " + pipe + ": Is a named pipe, not a file\n"},
        };
        // Each case must produce exactly its one-line message and exit code 1.
        for (const auto& c : cases) {
            const Result result = runProgram({c.in, c.out});
            QCOMPARE(result.errors, c.error);
            QCOMPARE(result.exitCode, 1);
        }
    }

    void batchConvertsRealPicturesAndReportsEachFailure() {
        QTemporaryDir folder;
        // Twenty-four valid pictures cycle through PNG, BMP and JPEG with widths 8 + i, all 16
        // high.
        QStringList arguments{"--out-dir", folder.filePath("out"), "--format", "ico", "--depth", "24"};
        for (int i = 0; i < 24; ++i) {
            const char* format = i % 3 == 0 ? "png" : i % 3 == 1 ? "bmp" : "jpg";
            const QString input = folder.filePath(QString("picture%1.%2").arg(i).arg(format));
            writeFile(input, encoded(format, 8 + i, 16));
            arguments << input;
        }
        const auto damaged = damagedPictures();
        for (const auto& [name, bytes] : damaged) {
            // Damaged names get a "bad-" prefix and the current argument count, starting at 30, so
            // every error line can be matched to the damaged set.
            const QString input = folder.filePath(QString("bad-%1-%2").arg(arguments.size()).arg(name));
            writeFile(input, bytes);
            arguments << input;
        }
        const Result result = runProgram(arguments);
        QCOMPARE(result.exitCode, 1);
        // One line per damaged input and nothing for the valid ones; the batch as a whole exits
        // with 1.
        QCOMPARE(result.errors.count('\n'), damaged.size());
        for (const QString& line : result.errors.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith("pixalon: cannot read " + folder.filePath("bad-")), qPrintable(line));
        for (int i = 0; i < 24; ++i) {
            QFile icon(folder.filePath(QString("out/picture%1.ico").arg(i)));
            QVERIFY2(icon.open(QIODevice::ReadOnly), qPrintable(icon.fileName()));
            const QByteArray bytes = icon.readAll();
            // Byte 6 of an ICO file is the first directory entry's width, so picture i must give 8
            // + i, between 8 and 31.
            QCOMPARE(static_cast<unsigned char>(bytes.at(6)), static_cast<unsigned char>(8 + i));
        }
        // Damaged inputs leave no file, so the folder holds exactly the 24 icons.
        QCOMPARE(QDir(folder.filePath("out")).entryList(QDir::Files).size(), qsizetype(24));
    }
    // "-" is standard input as IN and standard output as OUT, whose kind --format names.
    void standardInputAndOutputStandForFiles() {
        QTemporaryDir folder;
        const QByteArray png = encoded("png", 24, 20);
        // Input is written to standard input and the write channel closed so the program sees its
        // end. Returns the exit code, the raw bytes of standard output and standard error as text.
        const auto run = [](const QStringList& arguments, const QByteArray& input) {
            QProcess process;
            process.start(QCoreApplication::applicationDirPath() + "/pixalon", QStringList{"--convert"} + arguments);
            process.write(input);
            process.closeWriteChannel();
            process.waitForFinished(20000);
            return std::tuple(process.exitCode(), process.readAllStandardOutput(),
                              QString::fromLocal8Bit(process.readAllStandardError()));
        };
        const QString icon = folder.filePath("from-stdin.ico");
        // A 24 by 20 PNG read from standard input becomes an icon file with one 24 by 20 image.
        const auto [fromStatus, fromOut, fromErrors] = run({"-", icon}, png);
        QCOMPARE(fromStatus, 0);
        QCOMPARE(fromErrors, QString());
        const pix::IconDocument read = iconDocument(icon);
        QCOMPARE(read.images.size(), std::size_t{1});
        QCOMPARE(read.images[0].width(), 24);
        QCOMPARE(read.images[0].height(), 20);

        // The icon written to standard output as PNG must decode at 24 by 20 with the fill colour
        // at (5, 5), away from the transparent corner.
        const auto [toStatus, toOut, toErrors] = run({icon, "-", "--format", "png"}, {});
        QCOMPARE(toStatus, 0);
        QCOMPARE(toErrors, QString());
        QImage back;
        QVERIFY(back.loadFromData(toOut, "PNG"));
        QCOMPARE(back.size(), QSize(24, 20));
        QCOMPARE(back.pixelColor(5, 5), QColor(30, 120, 200));

        // From standard input to standard output as ICO, the first entry's width byte is 24.
        const auto [bothStatus, bothOut, bothErrors] = run({"-", "-", "--format", "ico"}, png);
        QCOMPARE(bothStatus, 0);
        QCOMPARE(static_cast<unsigned char>(bothOut.at(6)), static_cast<unsigned char>(24));

        // Undecodable standard input gives exit code 1, one line naming standard input, and no
        // target file.
        const auto [badStatus, badOut, badErrors] = run({"-", folder.filePath("bad.ico")}, "not a picture");
        QCOMPARE(badStatus, 1);
        QVERIFY2(badErrors.startsWith("pixalon: cannot read standard input: ") && badErrors.count('\n') == 1,
                 qPrintable(badErrors));
        QVERIFY(!QFile::exists(folder.filePath("bad.ico")));
        // Standard output without --format gives exit code 2, writes nothing to standard output,
        // and the message names --format.
        const auto [kindStatus, kindOut, kindErrors] = run({icon, "-"}, {});
        QCOMPARE(kindStatus, 2);
        QVERIFY(kindOut.isEmpty());
        QVERIFY(kindErrors.contains("--format"));
    }

    // Ctrl+C in the middle of a batch: the files written so far are whole, no temporary file
    // is left beside them, and the process ends as the signal ends it.
    void anInterruptedBatchLeavesNoTemporaryFiles() {
        QTemporaryDir folder;
        QImage noise(512, 512, QImage::Format_RGB32);
        // A fixed seed of 7 gives the same noise on every run; each step keeps the state's upper
        // 24 bits as the pixel.
        quint32 seed = 7;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "png");
        const QString out = folder.filePath("out");
        // --convert is given here because the process is started directly rather than through
        // runProgram.
        QStringList arguments{"--convert", "--out-dir", out, "--format", "ico", "--sizes", "16,32,48,64,128,256"};
        for (int i = 0; i < 400; ++i) {
            const QString input = folder.filePath(QString("noise%1.png").arg(i));
            writeFile(input, png);
            arguments << input;
        }
        // Each of three rounds clears the output folder and waits until 2, 5 and then 8 icons
        // exist, or 20 seconds pass, before sending SIGINT.
        for (int round = 0; round < 3; ++round) {
            QDir(out).removeRecursively();
            QProcess process;
            process.start(QCoreApplication::applicationDirPath() + "/pixalon", arguments);
            QVERIFY(process.waitForStarted());
            // Interrupted once a few files are done, while others are being written.
            QElapsedTimer waited;
            waited.start();
            while (QDir(out).entryList({"*.ico"}, QDir::Files).size() < 2 + 3 * round && waited.elapsed() < 20000)
                QTest::qWait(5);
            ::kill(static_cast<pid_t>(process.processId()), SIGINT);
            QVERIFY(process.waitForFinished(20000));
            // A process ended by a signal is reported by QProcess as a crash exit.
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            // Hidden files are listed too, so a dot-named temporary file would be caught; every
            // file left must be an .ico holding all six sizes.
            const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
            QVERIFY(!left.isEmpty());
            for (const QString& name : left) {
                QVERIFY2(name.endsWith(".ico") && !name.startsWith('.'), qPrintable(name));
                QCOMPARE(iconDocument(QDir(out).filePath(name)).images.size(), std::size_t{6});
            }
        }
    }

    void sizesMakeOneImageEachAndIconsKeepEveryImage() {
        QTemporaryDir folder;
        writeFile(folder.filePath("photo.png"), encoded("png", 300, 200));
        const QString icon = folder.filePath("app.ico");
        // A 300 by 200 photo with five sizes gives five square images in that order, as Qt's own
        // reader sees them.
        Result result = runProgram({folder.filePath("photo.png"), icon, "--sizes", "16,24,32,48,256"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.errors, QString());
        QCOMPARE(qtIconSizes(icon),
                 (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {256, 256}}));
        const pix::IconDocument made = iconDocument(icon);
        QCOMPARE(made.images.size(), std::size_t{5});
        // The first image is 32-bit, the 256 one is stored as PNG, and its centre holds the fill
        // colour fully opaque.
        QCOMPARE(made.images[0].depth(), 32);
        QVERIFY(made.images[4].storage() == pix::IconStorage::Png);
        QCOMPARE(made.images[4].pixels().at(128, 128), (pix::Rgba{30, 120, 200, 255}));

        // Every image goes through a conversion unchanged, to a cursor and back.
        result = runProgram({icon, folder.filePath("copy.ico")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(fileBytes(folder.filePath("copy.ico")), fileBytes(icon));
        result = runProgram({icon, folder.filePath("app.cur"), "--hotspot", "2,3"});
        QCOMPARE(result.exitCode, 0);
        const pix::IconDocument cursor = iconDocument(folder.filePath("app.cur"));
        QCOMPARE(cursor.images.size(), std::size_t{5});
        QVERIFY(cursor.kind == pix::IconKind::Cursor);
        QCOMPARE(cursor.images[3].hotspot, (pix::CursorHotspot{2, 3}));
        result = runProgram({folder.filePath("app.cur"), folder.filePath("again.ico")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(fileBytes(folder.filePath("again.ico")), fileBytes(icon));

        // One image out as PNG, counted from 1.
        result = runProgram({icon, folder.filePath("second.png"), "--image", "2"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QImage(folder.filePath("second.png")).size(), QSize(24, 24));
        result = runProgram({icon, folder.filePath("sixth.png"), "--image", "6"});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.errors.count('\n'), 1);

        // A picture up to 256 a side converts at its own size.
        result = runProgram({folder.filePath("photo.png"), folder.filePath("big.ico"), "--size", "64x64"});
        QCOMPARE(result.exitCode, 0);
        writeFile(folder.filePath("mid.png"), encoded("png", 200, 120));
        result = runProgram({folder.filePath("mid.png"), folder.filePath("mid.ico")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(qtIconSizes(folder.filePath("mid.ico")), (QList<QSize>{{200, 120}}));
    }

    void drawingsAreRenderedFromTheVectorAtEachSize() {
        QTemporaryDir folder;
        // A square whose edges fall on whole pixels at 16 and at 256.
        writeFile(folder.filePath("ring.svg"),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
                  "<rect x='8' y='8' width='48' height='48' fill='#ff0000'/></svg>");
        // The square spans 8 to 56 in a 64 unit view. At 16 pixels the scale is 1/4, giving 2 to
        // 14, so (2, 2) is red and (1, 1) empty; at 256 it is 4, giving 32 to 224, so (32, 32) is
        // red and (31, 31) empty.
        const QString icon = folder.filePath("ring.ico");
        Result result = runProgram({folder.filePath("ring.svg"), icon, "--sizes", "16,256"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.errors, QString());
        const pix::IconDocument made = iconDocument(icon);
        QCOMPARE(made.images.size(), std::size_t{2});
        // Rendered from the vector at each size, both keep sharp edges.
        QCOMPARE(made.images[0].pixels().at(2, 2), (pix::Rgba{255, 0, 0, 255}));
        QCOMPARE(made.images[0].pixels().at(1, 1).a, 0);
        QCOMPARE(made.images[1].pixels().at(32, 32), (pix::Rgba{255, 0, 0, 255}));
        QCOMPARE(made.images[1].pixels().at(31, 31).a, 0);

        writeFile(folder.filePath("photo.png"), encoded("png", 300, 200));
        // In a batch, the vector and the photo each become an icon named after the input, with
        // both requested sizes.
        result = runProgram({"--out-dir", folder.filePath("out"), "--format", "ico", "--sizes", "16,32",
                             folder.filePath("ring.svg"), folder.filePath("photo.png")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(qtIconSizes(folder.filePath("out/ring.ico")), (QList<QSize>{{16, 16}, {32, 32}}));
        QCOMPARE(qtIconSizes(folder.filePath("out/photo.ico")), (QList<QSize>{{16, 16}, {32, 32}}));
    }
};

PIXALON_GUILESS_TEST(ConvertProcessTest)
#include "tst_convertprocess.moc"
