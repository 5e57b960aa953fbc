/*
 * Tests removeLeftoverTemporaryFiles, which deletes from a folder only regular files named
 * .pixalon-N.tmp that are old enough and not held by a flock lock. It returns how many files it
 * removed. The first writeFileSafely into a folder runs that sweep.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "io/LeftoverTemporaryFiles.h"
#include "io/SafeFileWrite.h"
#include "support/TempFolder.h"

namespace pix::testing {
namespace {

namespace fs = std::filesystem;

// Sets the file's modification time back by the given span, so it looks that much older.
void age(const std::string& path, std::chrono::seconds by) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

TEST(LeftoverTemporaryFiles, OnlyOldUnlockedTemporaryFilesOfOursAreRemoved) {
    TempFolder folder;
    const auto make = [&](const std::string& name, std::chrono::seconds old) {
        writeContent(folder.file(name), Bytes{1, 2, 3});
        age(folder.file(name), old);
        return folder.file(name);
    };
    using std::chrono::seconds;
    // Two minutes old counts as left behind and five seconds as still in use; the hour-old file in
    // the second test goes too.
    const std::string left = make(".pixalon-1.tmp", seconds(120));
    const std::string fresh = make(".pixalon-2.tmp", seconds(5));
    const std::string locked = make(".pixalon-3.tmp", seconds(120));
    // Names without the leading dot, with another extension, or with another prefix are not ours.
    const std::string otherNames[] = {make("pixalon-4.tmp", seconds(120)), make(".pixalon-5.txt", seconds(120)),
                                      make("photo.tmp", seconds(120))};
    const std::string target = make("target.png", seconds(120));
    // A link and a folder under our name are kept, and so is the file the link points to.
    fs::create_symlink(target, folder.file(".pixalon-6.tmp"));
    fs::create_directory(folder.file(".pixalon-7.tmp"));
    // A write under way holds its file locked.
    const int writing = ::open(locked.c_str(), O_RDONLY);
    // flock needs no write access, so a read-only descriptor can hold the exclusive lock.
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);

    EXPECT_EQ(removeLeftoverTemporaryFiles(folder.path().string()), 1);
    EXPECT_FALSE(fs::exists(left));
    for (const std::string& kept : {fresh, locked, target, folder.file(".pixalon-7.tmp")})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    for (const std::string& kept : otherNames) EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(folder.file(".pixalon-6.tmp")));
    ::close(writing);
}

TEST(LeftoverTemporaryFiles, TheFirstSafeWriteIntoAFolderSweepsIt) {
    TempFolder folder;
    const std::string left = folder.file(".pixalon-99.tmp");
    writeContent(left, Bytes(1000, 7));
    age(left, std::chrono::seconds(3600));
    std::string error;
    ASSERT_TRUE(writeFileSafely(folder.file("out.ico"), Bytes{1}, error)) << error;
    EXPECT_FALSE(fs::exists(left));
    // Nothing of the write itself stays behind.
    int entries = 0;
    // Only out.ico may remain; the write's own temporary file must be gone as well.
    for (const auto& entry : fs::directory_iterator(folder.path())) entries += entry.exists();
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace pix::testing
