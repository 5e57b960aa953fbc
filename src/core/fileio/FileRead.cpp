/*
 * Reads a file's bytes through POSIX calls, stopping at a byte limit. readWholeFile builds on
 * readFileHead and turns a file longer than kMaxPictureFileBytes into an error rather than a
 * cut-off result.
 */
#include "fileio/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace pix {
namespace {

// Closes the descriptor on every return path. A failed open (a negative fd) is not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<Bytes> readFileHead(const std::string& path, std::size_t limit, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Opening a directory read-only succeeds, so it is refused here explicitly.
    if (S_ISDIR(info.st_mode)) {
        error = std::strerror(EISDIR);
        return std::nullopt;
    }
    Bytes bytes;
    std::uint8_t chunk[65536];
    while (bytes.size() < limit) {
        // Never asks for more than remains under limit, so bytes never exceeds it. Interrupted
        // reads are retried, and end of file ends the loop early.
        const ssize_t n = ::read(file.get(), chunk, std::min(sizeof chunk, limit - bytes.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::optional<Bytes> readWholeFile(const std::string& path, std::string& error) {
    // Asks for one byte beyond the maximum: a file of exactly kMaxPictureFileBytes passes, a file
    // one byte longer is refused, and no more than that is ever read.
    auto bytes = readFileHead(path, kMaxPictureFileBytes + 1, error);
    if (bytes && bytes->size() > kMaxPictureFileBytes) {
        error = "File too large";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace pix
