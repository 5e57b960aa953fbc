#include "formats/pe/ProgramInfo.h"

#include <algorithm>
#include <ostream>

#include "formats/pe/ProgramIcons.h"

namespace pix {

namespace {

// Enough for any real library (the largest hold a few hundred groups); a hostile count
// must not keep the listing going for hours.
constexpr std::size_t kMaxGroupsListed = 1000;
constexpr std::size_t kMaxImagesListed = 64;

std::string counted(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

bool isPng(const Bytes& image) {
    return image.size() >= 4 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G';
}

void printGroup(const ProgramIcons& icons, const IconGroup& group, std::ostream& out, std::string& firstDamage) {
    for (std::size_t k = 0; k < group.entries.size(); ++k) {
        const IconGroupEntry& entry = group.entries[k];
        out << "    image " << k + 1 << ": " << entry.width << " x " << entry.height << ", " << entry.bitCount
            << " bits";
        std::string error;
        // Its first bytes tell a PNG; the image is not read whole.
        const auto image = icons.iconImageStart(entry.iconId, 4, error);
        if (!image) {
            out << ", unreadable (" << error << ")";
            if (firstDamage.empty()) firstDamage = error;
        } else if (isPng(*image)) {
            out << " (PNG)";
        }
        out << '\n';
    }
    if (group.imageCount > group.entries.size())
        out << "    and " << counted(group.imageCount - group.entries.size(), "more image") << '\n';
}

}  // namespace

bool printProgramIcons(const ByteSource& source, std::ostream& out, std::string& error) {
    const auto icons = ProgramIcons::read(source, error);
    if (!icons) return false;
    out << "program file, " << counted(icons->groupCount(), "icon group") << '\n';
    const std::size_t listed = std::min(icons->groupCount(), kMaxGroupsListed);
    std::string firstDamage;
    for (std::size_t i = 0; i < listed; ++i) {
        out << "  group " << i + 1;
        std::string groupError;
        const auto group = icons->group(i, groupError, kMaxImagesListed);
        if (!group) {
            out << ": damaged (" << groupError << ")\n";
            if (firstDamage.empty()) firstDamage = groupError;
            continue;
        }
        out << " \"" << group->name << "\": " << counted(group->imageCount, "image") << '\n';
        printGroup(*icons, *group, out, firstDamage);
    }
    if (icons->groupCount() > listed) out << "  and " << counted(icons->groupCount() - listed, "more group") << '\n';
    error = firstDamage;
    return firstDamage.empty();
}

}  // namespace pix
