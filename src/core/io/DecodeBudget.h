#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace pix {

// Bytes of decoded pictures that conversions running side by side may hold together. A
// hold waits until its bytes fit beside the others; one alone always goes ahead, so a
// picture at the limit is decoded while no other is held, and small ones run in parallel.
class DecodeBudget {
public:
    explicit DecodeBudget(std::int64_t capacity) : capacity_(capacity) {}

    // Keeps its bytes from the budget until released or destroyed.
    class Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        ~Hold() { release(); }
        void release();

    private:
        friend class DecodeBudget;
        Hold(DecodeBudget* budget, std::int64_t bytes) : budget_(budget), bytes_(bytes) {}
        DecodeBudget* budget_ = nullptr;
        std::int64_t bytes_ = 0;
    };

    // Waits until `bytes` fit, then holds them.
    Hold hold(std::int64_t bytes);

private:
    void give(std::int64_t bytes);

    std::int64_t capacity_;
    std::int64_t used_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
};

}  // namespace pix
