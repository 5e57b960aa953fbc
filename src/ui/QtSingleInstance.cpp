#include "ui/QtSingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace pix::ui {

namespace {

// A path is far shorter; a longer request is no request of ours.
constexpr qint64 kLongestRequest = 64 * 1024;
// The running start takes its lock before its window listens: a later start waits this
// long for the socket.
constexpr qint64 kListenWaitMs = 5000;

}  // namespace

QtSingleInstance::QtSingleInstance(const QString& folder)
    : lock_(folder + "/Pixalon.lock"), socketPath_(folder + "/Pixalon.socket") {
    // Only a dead owner makes a lock stale, however old it is.
    lock_.setStaleLockTime(0);
}

QtSingleInstance::~QtSingleInstance() = default;

QString QtSingleInstance::defaultFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

bool QtSingleInstance::claim() { return lock_.tryLock(0); }

bool QtSingleInstance::handOver(const std::string& request) {
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(1000)) break;
        socket.abort();
        if (waited.elapsed() >= kListenWaitMs) return false;
        QThread::msleep(50);
    }
    socket.write(request.data(), static_cast<qint64>(request.size()));
    if (!socket.waitForBytesWritten(3000) && socket.bytesToWrite() > 0) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(3000);
    return true;
}

bool QtSingleInstance::listen(std::function<void(const std::string&)> received) {
    received_ = std::move(received);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a killed start; the lock says none is running.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) return false;
    QObject::connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            auto tooLong = std::make_shared<bool>(false);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, request, tooLong] {
                *request += socket->readAll();
                if (request->size() > kLongestRequest) {
                    *tooLong = true;
                    socket->abort();
                }
            });
            QObject::connect(socket, &QLocalSocket::disconnected, this, [this, socket, request, tooLong] {
                socket->deleteLater();
                if (*tooLong) return;
                *request += socket->readAll();
                received_(request->toStdString());
            });
        }
    });
    return true;
}

}  // namespace pix::ui
