#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/DesktopFileTypes.h"

namespace pix {
namespace {

std::string builtShareFile(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / name).string();
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Software centres list the program by its metainfo: the types it offers to open there are
// those of its desktop entry, and the validator finds nothing to warn about.
TEST(Metainfo, NamesEveryTypeTheProgramOpensAndPassesTheValidator) {
    const std::string path = builtShareFile("metainfo/org.pixalon.Pixalon.metainfo.xml");
    const std::string metainfo = contentOf(path);
    ASSERT_FALSE(metainfo.empty()) << path;
    for (const auto& type : openedMimeTypes())
        EXPECT_NE(metainfo.find("<mediatype>" + type + "</mediatype>"), std::string::npos) << type;
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">pixalon.desktop</launchable>"), std::string::npos);
    EXPECT_EQ(metainfo.find('@'), std::string::npos) << "a placeholder was left";

    if (std::system("command -v appstreamcli >/dev/null 2>&1") != 0) GTEST_SKIP() << "appstreamcli is not installed";
    EXPECT_EQ(std::system(("appstreamcli validate --no-net --strict '" + path + "' >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
}  // namespace pix
