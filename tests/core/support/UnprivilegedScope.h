#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

namespace pix::testing {

// Root may write anywhere; permission checks need an ordinary user for a while.
class UnprivilegedScope {
public:
    UnprivilegedScope() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) {
            EXPECT_EQ(::seteuid(65534), 0);
        }
    }
    ~UnprivilegedScope() {
        if (wasRoot_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    bool wasRoot_;
};

}  // namespace pix::testing
