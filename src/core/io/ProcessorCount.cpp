/*
 * Works out how many processors the process may keep busy. It starts from the hardware count,
 * narrows it to the affinity mask, then caps it by the tightest CPU quota among the control groups
 * listed in proc/self/cgroup. A cgroup v2 line (empty controllers) is read from cpu.max, and a v1
 * line naming the cpu controller from its cfs quota and period under each folder name that
 * controller may be mounted as. walkUp reads the group's folder and every parent up to the mount,
 * and keepTighter keeps the smallest limit seen across all lines. Every file path is built under
 * `root`.
 */
#include "io/ProcessorCount.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pix {
namespace {

// Rounds up: quota 150000 over period 100000 gives (150000 + 99999) / 100000 = 2. A quota or
// period of zero or less, such as v1's -1, gives nothing.
std::optional<std::size_t> processorsOfQuota(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    return static_cast<std::size_t>(std::max<long long>(1, (quota + period - 1) / period));
}

// Reads the first integer in the file; a missing file or text not starting with a number gives
// nothing.
std::optional<long long> numberIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    long long value = 0;
    if (!(in >> value)) return std::nullopt;
    return value;
}

// "max 100000" is no limit, "150000 100000" one and a half processors.
std::optional<std::size_t> cpuMaxProcessors(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string quota;
    long long period = 0;
    if (!(in >> quota >> period) || quota == "max") return std::nullopt;
    // std::stoll throws on a quota that is neither "max" nor a number, or one out of range; either
    // reads as no limit.
    try {
        return processorsOfQuota(std::stoll(quota), period);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Both files must hold a number, or this folder sets no limit.
std::optional<std::size_t> cfsProcessors(const std::filesystem::path& folder) {
    const auto quota = numberIn(folder / "cpu.cfs_quota_us");
    const auto period = numberIn(folder / "cpu.cfs_period_us");
    if (!quota || !period) return std::nullopt;
    return processorsOfQuota(*quota, *period);
}

// An absent limit never replaces anything, and any limit replaces an absent one: tightest 4 with
// limit 2 becomes 2.
void keepTighter(std::optional<std::size_t>& tightest, std::optional<std::size_t> limit) {
    if (limit && (!tightest || *limit < *tightest)) tightest = limit;
}

// The group's folder under the controller's mount and each parent up to the mount itself.
template <typename Read>
void walkUp(const std::filesystem::path& mount, const std::string& group, std::optional<std::size_t>& tightest,
            Read read) {
    // relative_path drops the leading "/", because appending an absolute path would replace
    // `mount` instead of extending it.
    std::filesystem::path relative = std::filesystem::path(group).relative_path();
    while (true) {
        // For group "/a/b" this reads mount/a/b, then mount/a, then mount itself, then stops once
        // the path is empty.
        keepTighter(tightest, read(mount / relative));
        if (relative.empty()) break;
        relative = relative.parent_path();
    }
}

// Names are matched whole, so "cpuset" alone does not count as the cpu controller.
bool namesCpuController(const std::string& controllers) {
    std::istringstream list(controllers);
    for (std::string name; std::getline(list, name, ',');)
        if (name == "cpu") return true;
    return false;
}

}  // namespace

std::optional<std::size_t> cgroupQuotaProcessors(const std::filesystem::path& root) {
    // A missing file yields no lines, so no quota is reported.
    std::ifstream groups(root / "proc/self/cgroup");
    std::optional<std::size_t> tightest;
    const std::filesystem::path cgroups = root / "sys/fs/cgroup";
    // Each line is "hierarchy:controllers:path"; cgroup v2's is "0::path".
    for (std::string line; std::getline(groups, line);) {
        const std::size_t first = line.find(':');
        // Only the first two colons split the line, so a group path containing colons stays whole.
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        // Lines with fewer than two colons are skipped.
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string group = line.substr(second + 1);
        if (controllers.empty()) {
            walkUp(cgroups, group, tightest, [](const std::filesystem::path& f) { return cpuMaxProcessors(f / "cpu.max"); });
        } else if (namesCpuController(controllers)) {
            // Folders that do not exist give no numbers and so no limit.
            for (const char* mount : {"cpu", "cpu,cpuacct", "cpuacct,cpu"})
                walkUp(cgroups / mount, group, tightest, cfsProcessors);
        }
    }
    return tightest;
}

std::size_t usableProcessorCount() {
    // hardware_concurrency may return 0, hence the floor of 1. The affinity count replaces it when
    // sched_getaffinity succeeds, and the quota can only lower the result: 8 allowed processors
    // with cpu.max "150000 100000" give 2.
    std::size_t count = std::max(1U, std::thread::hardware_concurrency());
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (::sched_getaffinity(0, sizeof mask, &mask) == 0) count = static_cast<std::size_t>(std::max(1, CPU_COUNT(&mask)));
    if (const auto quota = cgroupQuotaProcessors("/")) count = std::min(count, *quota);
    return count;
}

}  // namespace pix
