#include "formats/pe/ProgramInfo.h"

#include <algorithm>
#include <ostream>

#include "formats/pe/ProgramIcon.h"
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

// Each image as the reader takes it: the size and bit count of its own header (the
// group's directory may misstate them), flagged when no icon can hold it.
void printGroup(const ProgramIcons& icons, const IconGroup& group, std::ostream& out, std::string& firstDamage) {
    for (std::size_t k = 0; k < group.entries.size(); ++k) {
        const IconGroupEntry& entry = group.entries[k];
        out << "    image " << k + 1 << ": ";
        std::string error;
        // Its header is enough; the image is not read whole.
        const auto image = icons.iconImageStart(entry.iconId, 40, error);
        const IconImageHeader header = image ? iconImageHeader(*image) : IconImageHeader{};
        if (header.known)
            out << header.width << " x " << header.height << ", " << header.bitCount << " bits";
        else
            out << entry.width << " x " << entry.height << ", " << entry.bitCount << " bits";
        if (!image) {
            out << ", unreadable (" << error << ")";
            if (firstDamage.empty()) firstDamage = error;
        } else if (header.png) {
            out << " (PNG)";
        }
        if (header.known && !header.fitsAnIcon())
            out << ", not read: an icon image is 1 to 256 pixels a side (the group says " << entry.width << " x "
                << entry.height << ")";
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
