/*
 * Checks FileByteSource against a SpanByteSource over the same bytes. A file of 70 blocks of 16
 * KiB plus 123 bytes is written and opened, and every listed read must match. The list includes
 * reads that straddle a block edge, span several blocks, run past the end of the file, or start at
 * or beyond its end.
 */
#include <gtest/gtest.h>

#include "io/ByteSource.h"
#include "support/TempFolder.h"

namespace pix::testing {
namespace {

// Reads of every size, across the blocks the file source keeps and after they were replaced,
// give the file's bytes.
TEST(FileByteSource, ReadsGiveTheFileBytesWhereverTheyFall) {
    TempFolder folder;
    constexpr std::size_t kBlock = 16 * 1024;
    Bytes content(70 * kBlock + 123);
    // The pattern changes from byte to byte and from block to block, so bytes read from a wrong
    // offset would not compare equal.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const std::string path = folder.file("big.dll");
    writeContent(path, content);
    std::string error;
    const auto source = FileByteSource::open(path, error);
    ASSERT_TRUE(source) << error;
    const SpanByteSource expected(content);
    ASSERT_EQ(source->size(), content.size());

    const struct {
        std::uint64_t offset;
        std::size_t length;
    } reads[] = {
        {0, 4}, {kBlock - 2, 4}, {3, kBlock}, {kBlock + 5, 3 * kBlock}, {64 * kBlock + 1, 10},
        {1, 10}, {65 * kBlock - 1, 2}, {content.size() - 4, 4}, {content.size(), 0}, {70 * kBlock, 123},
        {content.size() - 3, 4}, {content.size() + 1, 0}, {0, content.size() + 1},
    };
    for (const auto& r : reads)
        EXPECT_EQ(source->read(r.offset, r.length), expected.read(r.offset, r.length)) << r.offset << " " << r.length;
}

}  // namespace
}  // namespace pix::testing
