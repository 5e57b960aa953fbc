/*
 * Tests cgroupQuotaProcessors, which reads proc/self/cgroup under a given root, then the v2
 * cpu.max file or the v1 quota and period files. It gives the quota in whole processors, rounded
 * up and taken as the lowest over the cgroup and its ancestors. It gives nothing when there is no
 * limit or when the files are missing or damaged. usableProcessorCount must follow the affinity
 * mask.
 */
#include "io/ProcessorCount.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <thread>

#include "support/TempFolder.h"

namespace pix {
namespace {

using testing::TempFolder;

// Creates the parent folders first, since the fake tree is built one file at a time under the
// root.
void put(const TempFolder& root, const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(root.file(path)).parent_path());
    root.write(path, content);
}

TEST(ProcessorCount, CgroupQuotasOfV2AndV1AreRoundedUpAndTheTightestAncestorWins) {
    // Quota over period, rounded up: 150000 / 100000 is 1.5 and gives 2, and 50000 / 100000 gives
    // 1. A parent at 3 beats its child at 8. A v1 line may list cpu among other controllers, -1
    // means no quota, and cpuacct alone is not cpu.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::optional<std::size_t> processors;
    } cases[] = {
        {"v2 without a limit", {{"proc/self/cgroup", "0::/user.slice\n"}, {"sys/fs/cgroup/user.slice/cpu.max", "max 100000\n"}}, {}},
        {"v2 one and a half", {{"proc/self/cgroup", "0::/a\n"}, {"sys/fs/cgroup/a/cpu.max", "150000 100000\n"}}, 2},
        {"v2 half a processor", {{"proc/self/cgroup", "0::/\n"}, {"sys/fs/cgroup/cpu.max", "50000 100000\n"}}, 1},
        {"v2 parent tighter",
         {{"proc/self/cgroup", "0::/a/b\n"},
          {"sys/fs/cgroup/a/b/cpu.max", "800000 100000\n"},
          {"sys/fs/cgroup/a/cpu.max", "300000 100000\n"}},
         3},
        {"v1 cpu controller",
         {{"proc/self/cgroup", "4:memory:/x\n1:cpu,cpuacct:/docker/c1\n0::/\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/c1/cpu.cfs_quota_us", "400000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/c1/cpu.cfs_period_us", "100000\n"}},
         4},
        {"v1 no quota",
         {{"proc/self/cgroup", "1:cpu:/\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "-1\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
         {}},
        {"only cpuacct is no cpu controller",
         {{"proc/self/cgroup", "2:cpuacct:/\n"},
          {"sys/fs/cgroup/cpuacct/cpu.cfs_quota_us", "100000\n"},
          {"sys/fs/cgroup/cpuacct/cpu.cfs_period_us", "100000\n"}},
         {}},
        {"damaged files", {{"proc/self/cgroup", "garbage\n0::/\n"}, {"sys/fs/cgroup/cpu.max", "lots 0\n"}}, {}},
        {"no proc files", {}, {}},
    };
    for (const auto& c : cases) {
        // A fresh root for each case, so no file from one case is seen by the next.
        const TempFolder root;
        for (const auto& [path, content] : c.files) put(root, path, content);
        EXPECT_EQ(cgroupQuotaProcessors(root.path()), c.processors) << c.name;
    }
}

TEST(ProcessorCount, FollowsTheAffinityMask) {
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    const std::size_t all = usableProcessorCount();
    // The count may lie below the mask's count but never above it.
    EXPECT_LE(all, static_cast<std::size_t>(CPU_COUNT(&before)));
    EXPECT_GE(all, 1U);

    // Pins the process to the first processor in its mask, then restores the old mask so later
    // tests are not held to one processor.
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const std::size_t pinned = usableProcessorCount();
    ::sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(pinned, 1U);
}

}  // namespace
}  // namespace pix
