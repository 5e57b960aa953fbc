// One window per user: a later start hands its file to the running window and ends, and a
// start that was killed leaves nothing that blocks the next.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestClassRegistry.h"
#include "cli/StartRoute.h"
#include "ui/QtSingleInstance.h"

using namespace pix;
using namespace pix::ui;

namespace {

// Every settings file under a folder, read together.
QByteArray settingsText(const QString& folder) {
    // Files that fail to open are skipped rather than failing the test. Text is joined in
    // iteration order, so callers can only search the result for a value, not tell which file it
    // came from.
    QByteArray text;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) text += file.readAll();
    }
    return text;
}

}  // namespace

// One temporary folder serves every slot. Program starts share its run, config and cache folders,
// and each in-process test makes its own runtime folder.
class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // The runtime, config and cache locations all point into the test folder. This way the
    // program's socket and lock (run/Pixalon.socket, run/Pixalon.lock) and its settings never meet
    // a window the user already has open. The offscreen platform lets the window start with no
    // display.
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
        // The program is expected to sit beside the test executable.
        process.start(QCoreApplication::applicationDirPath() + "/pixalon", arguments);
    }

    // A start that must hand its request over and end at once, with status 0.
    void handOverFromAnotherStart(const QStringList& arguments) const {
        QProcess later;
        startProgram(later, arguments);
        // Waits up to 15 s. A start that is still running is killed before the check fails, so no
        // stray process outlives the test.
        const bool ended = later.waitForFinished(15000);
        if (!ended) later.kill();
        QVERIFY2(ended, "a later start must not stay");
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
    }

    // Kills the process rather than asking it to quit, so whatever it left in the run folder stays
    // as a crashed start would leave it.
    void stop(QProcess& process) const {
        process.kill();
        process.waitForFinished();
    }

private slots:
    // The run folder is owner-only (0700), as the XDG base directory rules require of a runtime
    // folder. b.bmp is the file later handed over.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir(folder_.path()).mkpath("run"));
        QVERIFY(QFile::setPermissions(folder_.filePath("run"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(30, 120, 200));
        QVERIFY(picture.save(folder_.filePath("b.bmp"), "BMP"));
    }

    // Both objects share one runtime folder: the first claims it and opens the window, and the
    // second finds it taken and hands over. "sub/../a b.ico" arrives as an absolute path with ".."
    // resolved and the space kept, while an empty request arrives empty rather than made absolute.
    // QTRY_COMPARE runs the event loop so the listener can take both requests.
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

    void aFloodOfIdleConnectionsNeitherSpinsNorShutsALaterStartOut() {
        QTemporaryDir runtime;
        QtSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        std::vector<std::string> received;
        QVERIFY(first.listen([&received](const std::string& request) { received.push_back(request); }));
        // The window may hold few descriptors, as when a flood has taken the rest.
        rlimit limit{};
        // The old limit is saved so it can be restored once the flood is gone.
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        const rlimit before = limit;
        limit.rlim_cur = 96;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);

        // Another process of the same user connects again and again and never writes.
        const QByteArray socketPath = QFile::encodeName(runtime.filePath("Pixalon.socket"));
        const pid_t flood = ::fork();
        if (flood == 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
            // The child retries a failed connect every millisecond until it holds 900 connections,
            // and it ends only through the SIGKILL below.
            for (int held = 0; held < 900;) {
                const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                    ++held;
                else
                    ::close(descriptor), ::usleep(1000);
            }
            ::pause();
            ::_exit(0);
        }
        QVERIFY(flood > 0);
        // Gives the flood time to fill up before the handover is timed.
        QTest::qWait(300);

        // RUSAGE_SELF counts every thread in this process, including the listener and the
        // handing-over thread.
        rusage start{};
        ::getrusage(RUSAGE_SELF, &start);
        QElapsedTimer wall;
        wall.start();
        std::atomic<bool> handed{false};
        // handOver runs on its own thread because the main thread must keep its event loop turning
        // for the listener, through QTRY below. The result is atomic because it is written on that
        // thread.
        std::thread later([&] { handed = QtSingleInstance(runtime.path()).handOver("/later/a.ico"); });
        QTRY_VERIFY_WITH_TIMEOUT(!received.empty(), 15000);
        later.join();
        rusage end{};
        ::getrusage(RUSAGE_SELF, &end);
        // Processor time is read before the flood is killed, so cleanup is not counted. Example:
        // 2000 ms of wall time allows at most 0.5 * 2 + 0.05 = 1.05 s.
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        const double cpu = seconds(end.ru_utime) - seconds(start.ru_utime) + seconds(end.ru_stime) - seconds(start.ru_stime);
        ::kill(flood, SIGKILL);
        ::waitpid(flood, nullptr, 0);
        ::setrlimit(RLIMIT_NOFILE, &before);

        QVERIFY(handed);
        // The idle connections deliver nothing; only the one real request arrives.
        QCOMPARE(received, std::vector<std::string>{"/later/a.ico"});
        // Waiting on the flood is idle time, not a spin.
        QVERIFY2(cpu < 0.5 * wall.elapsed() / 1000.0 + 0.05, qPrintable(QString("%1 s of processor time in %2 ms").arg(cpu).arg(wall.elapsed())));
    }

    void aSecondStartHandsItsFileToTheRunningWindowAndEnds() {
        QProcess first;
        startProgram(first, {});
        // The socket file appearing is taken as the sign that the first window is listening.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder_.filePath("run/Pixalon.socket")), 15000);

        handOverFromAnotherStart({"b.bmp"});
        // The running window opened the file: it heads its recent-file list.
        const QByteArray opened = folder_.filePath("b.bmp").toUtf8();
        // b.bmp is relative to the working directory, so finding its absolute path in the settings
        // shows the running window resolved and opened it.
        QTRY_VERIFY_WITH_TIMEOUT(settingsText(folder_.filePath("config")).contains(opened), 15000);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void aKilledStartLeavesNothingThatBlocksTheNext() {
        QProcess killed;
        startProgram(killed, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder_.filePath("run/Pixalon.socket")), 15000);
        stop(killed);
        // The kill leaves both the lock and the socket in place, as a crash would.
        QVERIFY(QFile::exists(folder_.filePath("run/Pixalon.lock")));
        QVERIFY(QFile::exists(folder_.filePath("run/Pixalon.socket")));

        QProcess next;
        startProgram(next, {});
        // If the next start still runs after 1.5 s, it did not hand over to the dead socket and
        // exit. It took over, and a further start must then hand over to it.
        QVERIFY(!next.waitForFinished(1500));
        handOverFromAnotherStart({});
        QCOMPARE(next.state(), QProcess::Running);
        stop(next);
    }
};

PIXALON_WINDOW_TEST(SingleInstanceTest)
#include "tst_singleinstance.moc"
