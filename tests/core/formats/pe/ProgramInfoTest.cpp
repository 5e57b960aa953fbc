/*
 * Tests the `--info` listing of program and icon files. It is driven through `runInfoCommand` with
 * captured output, or through `printProgramIcons` on a byte source that counts what is read. A
 * listing names each icon group and its images, and marks damaged groups and unreadable images in
 * place while the status reports the first damage. Two cases place data outside the file or share
 * it many times, and check that the total read and the largest single read stay bounded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "support/IconFiles.h"
#include "formats/ico/IconWriter.h"
#include "cli/InfoCommand.h"
#include "formats/pe/ProgramInfo.h"
#include "support/FakePorts.h"
#include "support/PeFixture.h"
#include "support/TempFolder.h"

namespace pix::testing {
namespace {

constexpr Color T = rgb(197, 197, 197);

// Counts what a reader asks of the file: the total and the largest single read.
class CountingByteSource : public ByteSource {
public:
    explicit CountingByteSource(const Bytes& bytes) : inner_(bytes) {}
    std::uint64_t size() const override { return inner_.size(); }
    std::optional<Bytes> read(std::uint64_t offset, std::size_t length) const override {
        total += length;
        largest = std::max(largest, length);
        return inner_.read(offset, length);
    }
    mutable std::uint64_t total = 0;
    mutable std::size_t largest = 0;

private:
    SpanByteSource inner_;
};

// Runs the command with a fake picture decoder. It returns the exit status and gives back standard
// output and error as strings.
int info(const std::string& path, std::string& out, std::string& errors) {
    FakeDecoder decoder;
    std::ostringstream outStream, errorStream;
    const int status = runInfoCommand({"--info", path}, decoder, outStream, errorStream);
    out = outStream.str();
    errors = errorStream.str();
    return status;
}

TEST(ProgramInfo, ListsIconGroupsWithTheirImagesAndFailsOnDamage) {
    TempFolder folder;
    const PeIconImage large = iconImage(5, Image(32, 32, kRed), 24, T);
    const PeIconImage small = iconImage(6, Image(16, 16, kBlue), 4, T);
    const PeFile whole = buildPeFile({{kIconGroupResource, 0, "MAINICON", groupDirectory({large, small})},
                                      {kIconGroupResource, 9, {}, groupDirectory({small})},
                                      {kIconResource, 5, {}, large.data},
                                      {kIconResource, 6, {}, small.data}});
    const std::string path = folder.file("app.dat");
    writeContent(path, whole.bytes);
    std::string out, errors;
    EXPECT_EQ(info(path, out, errors), kInfoOk) << errors;
    // Groups come in stored order, each group's images are indented below it, and counts take
    // singular or plural words.
    EXPECT_EQ(out, path + ": program file, 2 icon groups\n"
                          "  group 1 \"MAINICON\": 2 images\n"
                          "    image 1: 32 x 32, 24 bits\n"
                          "    image 2: 16 x 16, 4 bits\n"
                          "  group 2 \"#9\": 1 image\n"
                          "    image 1: 16 x 16, 4 bits\n");

    // A damaged group or image is listed as such, and the file fails on its first damage.
    PeIconImage missing = small;
    // No icon resource has id 40, so that image cannot be found. Group 10's data is 3 bytes, too
    // short for a group directory.
    missing.id = 40;
    writeContent(path, buildPeFile({{kIconGroupResource, 9, {}, groupDirectory({small, missing})},
                                    {kIconGroupResource, 10, {}, Bytes{1, 2, 3}},
                                    {kIconResource, 6, {}, small.data}})
                           .bytes);
    // The listing still goes on past the first damage. Standard error carries only the first
    // message, prefixed by the program name and path.
    EXPECT_EQ(info(path, out, errors), kInfoUnreadable);
    EXPECT_EQ(out, path + ": program file, 2 icon groups\n"
                          "  group 1 \"#9\": 2 images\n"
                          "    image 1: 16 x 16, 4 bits\n"
                          "    image 2: 16 x 16, 4 bits, unreadable (Invalid program file: icon image 40 is missing)\n"
                          "  group 2: damaged (Invalid program file: damaged icon group)\n");
    EXPECT_EQ(errors, "pixalon: " + path + ": Invalid program file: icon image 40 is missing\n");
}

TEST(ProgramInfo, TruncatedOrDamagedProgramFilesAreErrors) {
    TempFolder folder;
    const PeFile valid = programWithIcons({{iconImage(1, Image(16, 16, kBlue), 4, T)}});
    // The resource directory entry of the PE32 optional header, placed as in the icon tests.
    const std::size_t resourceDirectory = 0x40 + 24 + 96 + 16;
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* error;
    } cases[] = {
        {"cut inside the headers", [](Bytes& b) { b.resize(0x60); }, "the headers are truncated"},
        {"cut inside the resources", [&](Bytes& b) { b.resize(valid.resourceOffset + 40); }, "the file is truncated"},
        {"cut before the resources", [&](Bytes& b) { b.resize(valid.resourceOffset); }, "the file is truncated"},
        {"resource directory outside every section", [&](Bytes& b) { putU32(b, resourceDirectory, 0x7FFFF000); },
         "damaged resource directory"},
        {"icon group type pointing outside the section",
         [&](Bytes& b) { putU32(b, valid.typeEntryOffsets[0] + 4, 0x8FFFFFF0); }, "damaged resource directory"},
    };
    for (const auto& c : cases) {
        Bytes bytes = valid.bytes;
        c.damage(bytes);
        const std::string path = folder.file("app.exe");
        writeContent(path, bytes);
        std::string out, errors;
        EXPECT_EQ(info(path, out, errors), kInfoUnreadable) << c.name;
        EXPECT_EQ(errors, "pixalon: " + path + ": Invalid program file: " + c.error + "\n") << c.name;
        // On these errors nothing is printed to standard output.
        EXPECT_EQ(out, "") << c.name;
    }
}

// The resource section says it is 256 MB when loaded while the file holds only its first
// bytes: every group's data claims 4 MB in that unwritten part.
TEST(ProgramInfo, DataClaimedBeyondTheFileIsRefusedWithoutBeingRead) {
    // Each group gets empty data. Its data entry is then aimed just past the stored raw bytes, at
    // 4 MB (`4u << 20`), inside the 256 MB virtual size.
    constexpr std::size_t kGroups = 1000;
    std::vector<PeResource> resources;
    for (std::size_t g = 0; g < kGroups; ++g)
        resources.push_back({kIconGroupResource, static_cast<std::uint16_t>(g + 1), {}, Bytes{}});
    PeFile program = buildPeFile(resources);
    const std::uint32_t rawSize = readU32(program.bytes, program.sectionHeaderOffset + 16);
    putU32(program.bytes, program.sectionHeaderOffset + 8, 0x10000000);
    for (const std::size_t entry : program.dataEntryOffsets) {
        putU32(program.bytes, entry, program.resourceRva + rawSize);
        putU32(program.bytes, entry + 4, 4u << 20);
    }

    const CountingByteSource source(program.bytes);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(printProgramIcons(source, out, error));
    EXPECT_EQ(error, "Invalid program file: the resource data lies outside the file");
    const std::string listing = out.str();
    // The header line is followed by one line per group, 1001 lines in all. The first group is
    // already marked damaged with the same text as the returned error.
    EXPECT_TRUE(listing.starts_with("program file, 1000 icon groups\n  group 1: damaged (" + error + ")\n")) << listing;
    EXPECT_EQ(std::ranges::count(listing, '\n'), 1 + kGroups);
    // If 4 MB per group were read or filled in, the total would reach gigabytes. The bounds show
    // that the claimed data is refused before it is read.
    EXPECT_LT(source.total, 4 * program.bytes.size()) << "nothing beyond the file is read or made up";
    EXPECT_LT(source.largest, 16u * 1024);
}

// 1000 groups sharing one directory of 100 images, all the same 64 kB image: read whole,
// the listing would take 1000 x 100 x 64 kB.
TEST(ProgramInfo, ListingReadsABoundedAmountHoweverOftenDataIsShared) {
    constexpr std::size_t kGroups = 1000;
    constexpr std::size_t kImagesPerGroup = 100;
    const PeIconImage image{1, Bytes(64 * 1024, 0x11), 48, 48, 32};
    // Only group 1 has a real directory, with 100 entries all naming icon 1 of 64 kB. The other
    // 999 groups start empty.
    std::vector<PeResource> resources{{kIconGroupResource, 1, {}, groupDirectory(std::vector(kImagesPerGroup, image))}};
    for (std::size_t g = 1; g < kGroups; ++g)
        resources.push_back({kIconGroupResource, static_cast<std::uint16_t>(g + 1), {}, Bytes{}});
    resources.push_back({kIconResource, 1, {}, image.data});
    PeFile program = buildPeFile(resources);
    for (std::size_t g = 1; g < kGroups; ++g) {
        // Copies group 1's data RVA and size into every other group's data entry, so all 1000
        // groups read the same directory.
        putU32(program.bytes, program.dataEntryOffsets[g], readU32(program.bytes, program.dataEntryOffsets[0]));
        putU32(program.bytes, program.dataEntryOffsets[g] + 4, readU32(program.bytes, program.dataEntryOffsets[0] + 4));
    }

    const CountingByteSource source(program.bytes);
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(printProgramIcons(source, out, error)) << error;
    const std::string listing = out.str();
    EXPECT_TRUE(listing.starts_with("program file, 1000 icon groups\n  group 1 \"#1\": 100 images\n"
                                    "    image 1: 48 x 48, 32 bits\n"))
        << listing.substr(0, 200);
    // Each group lists at most 64 images and sums up the rest, so 64 + 36 = 100 for the last group
    // too.
    EXPECT_TRUE(listing.ends_with("    image 64: 48 x 48, 32 bits\n    and 36 more images\n"));
    // The total stays under 8 MB, against roughly 6.4 GB if every listed image were read whole.
    EXPECT_LT(source.total, 8u << 20);
    EXPECT_LT(source.largest, 16u * 1024);
}

// A real program's group may say 256 x 256 where the images' own headers say 194 x 313: the
// listing gives what the reader takes, the header's size, and says that no icon holds it;
// a conversion then says why in one line.
TEST(ProgramInfo, ListsEachImageAtItsHeadersSizeAndFlagsOnesNoIconHolds) {
    TempFolder folder;
    PeIconImage tall = iconImage(1, Image(16, 16, kRed), 32, T);
    // Room for a 40-byte header and 194 × 313 pixels of 4 bytes. The header then says width 194,
    // and height 626 because colour rows and mask rows are counted together.
    tall.data.resize(40 + 194 * 313 * 4);
    putU32(tall.data, 4, 194);
    putU32(tall.data, 8, 2 * 313);
    tall.width = tall.height = 0;  // the directory's 256
    const PeIconImage fine = iconImage(2, Image(48, 48, kBlue), 8, T);
    const PeFile program = buildPeFile({{kIconGroupResource, 1, {}, groupDirectory({tall, fine})},
                                        {kIconResource, 1, {}, tall.data},
                                        {kIconResource, 2, {}, fine.data}});
    const std::string path = folder.file("app.exe");
    writeContent(path, program.bytes);
    std::string out, errors;
    EXPECT_EQ(info(path, out, errors), kInfoOk) << errors;
    // The size comes from the image's header, not the directory. Since 313 exceeds 256 the image
    // is marked not read, and the directory's 256 × 256 is shown alongside.
    EXPECT_EQ(out, path + ": program file, 1 icon group\n"
                          "  group 1 \"#1\": 2 images\n"
                          "    image 1: 194 x 313, 32 bits, not read: an icon image is 1 to 256 pixels a side "
                          "(the group says 256 x 256)\n"
                          "    image 2: 48 x 48, 8 bits\n");
}

// Icon files are listed as entries, with `1 entry` and `2 entries`.
TEST(ProgramInfo, CountsReadAsWordsForOneAndForMany) {
    TempFolder folder;
    const Bytes one = writeIconFile(Image(16, 16, kRed), 4, T);
    const std::string single = folder.file("one.ico");
    const std::string pair = folder.file("two.ico");
    writeContent(single, one);
    writeContent(pair, test::multiImageIcon({one, writeIconFile(Image(32, 32, kBlue), 8, T)}));
    std::string out, errors;
    EXPECT_EQ(info(single, out, errors), kInfoOk) << errors;
    EXPECT_EQ(out, single + ": icon, 1 entry\n  entry 1: 16 x 16, 4 bits\n");
    EXPECT_EQ(info(pair, out, errors), kInfoOk) << errors;
    EXPECT_EQ(out, pair + ": icon, 2 entries\n  entry 1: 16 x 16, 4 bits\n  entry 2: 32 x 32, 8 bits\n");
}

}  // namespace
}  // namespace pix::testing
