/*
 * Tests writeFileSafely. On success the target holds exactly the new bytes and keeps its
 * permission bits, and links are followed to the file they name and stay links. On failure the old
 * file is left as it was, and error holds the system's text or a text naming what the target is.
 * No temporary file stays in the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "support/UnprivilegedScope.h"
#include "io/SafeFileWrite.h"

namespace pix {
namespace {

using testing::fileContent;
using testing::TempFolder;
using testing::writeContent;
using testing::UnprivilegedScope;


// Counts every entry, hidden temporary files included, so any file a write leaves behind shows up.
std::size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(SafeFileWrite, ReplacesALongerFileWithExactlyTheNewBytes) {
    TempFolder folder;
    const std::string target = folder.file("icon.ico");
    writeContent(target, Bytes(5000, 0xAB));
    std::string error;
    // Three bytes replace five thousand, so nothing of the old file's tail may remain.
    ASSERT_TRUE(writeFileSafely(target, {1, 2, 3}, error)) << error;
    EXPECT_EQ(fileContent(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(SafeFileWrite, MissingFolderFailsWithTheSystemText) {
    TempFolder folder;
    std::string error;
    // The parent folder is missing, so the system's ENOENT text comes back and nothing appears in
    // the folder above it.
    EXPECT_FALSE(writeFileSafely(folder.file("absent/icon.ico"), {1}, error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(entriesIn(folder.path()), 0u);
}

TEST(SafeFileWrite, ReadOnlyFolderOrFileKeepsTheOldFile) {
    TempFolder folder;
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    const std::string inFolder = folder.file("locked/icon.ico");
    const std::string readOnlyFile = folder.file("readonly.ico");
    std::filesystem::create_directory(folder.path() / "locked");
    writeContent(inFolder, {9, 9, 9});
    writeContent(readOnlyFile, {7, 7});
    ::chmod(inFolder.c_str(), 0666);
    ::chmod(folder.file("locked").c_str(), 0555);
    ::chmod(readOnlyFile.c_str(), 0444);

    // The 0555 folder lets no new file in beside its writable target, and the 0444 file refuses
    // writes even in a writable folder. Each write runs inside an UnprivilegedScope that ends at
    // the closing brace, before the checks.
    for (const std::string& target : {inFolder, readOnlyFile}) {
        std::string error;
        bool written = true;
        {
            UnprivilegedScope unprivileged;
            written = writeFileSafely(target, {1, 2, 3, 4}, error);
        }
        EXPECT_FALSE(written) << target;
        EXPECT_EQ(error, "Permission denied") << target;
    }
    EXPECT_EQ(fileContent(inFolder), (Bytes{9, 9, 9}));
    EXPECT_EQ(fileContent(readOnlyFile), (Bytes{7, 7}));
    // locked still holds only icon.ico.
    EXPECT_EQ(entriesIn(folder.file("locked")), 1u);
}

TEST(SafeFileWrite, KeepsTheModeOfTheReplacedFile) {
    TempFolder folder;
    const std::string target = folder.file("shared.ico");
    writeContent(target, {1});
    ::chmod(target.c_str(), 0640);
    std::string error;
    // The target was set to 0640 above and must still read 0640 after the write.
    ASSERT_TRUE(writeFileSafely(target, {2}, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(SafeFileWrite, LinksAreFollowedToTheFileTheyNameAndStayLinks) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "real");
    const std::string target = folder.file("real/icon.ico");
    writeContent(target, {1});
    ::chmod(target.c_str(), 0604);
    // A relative link to a relative link in another folder.
    std::filesystem::create_symlink("icon.ico", folder.file("real/inner.ico"));
    // Each link is relative to its own folder, so outer.ico resolves through real/inner.ico to
    // real/icon.ico.
    std::filesystem::create_symlink("real/inner.ico", folder.file("outer.ico"));
    std::string error;
    ASSERT_TRUE(writeFileSafely(folder.file("outer.ico"), {4, 5}, error)) << error;
    EXPECT_EQ(fileContent(target), (Bytes{4, 5}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("outer.ico")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("real/inner.ico")));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
    // real holds only icon.ico and inner.ico: the link was not turned into a file, and no
    // temporary file stays.
    EXPECT_EQ(entriesIn(folder.file("real")), 2u);

    // A link to a file not there yet creates it; a loop of links fails.
    std::filesystem::create_symlink("real/new.ico", folder.file("new.ico"));
    // The dangling link's target is created in real, where the link points.
    ASSERT_TRUE(writeFileSafely(folder.file("new.ico"), {6}, error)) << error;
    EXPECT_EQ(fileContent(folder.file("real/new.ico")), (Bytes{6}));
    std::filesystem::create_symlink("loop-b.ico", folder.file("loop-a.ico"));
    std::filesystem::create_symlink("loop-a.ico", folder.file("loop-b.ico"));
    // The loop fails with the system's ELOOP text and leaves the link in place.
    EXPECT_FALSE(writeFileSafely(folder.file("loop-a.ico"), {7}, error));
    EXPECT_EQ(error, "Too many levels of symbolic links");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("loop-a.ico")));
}

TEST(SafeFileWrite, ATargetThatIsNoFileIsRefusedByWhatItIs) {
    TempFolder folder;
    const std::string pipe = folder.file("pipe.ico");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const struct {
        std::string target;
        const char* error;
    } cases[] = {
        {folder.path().string(), "Is a directory"},
        {pipe, "Is a named pipe, not a file"},
        {"/dev/null", "Is a device, not a file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writeFileSafely(c.target, {1}, error)) << c.target;
        EXPECT_EQ(error, c.error) << c.target;
    }
    // Only the pipe itself remains in the folder.
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file is left behind";
}

// Root may write any file, so the permission bits themselves must decide.
TEST(SafeFileWrite, AFileWithoutWriteBitsIsRefusedEvenForRoot) {
    TempFolder folder;
    const std::string target = folder.file("readonly.ico");
    writeContent(target, {7, 7});
    ::chmod(target.c_str(), 0444);
    std::string error;
    // Unlike the read-only test above, no UnprivilegedScope surrounds this write.
    EXPECT_FALSE(writeFileSafely(target, {1, 2, 3}, error));
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(fileContent(target), (Bytes{7, 7}));
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace pix
