/*
 * Runs the --info command on a program file built in memory and compares its report line by line.
 * The file holds a named group, a numbered group that refers to an icon image with no resource,
 * and a group whose directory is only three bytes. The same path is then cut short to show the
 * unreadable result, which is reported on the error stream with nothing on the output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "fileio/InfoCommand.h"
#include "support/FakePorts.h"
#include "support/PeFixture.h"
#include "support/TempFolder.h"

namespace pix::testing {
namespace {

// The colour passed as the last argument of each iconImage call.
constexpr Color T = rgb(197, 197, 197);

TEST(ProgramInfo, ListsIconGroupsWithTheirImagesAndDamage) {
    TempFolder folder;
    const PeIconImage large = iconImage(5, Image(32, 32, kRed), 24, T);
    const PeIconImage small = iconImage(6, Image(16, 16, kBlue), 4, T);
    // A copy of the small image with id 40, listed in group 9 but never added as an icon resource.
    PeIconImage missing = small;
    missing.id = 40;
    PeFile program = buildPeFile({{kIconGroupResource, 0, "MAINICON", groupDirectory({large, small})},
                                  {kIconGroupResource, 9, {}, groupDirectory({small, missing})},
                                  {kIconGroupResource, 10, {}, Bytes{1, 2, 3}},
                                  {kIconResource, 5, {}, large.data},
                                  {kIconResource, 6, {}, small.data}});
    const std::string path = folder.file("app.dat");
    writeContent(path, program.bytes);

    FakeDecoder decoder;
    std::ostringstream out, errors;
    EXPECT_EQ(runInfoCommand({"--info", path}, decoder, out, errors), kInfoOk) << errors.str();
    // Unnamed groups print as "#" followed by their id. The missing image still reports the size
    // and depth from its directory entry before the error text.
    EXPECT_EQ(out.str(), path + ": program file, 3 icon groups\n"
                                "  group 1 \"MAINICON\": 2 images\n"
                                "    image 1: 32 x 32, 24 bits\n"
                                "    image 2: 16 x 16, 4 bits\n"
                                "  group 2 \"#9\": 2 images\n"
                                "    image 1: 16 x 16, 4 bits\n"
                                "    image 2: 16 x 16, 4 bits, unreadable (Invalid program file: icon image 40 is missing)\n"
                                "  group 3: damaged (Invalid program file: damaged icon group)\n");

    // A file cut inside its headers is reported like any unreadable file.
    writeContent(path, Bytes(program.bytes.begin(), program.bytes.begin() + 0x60));
    // Only the output stream is reset; the error stream must still be empty from the first run for
    // the exact match below.
    out.str("");
    EXPECT_EQ(runInfoCommand({"--info", path}, decoder, out, errors), kInfoUnreadable);
    EXPECT_EQ(errors.str(), "pixalon: " + path + ": Invalid program file: the headers are truncated\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace pix::testing
