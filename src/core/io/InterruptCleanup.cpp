#include "io/InterruptCleanup.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace pix {
namespace {

// More than the workers of a batch ever write at once.
constexpr std::size_t kTemporarySlots = 128;
constexpr std::size_t kTemporaryPathBytes = 4096;
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

enum SlotState : int { kFree, kFilling, kNamed };

struct TemporarySlot {
    std::atomic<int> state{kFree};
    char path[kTemporaryPathBytes];
};

TemporarySlot temporarySlots[kTemporarySlots];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

extern "C" void removeTemporariesAndEnd(int signal) {
    for (TemporarySlot& slot : temporarySlots)
        if (slot.state.load(std::memory_order_acquire) == kNamed) ::unlink(slot.path);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

int rememberTemporaryFile(const std::string& path) {
    if (path.size() >= kTemporaryPathBytes) return -1;
    for (std::size_t i = 0; i < kTemporarySlots; ++i) {
        int expected = kFree;
        if (!temporarySlots[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel)) continue;
        std::memcpy(temporarySlots[i].path, path.c_str(), path.size() + 1);
        temporarySlots[i].state.store(kNamed, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void forgetTemporaryFile(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < kTemporarySlots)
        temporarySlots[slot].state.store(kFree, std::memory_order_release);
}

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
