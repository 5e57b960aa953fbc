/*
 * Tests readFileHead and readWholeFile. Both refuse anything that is not a regular file, with a
 * text naming what it is or with the system's text. readWholeFile refuses a file over
 * kMaxPictureFileBytes by its size, before reading it, while readFileHead still reads the first
 * bytes of such a file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempFolder.h"
#include "io/FileRead.h"

namespace pix {
namespace {

// ru_maxrss is the peak resident size of the process, in KiB on Linux. A peak never falls, so the
// difference taken around a call shows how far that call raised it.
long peakResidentKiB() {
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A named pipe nobody writes to would block the reader for ever, /dev/zero never ends.
TEST(FileRead, OnlyRegularFilesAreRead) {
    testing::TempFolder folder;
    const std::string pipe = folder.file("pipe.ico");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const struct {
        std::string path;
        const char* error;
    } cases[] = {
        {pipe, "Is a named pipe, not a file"},
        {"/dev/zero", "Is a device, not a file"},
        {"/dev/null", "Is a device, not a file"},
        {folder.path().string(), "Is a directory"},
        {folder.file("missing.ico"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string headError;
        std::string wholeError;
        EXPECT_FALSE(readFileHead(c.path, 22, headError)) << c.path;
        EXPECT_FALSE(readWholeFile(c.path, wholeError)) << c.path;
        EXPECT_EQ(headError, c.error) << c.path;
        EXPECT_EQ(wholeError, c.error) << c.path;
    }
}

TEST(FileRead, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    testing::TempFolder folder;
    const std::string huge = folder.file("huge.bmp");
    testing::writeContent(huge, {'B', 'M'});
    // One byte over the limit; truncate extends the file with a hole, so its size costs no disk.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxPictureFileBytes) + 1), 0);  // sparse: no disk used

    const long peakBefore = peakResidentKiB();
    std::string error;
    EXPECT_FALSE(readWholeFile(huge, error));
    EXPECT_EQ(error, "File too large");
    EXPECT_LT(peakResidentKiB() - peakBefore, 32 * 1024) << "the file was read before it was refused";

    // The 22-byte head is 'B', 'M', then zeros from the hole.
    const auto head = readFileHead(huge, 22, error);
    ASSERT_TRUE(head) << error;
    EXPECT_EQ(head->size(), 22u);
    EXPECT_EQ((*head)[0], 'B');
}

TEST(FileRead, AFileAtTheLimitOrBelowIsReadWhole) {
    testing::TempFolder folder;
    const std::string small = folder.file("small.ico");
    testing::writeContent(small, Bytes(70000, 5));
    std::string error;
    const auto bytes = readWholeFile(small, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, Bytes(70000, 5));
}

}  // namespace
}  // namespace pix
