/*
 * Packs and unpacks the run-length scheme of .icns colour planes. unpackIcnsRuns reads lead bytes
 * until it has made exactly the requested number of bytes. packIcnsRuns greedily writes a run for
 * 3 to 130 equal bytes and literal stretches of up to 128 bytes otherwise.
 */
#include "formats/icns/IcnsRunLength.h"

#include <algorithm>

namespace pix {
namespace {

// Literal leads 0 to 127 carry 1 to 128 bytes, and run leads 128 to 255 repeat a byte 3 to 130
// times.
constexpr std::size_t kIcnsLongestLiteral = 128;
constexpr std::size_t kIcnsShortestRun = 3;
constexpr std::size_t kIcnsLongestRun = 130;

}  // namespace

std::optional<std::vector<std::uint8_t>> unpackIcnsRuns(std::span<const std::uint8_t> packed, std::size_t size) {
    std::vector<std::uint8_t> out;
    out.reserve(size);
    std::size_t at = 0;
    while (out.size() < size) {
        if (at >= packed.size()) return std::nullopt;
        const std::uint8_t lead = packed[at++];
        // Bytes still wanted; any part of a literal or run beyond this is dropped.
        const std::size_t room = size - out.size();
        if (lead < 0x80) {
            const std::size_t count = std::size_t{lead} + 1;
            // The whole literal must be present even when only part is kept. Lead 4, for example,
            // needs 5 bytes after it.
            if (packed.size() - at < count) return std::nullopt;
            const std::size_t kept = std::min(count, room);
            out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                       packed.begin() + static_cast<std::ptrdiff_t>(at + kept));
            at += count;
        } else {
            if (at >= packed.size()) return std::nullopt;
            // Lead 0x80 gives 3 repeats and 0xFF gives 130.
            const std::size_t count = std::size_t{lead} - 0x80 + kIcnsShortestRun;
            out.insert(out.end(), std::min(count, room), packed[at++]);
        }
    }
    return out;
}

void packIcnsRuns(std::span<const std::uint8_t> plane, std::vector<std::uint8_t>& out) {
    std::size_t at = 0;
    while (at < plane.size()) {
        std::size_t run = 1;
        while (at + run < plane.size() && run < kIcnsLongestRun && plane[at + run] == plane[at]) ++run;
        if (run >= kIcnsShortestRun) {
            out.push_back(static_cast<std::uint8_t>(run - kIcnsShortestRun + 0x80));
            out.push_back(plane[at]);
            at += run;
            continue;
        }
        // Literal bytes up to the next run of three.
        std::size_t end = at;
        while (end < plane.size() && end - at < kIcnsLongestLiteral) {
            // A literal stops before three equal bytes so that they can start a run, while two
            // equal bytes stay inside the literal.
            if (end + 2 < plane.size() && plane[end] == plane[end + 1] && plane[end] == plane[end + 2]) break;
            ++end;
        }
        // The lead is the literal's length minus one, so 5 bytes get lead 4.
        out.push_back(static_cast<std::uint8_t>(end - at - 1));
        out.insert(out.end(), plane.begin() + static_cast<std::ptrdiff_t>(at), plane.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
}

}  // namespace pix
