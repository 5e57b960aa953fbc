/*
 * Prints a text listing of a program file's icons. The file is read through ProgramIcons::read,
 * and each group is listed with its name and image count, then each image with its size, bit depth
 * and whether it is unreadable or PNG data. A damaged group or an unreadable image is reported on
 * its own line and the listing goes on. Only a failed read of the file returns false, with `error`
 * filled. At most 1000 groups and 64 images per group are listed, followed by an "and N more"
 * line.
 */
#include "fileio/ProgramInfo.h"

#include <algorithm>
#include <ostream>

#include "fileio/ProgramIcons.h"

namespace pix {

namespace {

// Enough for any real library (the largest hold a few hundred groups); a hostile count
// must not keep the listing going for hours.
constexpr std::size_t kMaxGroupsListed = 1000;
constexpr std::size_t kMaxImagesListed = 64;

// The plural only appends "s": counted(1, "image") gives "1 image" and counted(3, "image") gives
// "3 images", so `word` must take a regular plural.
std::string counted(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Compares the first four bytes of the PNG signature; data shorter than four bytes is not PNG.
bool isPng(const Bytes& image) {
    return image.size() >= 4 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G';
}

void printGroup(const ProgramIcons& icons, const IconGroup& group, std::ostream& out) {
    for (std::size_t k = 0; k < group.entries.size() && k < kMaxImagesListed; ++k) {
        const IconGroupEntry& entry = group.entries[k];
        out << "    image " << k + 1 << ": " << entry.width << " x " << entry.height << ", " << entry.bitCount
            << " bits";
        std::string error;
        // Each image is fetched by the entry's icon id, so a bad entry only marks its own line.
        const auto image = icons.iconImage(entry.iconId, error);
        if (!image)
            out << ", unreadable (" << error << ")";
        else if (isPng(*image))
            out << " (PNG)";
        out << '\n';
    }
    if (group.entries.size() > kMaxImagesListed)
        out << "    and " << counted(group.entries.size() - kMaxImagesListed, "more image") << '\n';
}

}  // namespace

bool printProgramIcons(const ByteSource& source, std::ostream& out, std::string& error) {
    const auto icons = ProgramIcons::read(source, error);
    if (!icons) return false;
    out << "program file, " << counted(icons->groupCount(), "icon group") << '\n';
    const std::size_t listed = std::min(icons->groupCount(), kMaxGroupsListed);
    for (std::size_t i = 0; i < listed; ++i) {
        out << "  group " << i + 1;
        std::string groupError;
        const auto group = icons->group(i, groupError);
        if (!group) {
            out << ": damaged (" << groupError << ")\n";
            continue;
        }
        out << " \"" << group->name << "\": " << counted(group->entries.size(), "image") << '\n';
        printGroup(*icons, *group, out);
    }
    if (icons->groupCount() > listed) out << "  and " << counted(icons->groupCount() - listed, "more group") << '\n';
    return true;
}

}  // namespace pix
