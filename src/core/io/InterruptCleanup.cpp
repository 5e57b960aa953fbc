#include "io/InterruptCleanup.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace pix {
namespace {

// More than the workers of a batch ever write at once; a write beyond them is left as a
// killed run would leave it.
constexpr std::size_t kTemporarySlots = 128;
constexpr std::size_t kTemporaryPathBytes = 4096;
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

enum SlotState : int { kFree, kFilling, kNamed };

struct TemporarySlot {
    std::atomic<int> state{kFree};
    char path[kTemporaryPathBytes];
};

TemporarySlot temporarySlots[kTemporarySlots];
// Writers between the start of a watch and its end; the signal that ends the run, 0 before.
std::atomic<int> writersInFlight{0};
std::atomic<int> endingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads these");

void endAsTheSignalWould(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void removeNamedTemporaries() {
    for (TemporarySlot& slot : temporarySlots)
        if (slot.state.load() == kNamed) ::unlink(slot.path);
}

// Writers still at work finish the ending: each removes its own file, the last one out ends
// the process.
extern "C" void removeTemporariesAndEnd(int signal) {
    const int saved = errno;
    int none = 0;
    endingSignal.compare_exchange_strong(none, signal);
    removeNamedTemporaries();
    if (writersInFlight.load() == 0) endAsTheSignalWould(endingSignal.load());
    errno = saved;
}

}  // namespace

TemporaryFileWatch::TemporaryFileWatch(const std::string& path) : path_(path) {
    writersInFlight.fetch_add(1);
    if (path.size() >= kTemporaryPathBytes) return;
    for (std::size_t i = 0; i < kTemporarySlots; ++i) {
        int expected = kFree;
        if (!temporarySlots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(temporarySlots[i].path, path.c_str(), path.size() + 1);
        temporarySlots[i].state.store(kNamed);
        slot_ = static_cast<int>(i);
        return;
    }
}

TemporaryFileWatch::~TemporaryFileWatch() {
    if (endingSignal.load() != 0) ::unlink(path_.c_str());
    if (slot_ >= 0) temporarySlots[slot_].state.store(kFree);
    if (writersInFlight.fetch_sub(1) == 1 && endingSignal.load() != 0) endAsTheSignalWould(endingSignal.load());
}

bool TemporaryFileWatch::goOn() const { return endingSignal.load() == 0; }

InterruptCleanup::InterruptCleanup() {
    struct sigaction cleanup {};
    cleanup.sa_handler = removeTemporariesAndEnd;
    sigemptyset(&cleanup.sa_mask);
    for (int signal : kCleanedSignals) sigaddset(&cleanup.sa_mask, signal);
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) ::sigaction(kCleanedSignals[i], &cleanup, &before_[i]);
}

InterruptCleanup::~InterruptCleanup() {
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) ::sigaction(kCleanedSignals[i], &before_[i], nullptr);
}

}  // namespace pix
