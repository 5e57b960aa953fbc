#include "ui/QtSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace pix::ui {

namespace {

// A path is far shorter; a longer request is no request of ours.
constexpr std::size_t kLongestRequest = 64 * 1024;
// The running start takes its lock before its window listens: a later start waits this
// long for the socket.
constexpr auto kListenWait = std::chrono::seconds(5);
constexpr int kWriteWaitMs = 3000;
// A later start writes its request at once: more at a time is no start of ours, and a
// connection that sends nothing for this long is dropped.
constexpr std::size_t kMostConnections = 8;
constexpr auto kIdleLimit = std::chrono::milliseconds(500);
constexpr int kIdleSweepMs = 100;
// After a failed accept (no descriptors left), before the next try.
constexpr int kAcceptPauseMs = 200;

// False when the path does not fit a socket address.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(bytes.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

bool writeAll(int descriptor, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::send(descriptor, data.data() + written, data.size() - written, MSG_NOSIGNAL);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd wait{descriptor, POLLOUT, 0};
            if (::poll(&wait, 1, kWriteWaitMs) <= 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

struct QtSingleInstance::Connection {
    std::unique_ptr<QSocketNotifier> notifier;
    std::string request;
    std::chrono::steady_clock::time_point lastHeard;
};

QtSingleInstance::QtSingleInstance(const QString& folder)
    : lock_(folder + "/Pixalon.lock"), socketPath_(folder + "/Pixalon.socket") {
    // Only a dead owner makes a lock stale, however old it is.
    lock_.setStaleLockTime(0);
}

QtSingleInstance::~QtSingleInstance() {
    for (auto& [descriptor, connection] : connections_) ::close(descriptor);
    if (listening_ >= 0) {
        ::close(listening_);
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
}

QString QtSingleInstance::defaultFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

bool QtSingleInstance::claim() { return lock_.tryLock(0); }

bool QtSingleInstance::handOver(const std::string& request) {
    sockaddr_un address;
    if (!socketAddress(socketPath_, address)) return false;
    const auto giveUp = std::chrono::steady_clock::now() + kListenWait;
    for (;;) {
        // Not blocking: a connect to a window whose queue is full waits here, in steps, not in the kernel.
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0) return false;
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const bool sent = writeAll(descriptor, request);
            ::close(descriptor);
            return sent;
        }
        ::close(descriptor);
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool QtSingleInstance::listen(std::function<void(const std::string&)> received) {
    received_ = std::move(received);
    sockaddr_un address;
    if (!socketAddress(socketPath_, address)) return false;
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listening_ < 0) return false;
    // A socket left by a killed start; the lock says none is running.
    ::unlink(address.sun_path);
    // Only the user may connect: the socket is made without rights for anyone else.
    const mode_t previousMask = ::umask(077);
    const bool bound = ::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previousMask);
    if (!bound || ::listen(listening_, 8) != 0) {
        ::close(listening_);
        listening_ = -1;
        return false;
    }
    acceptNotifier_ = std::make_unique<QSocketNotifier>(listening_, QSocketNotifier::Read);
    QObject::connect(acceptNotifier_.get(), &QSocketNotifier::activated, this, [this] { accept(); });
    return true;
}

void QtSingleInstance::accept() {
    while (connections_.size() < kMostConnections) {
        const int descriptor = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            // Out of descriptors, say: the waiting connection keeps the socket readable,
            // so trying again at once would spin.
            acceptNotifier_->setEnabled(false);
            QTimer::singleShot(kAcceptPauseMs, this, [this] { resumeAccepting(); });
            return;
        }
        auto connection = std::make_unique<Connection>();
        connection->lastHeard = std::chrono::steady_clock::now();
        connection->notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(connection->notifier.get(), &QSocketNotifier::activated, this,
                         [this, descriptor] { read(descriptor); });
        connections_[descriptor] = std::move(connection);
        if (!idleSweep_) {
            idleSweep_ = std::make_unique<QTimer>();
            QObject::connect(idleSweep_.get(), &QTimer::timeout, this, [this] { dropIdle(); });
        }
        if (!idleSweep_->isActive()) idleSweep_->start(kIdleSweepMs);
    }
    // Full: the rest wait in the socket's queue until one is done.
    acceptNotifier_->setEnabled(false);
}

void QtSingleInstance::resumeAccepting() {
    if (listening_ < 0 || connections_.size() >= kMostConnections) return;
    acceptNotifier_->setEnabled(true);
    accept();
}

void QtSingleInstance::drop(int descriptor) {
    const auto found = connections_.find(descriptor);
    if (found == connections_.end()) return;
    found->second->notifier->setEnabled(false);
    found->second->notifier.release()->deleteLater();
    connections_.erase(found);
    ::close(descriptor);
    if (connections_.empty() && idleSweep_) idleSweep_->stop();
    resumeAccepting();
}

void QtSingleInstance::dropIdle() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<int> idle;
    for (const auto& [descriptor, connection] : connections_)
        if (now - connection->lastHeard >= kIdleLimit) idle.push_back(descriptor);
    for (const int descriptor : idle) drop(descriptor);
}

void QtSingleInstance::read(int descriptor) {
    const auto found = connections_.find(descriptor);
    if (found == connections_.end()) return;
    Connection& connection = *found->second;
    connection.lastHeard = std::chrono::steady_clock::now();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(descriptor, buffer, sizeof buffer, 0);
        if (n > 0) {
            connection.request.append(buffer, static_cast<std::size_t>(n));
            if (connection.request.size() <= kLongestRequest) continue;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        // The end of the request, an error or a request too long: done with this one.
        const bool complete = n == 0 && connection.request.size() <= kLongestRequest;
        const std::string request = std::move(connection.request);
        drop(descriptor);
        // Delivered from the event queue, not from inside the socket's own notification:
        // the request may open a modal question, whose event loop must run as any other.
        if (complete) QMetaObject::invokeMethod(this, [this, request] { received_(request); }, Qt::QueuedConnection);
        return;
    }
}

}  // namespace pix::ui
