#pragma once
#include <csignal>
#include <string>

namespace pix {

// Temporary files being written, which an interrupted run removes. Safe writing holds a
// TemporaryFileWatch from before its file exists until the file is renamed into place or
// removed; any thread may, and the signal handler reads the list without locks.
class TemporaryFileWatch {
public:
    explicit TemporaryFileWatch(const std::string& path);
    ~TemporaryFileWatch();
    TemporaryFileWatch(const TemporaryFileWatch&) = delete;
    TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;

    // False once the run is being interrupted: the file must not be made, or must be removed
    // rather than renamed into place. Asked after each step of the write.
    bool goOn() const;

private:
    int slot_ = -1;
    std::string path_;
};

// While one exists, SIGINT, SIGTERM and SIGHUP remove every watched temporary file and then
// end the process as the signal would, once no other thread is still writing one (finished
// files stay whole: each is renamed into place in one step). The handlers before it come
// back when it goes.
class InterruptCleanup {
public:
    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

private:
    struct sigaction before_[3] {};
};

}  // namespace pix
