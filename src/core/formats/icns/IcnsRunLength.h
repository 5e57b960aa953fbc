#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pix {

// The run-length packing of .icns colour planes: a byte n below 128 is followed by n + 1
// bytes as they are, a byte n from 128 by one byte repeated n - 125 times.

// Exactly `size` bytes unpacked from `packed`. A run that would go past them writes only
// what fits (some writers pad the last run); nothing when the packed bytes end first.
std::optional<std::vector<std::uint8_t>> unpackIcnsRuns(std::span<const std::uint8_t> packed, std::size_t size);

// `plane` packed as above, appended to `out`.
void packIcnsRuns(std::span<const std::uint8_t> plane, std::vector<std::uint8_t>& out);

}  // namespace pix
