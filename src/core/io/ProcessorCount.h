#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace pix {

// The processors this process may keep busy at once: those of its affinity mask, fewer
// when its control group's CPU quota allows less (a container's limit, `taskset`, a
// systemd slice). At least 1.
std::size_t usableProcessorCount();

// The whole processors a control group's CPU quota allows, rounded up, the tightest of the
// group and its parents (cgroup v2's cpu.max, or v1's cfs quota and period); nothing when
// no quota applies. `root` is the file system root the /proc and /sys files are read under.
std::optional<std::size_t> cgroupQuotaProcessors(const std::filesystem::path& root);

}  // namespace pix
