#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ports/SingleInstance.h"

class QSocketNotifier;
class QTimer;

namespace pix::ui {

// The per-user lock and a local socket beside it in the runtime folder: the first start
// listens there, later starts connect and write their request, then close. Plain Unix
// sockets watched by the event loop: Qt's network module would cost every start a dozen
// more libraries. A few connections are taken at once and one that stays idle is dropped,
// so a flood of idle connections neither spins the window nor shuts later starts out.
class QtSingleInstance : public QObject, public SingleInstance {
public:
    // The lock and the socket live in `folder`.
    explicit QtSingleInstance(const QString& folder);
    ~QtSingleInstance() override;

    bool claim() override;
    bool handOver(const std::string& request) override;
    // After a successful claim: takes the requests of later starts, one call each. False
    // when the socket cannot be made (later starts then say the program is opening).
    bool listen(std::function<void(const std::string&)> received);

    // The user's runtime folder, the temporary folder without one.
    static QString defaultFolder();

private:
    struct Connection;
    void accept();
    void read(int descriptor);
    void drop(int descriptor);
    void dropIdle();
    // Accepts again once a connection is done with, or after a pause when accepting failed.
    void resumeAccepting();

    QLockFile lock_;
    QString socketPath_;
    int listening_ = -1;
    std::unique_ptr<QSocketNotifier> acceptNotifier_;
    std::map<int, std::unique_ptr<Connection>> connections_;
    std::unique_ptr<QTimer> idleSweep_;
    std::function<void(const std::string&)> received_;
};

}  // namespace pix::ui
