// One window per user: a later start hands its file to the running window and ends, and a
// start that was killed leaves nothing that blocks the next.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

#include "TestClassRegistry.h"
#include "cli/StartRoute.h"
#include "ui/QtSingleInstance.h"

using namespace pix;
using namespace pix::ui;

namespace {

// Every settings file under a folder, read together.
QByteArray settingsText(const QString& folder) {
    QByteArray text;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) text += file.readAll();
    }
    return text;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", folder_.filePath("run"));
        env.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
        env.insert("XDG_CACHE_HOME", folder_.filePath("cache"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    // A start of the program in the test's folder, with its private runtime and settings.
    void startProgram(QProcess& process, const QStringList& arguments) const {
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(folder_.path());
        process.start(QCoreApplication::applicationDirPath() + "/pixalon", arguments);
    }

    // A start that must hand its request over and end at once, with status 0.
    void handOverFromAnotherStart(const QStringList& arguments) const {
        QProcess later;
        startProgram(later, arguments);
        const bool ended = later.waitForFinished(15000);
        if (!ended) later.kill();
        QVERIFY2(ended, "a later start must not stay");
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
    }

    void stop(QProcess& process) const {
        process.kill();
        process.waitForFinished();
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir(folder_.path()).mkpath("run"));
        QVERIFY(QFile::setPermissions(folder_.filePath("run"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(30, 120, 200));
        QVERIFY(picture.save(folder_.filePath("b.bmp"), "BMP"));
    }

    void aLaterClaimHandsItsRequestAbsoluteToTheFirst() {
        QTemporaryDir runtime;
        QtSingleInstance first(runtime.path());
        QtSingleInstance second(runtime.path());
        QCOMPARE(routeStart(first, "x.ico"), StartRoute::OpenWindow);
        std::vector<std::string> received;
        QVERIFY(first.listen([&received](const std::string& request) { received.push_back(request); }));

        QCOMPARE(routeStart(second, "sub/../a b.ico"), StartRoute::HandedOver);
        QCOMPARE(routeStart(second, ""), StartRoute::HandedOver);
        QTRY_COMPARE(received.size(), size_t(2));
        QCOMPARE(QString::fromStdString(received[0]), QDir::current().absoluteFilePath("a b.ico"));
        QCOMPARE(received[1], std::string());
    }

    void aSecondStartHandsItsFileToTheRunningWindowAndEnds() {
        QProcess first;
        startProgram(first, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder_.filePath("run/Pixalon.socket")), 15000);

        handOverFromAnotherStart({"b.bmp"});
        // The running window opened the file: it heads its recent-file list.
        const QByteArray opened = folder_.filePath("b.bmp").toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT(settingsText(folder_.filePath("config")).contains(opened), 15000);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void aKilledStartLeavesNothingThatBlocksTheNext() {
        QProcess killed;
        startProgram(killed, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder_.filePath("run/Pixalon.socket")), 15000);
        stop(killed);
        QVERIFY(QFile::exists(folder_.filePath("run/Pixalon.lock")));
        QVERIFY(QFile::exists(folder_.filePath("run/Pixalon.socket")));

        QProcess next;
        startProgram(next, {});
        QVERIFY(!next.waitForFinished(1500));
        handOverFromAnotherStart({});
        QCOMPARE(next.state(), QProcess::Running);
        stop(next);
    }
};

PIXALON_WINDOW_TEST(SingleInstanceTest)
#include "tst_singleinstance.moc"
