#pragma once
#include <csignal>
#include <string>

namespace pix {

// Temporary files being written, which an interrupted run removes: safe writing names each
// one here from before it exists until it is renamed into place or removed. Any thread may
// call these; the signal handler reads the list without locks. -1 when the list is full
// (the file is then left as a killed run would leave it).
int rememberTemporaryFile(const std::string& path);
void forgetTemporaryFile(int slot);

// While one exists, SIGINT, SIGTERM and SIGHUP remove every temporary file named above and
// then end the process as the signal would (finished files stay whole: each is renamed into
// place in one step). The handlers before it come back when it goes.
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
