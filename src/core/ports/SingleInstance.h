#pragma once
#include <string>

namespace pix {

// One window per user: the first start holds a lock, later starts pass their request to it.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // Takes the per-user lock; false while a running start holds it. A lock left behind by
    // a start that was killed does not count.
    virtual bool claim() = 0;
    // Passes a request (a file's absolute path, or empty) to the running window; false when
    // no window took it.
    virtual bool handOver(const std::string& request) = 0;
};

}  // namespace pix
