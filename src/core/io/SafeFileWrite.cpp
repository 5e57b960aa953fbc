#include "io/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

#include "io/FileRead.h"
#include "io/InterruptCleanup.h"
#include "io/LeftoverTemporaryFiles.h"

namespace pix {
namespace {

std::string systemError() { return std::strerror(errno); }

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens a new, uniquely named file in the target's folder, locked while it is written so
// that no sweep takes it for one a killed run left, and watched for an interrupted run to
// remove from before it exists (`watch`).
int createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                          std::optional<TemporaryFileWatch>& watch) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string folder = folderOf(path);
    sweepFolderOnce(folder);
    const std::string stem = folder + "/" + kTemporaryPrefix;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporaryPath = stem + std::to_string(random()) + kTemporarySuffix;
        watch.emplace(temporaryPath);
        if (!watch->goOn()) {
            errno = EINTR;
            return -1;
        }
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) ::flock(fd, LOCK_EX);
        if (fd >= 0 || errno != EEXIST) return fd;
        const int openErrno = errno;
        watch.reset();
        errno = openErrno;
    }
    return -1;
}

// The file a path names once the links it ends in are followed, even to a file that does
// not exist yet: the rename would otherwise replace the link itself.
bool followLinks(const std::string& path, std::string& target) {
    constexpr int kMaxLinks = 40;
    target = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0) return false;
        link.resize(static_cast<std::size_t>(length));
        target = link.starts_with('/') ? link : folderOf(target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

bool writeAll(int fd, const Bytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

bool writeFileSafely(const std::string& requestedPath, const Bytes& bytes, std::string& error) {
    std::string path;
    if (!followLinks(requestedPath, path)) {
        error = systemError();
        return false;
    }
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        error = notAFileDescription(existing.st_mode);
        return false;
    }
    // A read-only file stays read-only, even though the folder would let us replace it.
    // The kernel lets root write anything, so a file with no write bit at all counts as
    // read-only whoever asks.
    if (replacing && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = std::strerror(EACCES);
        return false;
    }
    if (replacing && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = systemError();
        return false;
    }

    std::string temporaryPath;
    std::optional<TemporaryFileWatch> watch;
    const int fd = createTemporaryBeside(path, temporaryPath, watch);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    const bool ok = writeAll(fd, bytes) && (!replacing || ::fchmod(fd, existing.st_mode & 07777) == 0);
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!watch->goOn()) {
        error = std::strerror(EINTR);
        ::unlink(temporaryPath.c_str());
        return false;
    }
    if (!ok || !closed) {
        error = std::strerror(ok ? errno : savedErrno);
        ::unlink(temporaryPath.c_str());
        return false;
    }
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        error = systemError();
        ::unlink(temporaryPath.c_str());
        return false;
    }
    return true;
}

}  // namespace pix
