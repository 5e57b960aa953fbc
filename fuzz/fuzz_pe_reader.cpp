/*
 * Fuzzes the program-file icon readers on one byte source: extracting a 32 x 32 icon, walking the
 * icon groups and their images, and printing the info listing. Failed extraction and listing must
 * leave an error message, while the walk only has to run without crashing.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <span>
#include <string>

#include "StubPngDecoder.h"
#include "formats/pe/ProgramIcon.h"
#include "formats/pe/ProgramInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pix::fuzzing::StubPngDecoder png;
    const pix::SpanByteSource source(std::span<const std::uint8_t>(data, size));
    std::string error;
    const auto icon = pix::programIcon(source, 32, &png, error);
    if (icon && (icon->width != 32 || icon->height != 32 || icon->pixels.size() != 32u * 32u)) __builtin_trap();
    if (!icon && error.empty()) __builtin_trap();

    // Every group and image a listing would show must read safely too.
    if (const auto icons = pix::ProgramIcons::read(source, error)) {
        // The walk is capped at 16 groups of 16 entries, so each input costs at most 256 image
        // reads; the results are discarded.
        for (std::size_t i = 0; i < std::min<std::size_t>(icons->groupCount(), 16); ++i)
            if (const auto group = icons->group(i, error))
                for (std::size_t k = 0; k < std::min<std::size_t>(group->entries.size(), 16); ++k)
                    icons->iconImage(group->entries[k].iconId, error);
    }
    // So must the --info listing, which says why whenever it fails.
    std::ostringstream listing;
    // Cleared so that an error message left by the calls above cannot satisfy the check below.
    error.clear();
    if (!pix::printProgramIcons(source, listing, error) && error.empty()) __builtin_trap();
    return 0;
}
