/*
 * Removes stale temporary files from a folder. A file whose name fits the pattern is opened
 * without following links and removed only if it is a regular file owned by this user, older than
 * kLeftoverAge, and lockable at once. sweepFolderOnce does this once per folder string.
 */
#include "io/LeftoverTemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <mutex>
#include <set>
#include <string_view>

namespace pix {

namespace {

bool isTemporaryName(std::string_view name) {
    const std::string_view prefix = kTemporaryPrefix;
    const std::string_view suffix = kTemporarySuffix;
    // The name must be strictly longer than prefix and suffix together, so ".pixalon-.tmp" alone
    // is skipped.
    return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

}  // namespace

int removeLeftoverTemporaryFiles(const std::string& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return 0;
    const int folderFd = ::dirfd(directory);
    // Files modified within the last 60 seconds are kept.
    const std::time_t oldest = std::time(nullptr) - std::chrono::seconds(kLeftoverAge).count();
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        if (!isTemporaryName(entry->d_name)) continue;
        // Opened without following a link and without waiting on anything.
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        const bool leftover = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                              info.st_mtime < oldest && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (leftover && ::unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
        ::close(fd);
    }
    ::closedir(directory);
    return removed;
}

void sweepFolderOnce(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(folder).second) return;
    }
    removeLeftoverTemporaryFiles(folder);
}

}  // namespace pix
