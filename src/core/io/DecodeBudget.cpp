/*
 * Hold blocks until its bytes fit beside those already held, or until nothing is held. Each Hold
 * gives its bytes back once: on release, when another Hold is moved over it, or when it is
 * destroyed. Giving them back wakes every waiter to check again.
 */
#include "io/DecodeBudget.h"

#include <utility>

namespace pix {

DecodeBudget::Hold::Hold(Hold&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

DecodeBudget::Hold& DecodeBudget::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        release();
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void DecodeBudget::Hold::release() {
    if (budget_) budget_->give(bytes_);
    budget_ = nullptr;
    bytes_ = 0;
}

DecodeBudget::Hold DecodeBudget::hold(std::int64_t bytes) {
    std::unique_lock lock(mutex_);
    // With capacity 100 and 60 used, a hold of 50 waits; with 0 used, a hold of 150 goes ahead.
    freed_.wait(lock, [&] { return used_ == 0 || used_ + bytes <= capacity_; });
    used_ += bytes;
    return Hold(this, bytes);
}

void DecodeBudget::give(std::int64_t bytes) {
    {
        const std::lock_guard lock(mutex_);
        used_ -= bytes;
    }
    freed_.notify_all();
}

}  // namespace pix
