/*
 * Reads regular files through one routine. It opens without blocking, checks the open descriptor,
 * and rejects anything that is not a regular file. It then reads up to a limit in 64 KB chunks: a
 * head read stops at the limit, while a whole-file read refuses an oversized file before reading
 * any of it.
 */
#include "io/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pix {
namespace {

// Closes the descriptor on every return from the read routine; a negative value means there is
// nothing to close.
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

enum class Oversize { ReadHead, Refuse };

std::optional<Bytes> readRegularFile(const std::string& path, std::size_t limit, Oversize oversize,
                                     std::string& error) {
    // Non-blocking, so that opening a named pipe nobody writes to returns at once.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    // The descriptor is checked rather than the path, so the file checked is the one that gets
    // read.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (const std::string notAFile = notAFileDescription(info.st_mode); !notAFile.empty()) {
        error = notAFile;
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    if (oversize == Oversize::Refuse && fileSize > limit) {
        error = "File too large";
        return std::nullopt;
    }
    Bytes bytes;
    // Reserves the smaller of size and limit. The loop ends on a zero-byte read rather than on the
    // reported size, so a file reporting size 0 is still read to its end.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, limit)));
    std::uint8_t chunk[65536];
    while (bytes.size() < limit) {
        // Never asks for more than the limit: with a limit of 100000 and 65536 bytes already read,
        // the next read asks for 34464.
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

}  // namespace

std::string notAFileDescription(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "Is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device, not a file";
    if (S_ISSOCK(mode)) return "Is a socket, not a file";
    return "Not a regular file";
}

std::optional<Bytes> readFileHead(const std::string& path, std::size_t limit, std::string& error) {
    return readRegularFile(path, limit, Oversize::ReadHead, error);
}

std::optional<Bytes> readWholeFile(const std::string& path, std::string& error) {
    return readRegularFile(path, kMaxPictureFileBytes, Oversize::Refuse, error);
}

}  // namespace pix
